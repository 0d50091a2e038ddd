// The cart lives in cookies, so it survives closing the shell (the shell keeps website data in
// its per-user data directory). The cart itself: URI-encoded JSON object from product id to
// quantity; beside it the products saved for later (a JSON array of ids) and the gift-wrap choice.
"use strict";

const CART_COOKIE = "corvane_demo_cart";
const SAVED_COOKIE = "corvane_demo_saved";
const GIFT_WRAP_COOKIE = "corvane_demo_gift_wrap";
const CART_MAX_AGE = 60 * 60 * 24 * 30; // thirty days
const MAX_QUANTITY = 99;

// The cookie's value parsed as JSON, or null when it is missing or malformed.
function readCookieJson(name) {
    const entry = document.cookie.split("; ").find((part) => part.startsWith(name + "="));
    if (!entry)
        return null;
    try {
        return JSON.parse(decodeURIComponent(entry.slice(name.length + 1)));
    } catch (error) {
        return null;
    }
}

function writeCookieJson(name, value) {
    const text = encodeURIComponent(JSON.stringify(value));
    document.cookie = `${name}=${text}; Max-Age=${CART_MAX_AGE}; Path=/; SameSite=Lax`;
    document.dispatchEvent(new CustomEvent("cartchange"));
}

function readCart() {
    const parsed = readCookieJson(CART_COOKIE);
    const cart = {};
    if (!parsed || typeof parsed !== "object")
        return cart;
    // The cookie is outside input: keep only known products with sane quantities.
    for (const [id, quantity] of Object.entries(parsed)) {
        if (findProduct(id) && Number.isInteger(quantity) && quantity > 0)
            cart[id] = Math.min(quantity, MAX_QUANTITY);
    }
    return cart;
}

function writeCart(cart) {
    writeCookieJson(CART_COOKIE, cart);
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
    setGiftWrap(false);
}

function cartCount(cart) {
    return Object.values(cart).reduce((sum, quantity) => sum + quantity, 0);
}

function cartTotal(cart) {
    return Object.entries(cart).reduce((sum, [id, quantity]) => sum + findProduct(id).price * quantity, 0);
}

// Products saved for later, known products only, each once.
function readSaved() {
    const parsed = readCookieJson(SAVED_COOKIE);
    if (!Array.isArray(parsed))
        return [];
    return [...new Set(parsed.filter((id) => typeof id === "string" && findProduct(id)))];
}

// Takes the product out of the cart and keeps it in the saved list.
function saveForLater(id) {
    const saved = readSaved();
    if (!saved.includes(id))
        writeCookieJson(SAVED_COOKIE, [...saved, id]);
    setQuantity(id, 0);
}

function moveToCart(id) {
    writeCookieJson(SAVED_COOKIE, readSaved().filter((saved) => saved !== id));
    addToCart(id, 1);
}

function isGiftWrapped() {
    return readCookieJson(GIFT_WRAP_COOKIE) === true;
}

function setGiftWrap(wrapped) {
    writeCookieJson(GIFT_WRAP_COOKIE, wrapped === true);
}
