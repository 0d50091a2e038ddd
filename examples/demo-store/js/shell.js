// @ts-check
// What the store does when it runs in the Corvane desktop app: short examples of the app's page
// bridge, each a function you can copy. docs/page-api.md lists every command, and
// docs/corvane-shell.d.ts declares them for the editor (see jsconfig.json): with the line above, it
// checks every key, argument and result below.
//
// In the app every store page has window.__SHELL_INTERNALS__. Its invoke(key, args) returns a
// promise that resolves with the command's result or rejects with the app's error text (a string).
// In an ordinary browser the object is missing and the store simply works without these extras.
"use strict";

// Missing in a browser; the end of this file then calls none of the functions that use it.
const shell = /** @type {CorvaneShell.Internals} */ (window.__SHELL_INTERNALS__);

// Directory numbers of plugin:path|resolve_directory.
const DOWNLOAD_DIRECTORY = 7;
const APP_LOCAL_DATA_DIRECTORY = 15;

function setText(id, text) {
    const element = document.getElementById(id);
    if (element)
        element.textContent = text;
}

// Shows what a command answers in the element, or the app's error text when it fails.
async function showAnswer(id, answer) {
    try {
        setText(id, await answer);
    } catch (message) {
        setText(id, `not available (${message})`);
    }
}

// The app's name and version: "Corvane E-Commerce", "1.0.3".
async function showAppIdentity() {
    await showAnswer("app-name", shell.invoke("plugin:app|name"));
    await showAnswer("app-version", shell.invoke("plugin:app|version").then((version) => `version ${version}`));
}

// The window's size, kept current: listen to the app's "shell://resize" events, then read the
// size once. Sizes are in physical pixels.
async function followWindowSize() {
    const show = ({ width, height }) => setText("window-size", `${width} × ${height} pixels`);
    let resized = false;
    // The event's type gives its payload: a size for "shell://resize".
    const handler = shell.transformCallback((/** @type {CorvaneShell.EventMessage<"shell://resize">} */ event) => {
        resized = true;
        show(event.payload);
    });
    await shell.invoke("plugin:event|listen", {
        event: "shell://resize",
        target: { kind: "Window", label: shell.metadata.currentWindow.label },
        handler,
    });
    const size = await shell.invoke("plugin:window|inner_size");
    // A resize that arrived meanwhile is newer than this answer.
    if (!resized)
        show(size);
}

// Folders: where the app keeps this store's cookies and cache, the customer's downloads folder,
// and a file name joined onto it.
async function showFolders() {
    await showAnswer("store-data-folder",
        shell.invoke("plugin:path|resolve_directory", { directory: APP_LOCAL_DATA_DIRECTORY }));
    try {
        const downloads = await shell.invoke("plugin:path|resolve_directory", { directory: DOWNLOAD_DIRECTORY });
        const receipt = await shell.invoke("plugin:path|join", { paths: [downloads, "Corvane", "receipt-1042.pdf"] });
        setText("downloads-folder", downloads);
        setText("receipt-path", receipt);
    } catch (message) {
        // "unknown path" when the desktop names no downloads folder (XDG user-dirs.dirs).
        setText("downloads-folder", `not set on this computer (${message})`);
        setText("receipt-path", "—");
    }
}

// The cart's context menu: "Remove item", "Save for later" and a check item "Gift wrap the
// order". Each item sends its id over one channel when it is chosen.
/** @param {CorvaneShell.Channel} handler */
async function buildCartMenu(handler) {
    const [giftWrap] = await shell.invoke("plugin:menu|new", {
        kind: "Check",
        options: { id: "gift-wrap", text: "Gift wrap the order", checked: isGiftWrapped() },
        handler,
    });
    const [menu] = await shell.invoke("plugin:menu|new", {
        kind: "Menu",
        options: {
            items: [
                { id: "remove-item", text: "Remove item", handler },
                { id: "save-for-later", text: "Save for later", handler },
                { item: "Separator" },
                [giftWrap, "Check"],
            ],
        },
    });
    return { menu, giftWrap };
}

// Right-click on an item in the cart opens the menu at the pointer; a choice acts on that item.
function enableCartMenu() {
    let built = null; // the menu, built on the first right-click
    let product = null; // the item the menu was opened on

    // A channel is "__CHANNEL__:" + a callback id; each message is { message, index }.
    const channel = shell.transformCallback(async ({ message: choice }) => {
        if (choice === "remove-item") {
            setQuantity(product, 0);
        } else if (choice === "save-for-later") {
            saveForLater(product);
        } else if (choice === "gift-wrap") {
            // The app has already ticked or cleared the item; ask it which.
            const { giftWrap } = await built;
            setGiftWrap(await shell.invoke("plugin:menu|is_checked", { rid: giftWrap }));
        }
    });
    /** @type {CorvaneShell.Channel} */
    const handler = `__CHANNEL__:${channel}`;

    document.getElementById("content")?.addEventListener("contextmenu", async (event) => {
        const row = event.target instanceof Element ? event.target.closest("tr[data-product]") : null;
        if (!(row instanceof HTMLElement))
            return;
        event.preventDefault();
        product = row.dataset.product;
        built ??= buildCartMenu(handler);
        const { menu } = await built;
        // Without a position the menu opens at the pointer.
        await shell.invoke("plugin:menu|popup", { rid: menu, kind: "Menu" });
    });
}

if (shell) {
    for (const node of document.querySelectorAll("[data-shell-only]"))
        node.removeAttribute("hidden");
    for (const node of document.querySelectorAll("[data-browser-only]"))
        node.setAttribute("hidden", "");
    const page = document.body.dataset.page;
    if (page === "about") {
        showAppIdentity();
        followWindowSize().catch((message) => setText("window-size", `not available (${message})`));
        showFolders();
    } else if (page === "cart") {
        enableCartMenu();
    }
}
