// The cart lives in a cookie, so it survives closing the shell (the shell keeps website data in
// its per-user data directory). Value: URI-encoded JSON object from product id to quantity.
"use strict";

const CART_COOKIE = "corvane_demo_cart";
const CART_MAX_AGE = 60 * 60 * 24 * 30; // thirty days
const MAX_QUANTITY = 99;

function readCart() {
    const entry = document.cookie.split("; ").find((part) => part.startsWith(CART_COOKIE + "="));
    if (!entry)
        return {};
    try {
        const parsed = JSON.parse(decodeURIComponent(entry.slice(CART_COOKIE.length + 1)));
        const cart = {};
        // The cookie is outside input: keep only known products with sane quantities.
        for (const [id, quantity] of Object.entries(parsed)) {
            if (findProduct(id) && Number.isInteger(quantity) && quantity > 0)
                cart[id] = Math.min(quantity, MAX_QUANTITY);
        }
        return cart;
    } catch (error) {
        return {};
    }
}

function writeCart(cart) {
    const value = encodeURIComponent(JSON.stringify(cart));
    document.cookie = `${CART_COOKIE}=${value}; Max-Age=${CART_MAX_AGE}; Path=/; SameSite=Lax`;
    document.dispatchEvent(new CustomEvent("cartchange"));
}

function setQuantity(id, quantity) {
    const cart = readCart();
    if (quantity <= 0)
        delete cart[id];
    else
        cart[id] = Math.min(quantity, MAX_QUANTITY);
    writeCart(cart);
}

function addToCart(id, quantity) {
    setQuantity(id, (readCart()[id] || 0) + quantity);
}

function clearCart() {
    writeCart({});
}

function cartCount(cart) {
    return Object.values(cart).reduce((sum, quantity) => sum + quantity, 0);
}

function cartTotal(cart) {
    return Object.entries(cart).reduce((sum, [id, quantity]) => sum + findProduct(id).price * quantity, 0);
}
