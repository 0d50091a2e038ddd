// Type tests of docs/corvane-shell.d.ts, run by TypeScript's checker (`tsc --noEmit -p tests/types`,
// the ctest test page_api.types). Every command is invoked once as a store page would call it, and
// the type its promise resolves with is compared with the one the reference promises; then a table
// of wrong uses, each marked @ts-expect-error, shows that the declarations reject them: tsc fails on
// a marked line that it accepts.

export {};

declare const shell: CorvaneShell.Internals;
declare const image: CorvaneShell.ResourceId;
declare const menu: CorvaneShell.ResourceId;
declare const item: CorvaneShell.ResourceId;

// true only when A and B are the same type: not merely assignable, so `any` or `never` do not pass.
type Same<A, B> = (<T>() => T extends A ? 1 : 2) extends <T>() => T extends B ? 1 : 2 ? true : false;

// resolvesTo<R>()(promise, true) compiles only when the promise resolves with exactly R.
function resolvesTo<R>() {
    return <P>(promise: Promise<P>, proof: Same<P, R>) => (proof ? promise : promise);
}

type Size = CorvaneShell.PhysicalSize;
type Position = CorvaneShell.PhysicalPosition;
type Monitor = CorvaneShell.MonitorInfo;
type MenuReference = CorvaneShell.MenuReference;
type ItemReference = CorvaneShell.MenuItemReference;

const onResize = shell.transformCallback((message: CorvaneShell.EventMessage<"shell://resize">) => message.payload.width);
const onAnything = shell.transformCallback((message: CorvaneShell.EventMessage) => message.payload);
const channel: CorvaneShell.Channel = `__CHANNEL__:${shell.transformCallback((message: CorvaneShell.ChannelMessage<string>) => message.index)}`;
const main: CorvaneShell.EventTarget = { kind: "Window", label: "main" };
const pixels = { rgba: [0, 0, 0, 255], width: 1, height: 1 };

// One correct call of every command. The object must have every key of the declarations, so a
// command declared without a use here fails the check too.
const everyCommand: { [K in CorvaneShell.CommandKey]: () => Promise<unknown> } = {
    "plugin:app|version": () => resolvesTo<string>()(shell.invoke("plugin:app|version"), true),
    "plugin:app|name": () => resolvesTo<string>()(shell.invoke("plugin:app|name", {}), true),
    "plugin:app|identifier": () => resolvesTo<string>()(shell.invoke("plugin:app|identifier"), true),
    "plugin:app|runtime_version": () => resolvesTo<string>()(shell.invoke("plugin:app|runtime_version"), true),
    "plugin:app|bundle_type": () =>
        resolvesTo<"deb" | "rpm" | "appimage" | "msi" | "nsis" | null>()(shell.invoke("plugin:app|bundle_type"), true),
    "plugin:app|supports_multiple_windows": () =>
        resolvesTo<boolean>()(shell.invoke("plugin:app|supports_multiple_windows"), true),
    "plugin:app|register_listener": () => resolvesTo<never>()(shell.invoke("plugin:app|register_listener", {}), true),
    "plugin:app|remove_listener": () => resolvesTo<never>()(shell.invoke("plugin:app|remove_listener"), true),

    "plugin:event|listen": () =>
        resolvesTo<number>()(
            shell.invoke("plugin:event|listen", { event: "shell://resize", target: main, handler: onResize }),
            true
        ),
    "plugin:event|unlisten": () =>
        resolvesTo<null>()(shell.invoke("plugin:event|unlisten", { event: "shell://resize", eventId: 3 }), true),
    "plugin:event|emit": () =>
        resolvesTo<null>()(shell.invoke("plugin:event|emit", { event: "cart-changed", payload: { count: 2 } }), true),
    "plugin:event|emit_to": () =>
        resolvesTo<null>()(shell.invoke("plugin:event|emit_to", { target: { kind: "App" }, event: "cart-changed" }), true),

    "plugin:image|new": () => resolvesTo<number>()(shell.invoke("plugin:image|new", pixels), true),
    "plugin:image|from_bytes": () => resolvesTo<never>()(shell.invoke("plugin:image|from_bytes", { bytes: [1] }), true),
    "plugin:image|from_path": () => resolvesTo<never>()(shell.invoke("plugin:image|from_path", { path: "a.png" }), true),
    "plugin:image|rgba": () => resolvesTo<ArrayBuffer>()(shell.invoke("plugin:image|rgba", { rid: image }), true),
    "plugin:image|size": () => resolvesTo<Size>()(shell.invoke("plugin:image|size", { rid: image }), true),

    "plugin:menu|new": () =>
        resolvesTo<MenuReference>()(
            shell.invoke("plugin:menu|new", {
                kind: "Menu",
                options: {
                    items: [
                        { id: "remove", text: "Remove item", handler: channel },
                        { text: "Gift wrap", checked: false, accelerator: "CmdOrCtrl+G" },
                        { text: "Share", icon: image },
                        { text: "More", items: [{ item: { About: { name: "Corvane", authors: ["Corvane"] } } }] },
                        { item: "Separator" },
                        [item, "Check"],
                    ],
                },
            }),
            true
        ),
    "plugin:menu|create_default": () => resolvesTo<MenuReference>()(shell.invoke("plugin:menu|create_default"), true),
    "plugin:menu|append": () =>
        resolvesTo<null>()(shell.invoke("plugin:menu|append", { rid: menu, kind: "Menu", items: [{ text: "Last" }] }), true),
    "plugin:menu|prepend": () =>
        resolvesTo<null>()(
            shell.invoke("plugin:menu|prepend", { rid: menu, kind: "Submenu", items: [{ item: "Copy", text: null }] }),
            true
        ),
    "plugin:menu|insert": () =>
        resolvesTo<null>()(
            shell.invoke("plugin:menu|insert", { rid: menu, kind: "Menu", items: [[item, "MenuItem"]], position: 1 }),
            true
        ),
    "plugin:menu|remove": () =>
        resolvesTo<null>()(shell.invoke("plugin:menu|remove", { rid: menu, kind: "Menu", item: [item, "Icon"] }), true),
    "plugin:menu|remove_at": () =>
        resolvesTo<ItemReference | null>()(
            shell.invoke("plugin:menu|remove_at", { rid: menu, kind: "Menu", position: 0 }),
            true
        ),
    "plugin:menu|items": () =>
        resolvesTo<ItemReference[]>()(shell.invoke("plugin:menu|items", { rid: menu, kind: "Menu" }), true),
    "plugin:menu|get": () =>
        resolvesTo<ItemReference | null>()(shell.invoke("plugin:menu|get", { rid: menu, kind: "Menu", id: "remove" }), true),
    "plugin:menu|text": () => resolvesTo<string>()(shell.invoke("plugin:menu|text", { rid: item, kind: "MenuItem" }), true),
    "plugin:menu|set_text": () =>
        resolvesTo<null>()(shell.invoke("plugin:menu|set_text", { rid: item, kind: "Check", text: "Wrap" }), true),
    "plugin:menu|is_enabled": () =>
        resolvesTo<boolean>()(shell.invoke("plugin:menu|is_enabled", { rid: item, kind: "Predefined" }), true),
    "plugin:menu|set_enabled": () =>
        resolvesTo<null>()(shell.invoke("plugin:menu|set_enabled", { rid: item, kind: "Icon", enabled: false }), true),
    "plugin:menu|is_checked": () => resolvesTo<boolean>()(shell.invoke("plugin:menu|is_checked", { rid: item }), true),
    "plugin:menu|set_checked": () =>
        resolvesTo<null>()(shell.invoke("plugin:menu|set_checked", { rid: item, checked: true }), true),
    "plugin:menu|set_accelerator": () =>
        resolvesTo<null>()(
            shell.invoke("plugin:menu|set_accelerator", { rid: item, kind: "MenuItem", accelerator: "CmdOrCtrl+K" }),
            true
        ),
    "plugin:menu|set_icon": () =>
        resolvesTo<null>()(shell.invoke("plugin:menu|set_icon", { rid: item, kind: "Icon", icon: pixels }), true),
    "plugin:menu|popup": () =>
        resolvesTo<null>()(
            shell.invoke("plugin:menu|popup", { rid: menu, kind: "Menu", at: { Logical: { x: 5.5, y: 5 } } }),
            true
        ),
    "plugin:menu|set_as_window_menu": () =>
        resolvesTo<MenuReference | null>()(shell.invoke("plugin:menu|set_as_window_menu", { rid: menu }), true),
    "plugin:menu|set_as_app_menu": () =>
        resolvesTo<MenuReference | null>()(shell.invoke("plugin:menu|set_as_app_menu", { rid: menu }), true),
    "plugin:menu|set_as_help_menu_for_nsapp": () =>
        resolvesTo<null>()(shell.invoke("plugin:menu|set_as_help_menu_for_nsapp", { rid: menu, kind: "Submenu" }), true),
    "plugin:menu|set_as_windows_menu_for_nsapp": () =>
        resolvesTo<null>()(shell.invoke("plugin:menu|set_as_windows_menu_for_nsapp", { rid: menu, kind: "Submenu" }), true),

    "plugin:path|resolve_directory": () =>
        resolvesTo<string>()(shell.invoke("plugin:path|resolve_directory", { directory: 7, path: "receipt.pdf" }), true),
    "plugin:path|resolve": () => resolvesTo<string>()(shell.invoke("plugin:path|resolve", { paths: ["a", ".."] }), true),
    "plugin:path|normalize": () => resolvesTo<string>()(shell.invoke("plugin:path|normalize", { path: "a/./b" }), true),
    "plugin:path|join": () => resolvesTo<string>()(shell.invoke("plugin:path|join", { paths: ["a", "b"] }), true),
    "plugin:path|dirname": () => resolvesTo<string>()(shell.invoke("plugin:path|dirname", { path: "/a/b" }), true),
    "plugin:path|extname": () => resolvesTo<string>()(shell.invoke("plugin:path|extname", { path: "a.txt" }), true),
    "plugin:path|basename": () =>
        resolvesTo<string>()(shell.invoke("plugin:path|basename", { path: "/a/b.txt", ext: ".txt" }), true),
    "plugin:path|is_absolute": () => resolvesTo<boolean>()(shell.invoke("plugin:path|is_absolute", { path: "/a" }), true),

    "plugin:resources|close": () => resolvesTo<null>()(shell.invoke("plugin:resources|close", { rid: image }), true),

    "plugin:tray|get_by_id": () => resolvesTo<never>()(shell.invoke("plugin:tray|get_by_id"), true),
    "plugin:tray|new": () => resolvesTo<never>()(shell.invoke("plugin:tray|new", {}), true),
    "plugin:tray|remove_by_id": () => resolvesTo<never>()(shell.invoke("plugin:tray|remove_by_id"), true),
    "plugin:tray|set_icon": () => resolvesTo<never>()(shell.invoke("plugin:tray|set_icon"), true),
    "plugin:tray|set_icon_as_template": () => resolvesTo<never>()(shell.invoke("plugin:tray|set_icon_as_template"), true),
    "plugin:tray|set_icon_with_as_template": () =>
        resolvesTo<never>()(shell.invoke("plugin:tray|set_icon_with_as_template"), true),
    "plugin:tray|set_menu": () => resolvesTo<never>()(shell.invoke("plugin:tray|set_menu"), true),
    "plugin:tray|set_show_menu_on_left_click": () =>
        resolvesTo<never>()(shell.invoke("plugin:tray|set_show_menu_on_left_click"), true),
    "plugin:tray|set_temp_dir_path": () => resolvesTo<never>()(shell.invoke("plugin:tray|set_temp_dir_path"), true),
    "plugin:tray|set_title": () => resolvesTo<never>()(shell.invoke("plugin:tray|set_title"), true),
    "plugin:tray|set_tooltip": () => resolvesTo<never>()(shell.invoke("plugin:tray|set_tooltip"), true),
    "plugin:tray|set_visible": () => resolvesTo<never>()(shell.invoke("plugin:tray|set_visible"), true),

    "plugin:webview|get_all_webviews": () =>
        resolvesTo<CorvaneShell.WebviewEntry[]>()(shell.invoke("plugin:webview|get_all_webviews"), true),
    "plugin:webview|webview_position": () =>
        resolvesTo<Position>()(shell.invoke("plugin:webview|webview_position", { label: null }), true),
    "plugin:webview|webview_size": () =>
        resolvesTo<Size>()(shell.invoke("plugin:webview|webview_size", { label: "main" }), true),
    "plugin:webview|internal_toggle_devtools": () =>
        resolvesTo<null>()(shell.invoke("plugin:webview|internal_toggle_devtools"), true),

    "plugin:window|title": () => resolvesTo<string>()(shell.invoke("plugin:window|title"), true),
    "plugin:window|theme": () => resolvesTo<"light" | "dark">()(shell.invoke("plugin:window|theme", { label: "main" }), true),
    "plugin:window|scale_factor": () => resolvesTo<number>()(shell.invoke("plugin:window|scale_factor"), true),
    "plugin:window|inner_size": () => resolvesTo<Size>()(shell.invoke("plugin:window|inner_size"), true),
    "plugin:window|outer_size": () => resolvesTo<Size>()(shell.invoke("plugin:window|outer_size"), true),
    "plugin:window|inner_position": () => resolvesTo<Position>()(shell.invoke("plugin:window|inner_position"), true),
    "plugin:window|outer_position": () => resolvesTo<Position>()(shell.invoke("plugin:window|outer_position"), true),
    "plugin:window|is_visible": () => resolvesTo<boolean>()(shell.invoke("plugin:window|is_visible"), true),
    "plugin:window|is_focused": () => resolvesTo<boolean>()(shell.invoke("plugin:window|is_focused"), true),
    "plugin:window|is_minimized": () => resolvesTo<boolean>()(shell.invoke("plugin:window|is_minimized"), true),
    "plugin:window|is_maximized": () => resolvesTo<boolean>()(shell.invoke("plugin:window|is_maximized"), true),
    "plugin:window|is_fullscreen": () => resolvesTo<boolean>()(shell.invoke("plugin:window|is_fullscreen"), true),
    "plugin:window|is_resizable": () => resolvesTo<boolean>()(shell.invoke("plugin:window|is_resizable"), true),
    "plugin:window|is_maximizable": () => resolvesTo<boolean>()(shell.invoke("plugin:window|is_maximizable"), true),
    "plugin:window|is_minimizable": () => resolvesTo<boolean>()(shell.invoke("plugin:window|is_minimizable"), true),
    "plugin:window|is_closable": () => resolvesTo<boolean>()(shell.invoke("plugin:window|is_closable"), true),
    "plugin:window|is_decorated": () => resolvesTo<boolean>()(shell.invoke("plugin:window|is_decorated"), true),
    "plugin:window|is_enabled": () => resolvesTo<boolean>()(shell.invoke("plugin:window|is_enabled"), true),
    "plugin:window|is_always_on_top": () => resolvesTo<boolean>()(shell.invoke("plugin:window|is_always_on_top"), true),
    "plugin:window|cursor_position": () =>
        resolvesTo<CorvaneShell.CursorPosition>()(shell.invoke("plugin:window|cursor_position"), true),
    "plugin:window|available_monitors": () =>
        resolvesTo<Monitor[]>()(shell.invoke("plugin:window|available_monitors"), true),
    "plugin:window|current_monitor": () =>
        resolvesTo<Monitor | null>()(shell.invoke("plugin:window|current_monitor"), true),
    "plugin:window|primary_monitor": () =>
        resolvesTo<Monitor | null>()(shell.invoke("plugin:window|primary_monitor"), true),
    "plugin:window|monitor_from_point": () =>
        resolvesTo<Monitor | null>()(shell.invoke("plugin:window|monitor_from_point", { x: 10, y: 10.5 }), true),
    "plugin:window|get_all_windows": () => resolvesTo<string[]>()(shell.invoke("plugin:window|get_all_windows"), true),
    "plugin:window|internal_toggle_maximize": () =>
        resolvesTo<null>()(shell.invoke("plugin:window|internal_toggle_maximize"), true),
    "plugin:window|activity_name": () => resolvesTo<never>()(shell.invoke("plugin:window|activity_name"), true),
    "plugin:window|scene_identifier": () => resolvesTo<never>()(shell.invoke("plugin:window|scene_identifier"), true),
};

// The rest of the page-facing declarations, used as a page uses them.
async function pageSide(): Promise<void> {
    const internals = window.__SHELL_INTERNALS__;
    if (!internals || window.isShell !== true)
        return;
    const size = await internals.invoke("plugin:window|inner_size", {}, { headers: { "X-Trace": "1" } });
    const area: number = size.width * size.height;
    const monitor = await internals.invoke("plugin:window|current_monitor");
    const name: string = monitor?.name ?? "unnamed";
    const pixels: number = (await internals.invoke("plugin:image|rgba", { rid: image })).byteLength / 4;
    const label: string = internals.metadata.currentWindow.label + internals.metadata.currentWebview.label;
    const separator: "/" | undefined = internals.plugins.path?.sep;
    const address: string = internals.convertFileSrc("/tmp/a b.png", "asset");
    const once = internals.transformCallback(() => {}, true);
    internals.unregisterCallback(once);
    internals.runCallback(once, { area, name, pixels, label, separator, address });
    const listened = internals.callbacks.has(onAnything);
    const id = await internals.invoke("plugin:event|listen", { event: "cart-changed", target: { kind: "Any" }, handler: onAnything });
    await internals.invoke("plugin:event|unlisten", { event: "cart-changed", eventId: id });
    window.__SHELL_EVENT_PLUGIN_INTERNALS__?.unregisterListener("cart-changed", id);
    // A callback written for one event's payload works for another event of the same payload.
    const onMove = internals.transformCallback((message: CorvaneShell.EventMessage<"shell://move">) => message.payload.x);
    const theme = internals.transformCallback((message: CorvaneShell.EventMessage<"shell://theme-changed">) => {
        const dark: boolean = message.payload === "dark";
        return dark && listened;
    });
    await internals.invoke("plugin:event|listen", { event: "shell://move", target: main, handler: onMove });
    await internals.invoke("plugin:event|listen", { event: "shell://theme-changed", target: main, handler: theme });
}

// Wrong uses, each a type error: a wrong key, a missing required argument, an argument of the
// wrong type or name, a result used as the wrong type.
const wrongUses: Array<() => unknown> = [
    // a key the shell does not know, or does not grant
    // @ts-expect-error
    () => shell.invoke("plugin:window|titel"),
    // @ts-expect-error
    () => shell.invoke("plugin:window|set_title", { title: "Corvane" }),
    // @ts-expect-error
    () => shell.invoke("window|title"),
    // a required argument left out
    // @ts-expect-error
    () => shell.invoke("plugin:path|join"),
    // @ts-expect-error
    () => shell.invoke("plugin:path|join", {}),
    // @ts-expect-error
    () => shell.invoke("plugin:window|monitor_from_point", { x: 10 }),
    // @ts-expect-error
    () => shell.invoke("plugin:menu|append", { rid: menu, items: [] }),
    // @ts-expect-error
    () => shell.invoke("plugin:event|listen", { event: "shell://resize", handler: onResize }),
    // @ts-expect-error
    () => shell.invoke("plugin:image|new", { rgba: [], width: 1 }),
    // an argument of the wrong type
    // @ts-expect-error
    () => shell.invoke("plugin:image|size", { rid: "12" }),
    // @ts-expect-error
    () => shell.invoke("plugin:path|resolve_directory", { directory: 0 }),
    // @ts-expect-error
    () => shell.invoke("plugin:path|resolve", { paths: "/srv" }),
    // @ts-expect-error
    () => shell.invoke("plugin:menu|append", { rid: menu, kind: "Check", items: [] }),
    // @ts-expect-error
    () => shell.invoke("plugin:menu|new", { kind: "MenuItem", handler: "callback-1" }),
    // @ts-expect-error
    () => shell.invoke("plugin:menu|new", { kind: "Menu", options: { items: [7] } }),
    // @ts-expect-error
    () => shell.invoke("plugin:menu|new", { kind: "Predefined", options: { item: "Copy all" } }),
    // @ts-expect-error
    () => shell.invoke("plugin:menu|popup", { rid: menu, kind: "Menu", at: { Screen: { x: 1, y: 1 } } }),
    // @ts-expect-error
    () => shell.invoke("plugin:event|emit_to", { target: { kind: "Window" }, event: "cart-changed" }),
    // @ts-expect-error
    () => shell.invoke("plugin:event|listen", { event: "shell://theme-changed", target: main, handler: onResize }),
    // @ts-expect-error
    () => shell.invoke("plugin:event|listen", { event: "shell://resized", target: main, handler: onAnything }),
    // @ts-expect-error
    () => shell.invoke("plugin:event|listen", { event: "shell://resize", target: main, handler: 42 }),
    // an argument the command does not have
    // @ts-expect-error
    () => shell.invoke("plugin:window|title", { lable: "main" }),
    // @ts-expect-error
    () => shell.invoke("plugin:app|version", { label: "main" }),
    // @ts-expect-error
    () => shell.invoke("plugin:menu|new", { kind: "Check", options: { text: "Wrap", checkd: true } }),
    // a result used as the wrong type
    // @ts-expect-error
    async () => (await shell.invoke("plugin:window|title")).toFixed(),
    // @ts-expect-error
    async () => (await shell.invoke("plugin:window|current_monitor")).name,
    // @ts-expect-error
    async () => (await shell.invoke("plugin:image|rgba", { rid: image })).length,
    // @ts-expect-error
    async () => (await shell.invoke("plugin:window|theme")) === "Dark",
    // @ts-expect-error
    async () => (await shell.invoke("plugin:menu|new", { kind: "Menu" }))[2],
    // @ts-expect-error
    async () => (await shell.invoke("plugin:webview|get_all_webviews"))[0].windowLabel,
    // @ts-expect-error
    async () => (await shell.invoke("plugin:path|is_absolute", { path: "/" })).length,
    // @ts-expect-error
    async () => (await shell.invoke("plugin:window|inner_size")).x,
    // @ts-expect-error
    () => shell.transformCallback((message: CorvaneShell.EventMessage<"shell://resize">) => message.payload.scaleFactor),
    // @ts-expect-error
    () => window.__SHELL_INTERNALS__.invoke("plugin:window|title"),
];

export const used = [everyCommand, pageSide, wrongUses];
