// Renders each page of the demo shop from the catalogue and the cart cookie.
"use strict";

function element(tag, attributes, ...children) {
    const node = document.createElement(tag);
    for (const [name, value] of Object.entries(attributes || {})) {
        if (name === "class")
            node.className = value;
        else
            node.setAttribute(name, value);
    }
    for (const child of children)
        node.append(child);
    return node;
}

function productImage(product, size) {
    const image = element("img", { src: product.image, alt: "", width: size, height: size });
    image.style.background = product.colour;
    return image;
}

function quantityPicker(value, onChange) {
    const input = element("input", { type: "number", min: "1", max: String(MAX_QUANTITY), value: String(value),
                                     "aria-label": "Quantity" });
    input.addEventListener("change", () => {
        const quantity = Math.max(1, Math.min(MAX_QUANTITY, parseInt(input.value, 10) || 1));
        input.value = String(quantity);
        onChange(quantity);
    });
    return input;
}

function updateCartBadge() {
    const badge = document.getElementById("cart-count");
    if (badge) {
        const count = cartCount(readCart());
        badge.textContent = String(count);
        badge.hidden = count === 0;
    }
}

function renderCatalogue(root) {
    const grid = element("ul", { class: "grid" });
    for (const product of CATALOGUE) {
        const link = element("a", { href: `product.html?id=${encodeURIComponent(product.id)}`, class: "card" },
            productImage(product, 240),
            element("h3", {}, product.name),
            element("p", { class: "summary" }, product.summary),
            element("p", { class: "price" }, formatPrice(product.price)));
        grid.append(element("li", {}, link));
    }
    root.append(grid);
}

function renderProduct(root) {
    const id = new URLSearchParams(location.search).get("id");
    const product = findProduct(id);
    if (!product) {
        document.title = "Not found · Corvane Demo Store";
        root.append(element("h1", {}, "We could not find that product."),
            element("p", {}, element("a", { href: "index.html" }, "Back to the shop")));
        return;
    }
    document.title = `${product.name} · Corvane Demo Store`;
    let quantity = 1;
    const added = element("p", { class: "notice", role: "status" });
    const button = element("button", { type: "button", class: "primary" }, "Add to cart");
    button.addEventListener("click", () => {
        addToCart(product.id, quantity);
        added.textContent = `Added ${quantity} × ${product.name} to your cart.`;
    });
    root.append(element("nav", { class: "crumbs" }, element("a", { href: "index.html" }, "Shop"), " / ", product.name),
        element("article", { class: "product" },
            productImage(product, 420),
            element("div", { class: "info" },
                element("h1", {}, product.name),
                element("p", { class: "price large" }, formatPrice(product.price)),
                element("p", {}, product.details),
                element("div", { class: "buy" }, quantityPicker(1, (value) => { quantity = value; }), button),
                added,
                element("p", {}, element("a", { href: "cart.html" }, "Go to the cart →")))));
}

function renderCart(root) {
    root.replaceChildren();
    const cart = readCart();
    root.append(element("h1", {}, "Your cart"));
    if (cartCount(cart) === 0) {
        root.append(element("p", {}, "Your cart is empty. ", element("a", { href: "index.html" }, "Browse the shop")));
    } else {
        root.append(cartTable(cart), cartSummary(cart));
    }
    const saved = readSaved();
    if (saved.length > 0)
        root.append(savedList(saved));
}

function cartTable(cart) {
    const rows = element("tbody");
    for (const [id, count] of Object.entries(cart)) {
        const product = findProduct(id);
        const remove = element("button", { type: "button", class: "link" }, "Remove");
        remove.addEventListener("click", () => setQuantity(id, 0));
        rows.append(element("tr", { "data-product": id },
            element("td", {}, element("div", { class: "item" }, productImage(product, 64),
                element("a", { href: `product.html?id=${encodeURIComponent(id)}` }, product.name))),
            element("td", {}, formatPrice(product.price)),
            element("td", {}, quantityPicker(count, (value) => setQuantity(id, value))),
            element("td", { class: "line-total" }, formatPrice(product.price * count)),
            element("td", {}, remove)));
    }
    return element("table", { class: "cart" },
        element("thead", {}, element("tr", {}, element("th", {}, "Item"), element("th", {}, "Price"),
            element("th", {}, "Quantity"), element("th", {}, "Total"), element("th", {}))),
        rows);
}

function cartSummary(cart) {
    const summary = element("div", { class: "summary-row" });
    if (isGiftWrapped())
        summary.append(element("p", { id: "gift-wrap", class: "notice" }, "Gift wrapped, free of charge"));
    summary.append(element("p", { class: "price large" }, "Total ", formatPrice(cartTotal(cart))),
        element("a", { href: "checkout.html", class: "button primary" }, "Check out"));
    return summary;
}

function savedList(saved) {
    const list = element("ul", { class: "saved" });
    for (const id of saved) {
        const product = findProduct(id);
        const move = element("button", { type: "button", class: "link" }, "Move to cart");
        move.addEventListener("click", () => moveToCart(id));
        list.append(element("li", { "data-product": id }, productImage(product, 48),
            element("a", { href: `product.html?id=${encodeURIComponent(id)}` }, product.name), move));
    }
    return element("section", { class: "saved-for-later" }, element("h2", {}, "Saved for later"), list);
}

function renderCheckout(root) {
    const cart = readCart();
    if (cartCount(cart) === 0) {
        root.append(element("h1", {}, "Nothing to check out"),
            element("p", {}, element("a", { href: "index.html" }, "Back to the shop")));
        return;
    }
    const total = formatPrice(cartTotal(cart));
    const wrapping = isGiftWrapped() ? ", gift wrapped" : "";
    clearCart();
    root.append(element("h1", {}, "Thank you!"),
        element("p", {}, `This is a demo store: no order was placed and nothing was charged (the total was ${total}${wrapping}).`),
        element("p", {}, element("a", { href: "index.html", class: "button primary" }, "Keep shopping")));
}

const RENDERERS = {
    catalogue: renderCatalogue,
    product: renderProduct,
    cart: renderCart,
    checkout: renderCheckout,
};

document.addEventListener("DOMContentLoaded", () => {
    const root = document.getElementById("content");
    const page = document.body.dataset.page;
    const render = RENDERERS[page];
    if (render)
        render(root);
    updateCartBadge();
    document.addEventListener("cartchange", () => {
        updateCartBadge();
        if (page === "cart")
            renderCart(root);
    });
});
