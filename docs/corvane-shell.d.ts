// Type declarations of the Corvane E-Commerce shell's page API, for the store's web developers:
// the bridge object window.__SHELL_INTERNALS__, every command a store page may invoke with its
// arguments and result, and the shell's events with their payloads. docs/page-api.md describes the
// same API in prose.
//
// In an editor: list this file in the project's jsconfig.json or tsconfig.json ("include"), or
// reference it from a script with /// <reference path="corvane-shell.d.ts" />, and put
// // @ts-check at the top of a JavaScript file. `tsc --noEmit` applies the same checks in a build.
//
// The parts between the "generated" marker lines are written by scripts/generate-page-api.py from
// docs/page-api.json: change that file and run the script, not the parts here.

declare namespace CorvaneShell {
    /** Ties a callback id to what its callback receives; it exists only in these declarations. */
    const callbackData: unique symbol;

    // generated: types (scripts/generate-page-api.py, from docs/page-api.json)
    /**
     * A resource id: an unsigned 32-bit integer naming an image, a menu or a menu item the page holds. Ids
     * are random, not sequential.
     */
    type ResourceId = number;
    /** The id of an event listener, answered by `plugin:event|listen`. */
    type ListenerId = number;
    /** A page callback id, made by `transformCallback`; the type remembers what the callback receives. */
    type CallbackId<T = any> = number & { readonly [callbackData]: (data: T) => void };
    /**
     * A channel to a page callback: the text `"__CHANNEL__:" + id`, the id from `transformCallback`. The
     * callback receives a `ChannelMessage` for each message.
     */
    type Channel = `__CHANNEL__:${number}`;
    /** A size in physical pixels (unsigned 32-bit integers). */
    interface PhysicalSize {
        width: number;
        height: number;
    }
    /** A position in physical pixels (signed 32-bit integers). */
    interface PhysicalPosition {
        x: number;
        y: number;
    }
    /** The pointer's position in floating-point physical pixels. */
    interface CursorPosition {
        x: number;
        y: number;
    }
    /** Where a file drag is, relative to the web view. */
    interface DragPosition {
        x: number;
        y: number;
    }
    /** A monitor, members in this order; `name` is `null` when the monitor has none. */
    interface MonitorInfo {
        name: string | null;
        size: PhysicalSize;
        position: PhysicalPosition;
        workArea: { position: PhysicalPosition; size: PhysicalSize };
        scaleFactor: number;
    }
    /** A web view and the window it is in. */
    interface WebviewEntry {
        window_label: string;
        label: string;
    }
    /** A window's theme. */
    type Theme = "light" | "dark";
    /** The package kind recorded in the executable. */
    type BundleType = "deb" | "rpm" | "appimage" | "msi" | "nsis";
    /**
     * A well-known directory: 1 Audio, 2 Cache, 3 Config, 4 Data, 5 LocalData, 6 Document, 7 Download, 8
     * Picture, 9 Public, 10 Video, 11 Resource, 12 Temp, 13 AppConfig, 14 AppData, 15 AppLocalData, 16
     * AppCache, 17 AppLog, 18 Desktop, 19 Executable, 20 Font, 21 Home, 22 Runtime, 23 Template. The App
     * kinds end in the directory `com.corvane.ecommerce`; the user directories (Audio, Document, Download,
     * Picture, Public, Video, Desktop, Template) come from the XDG `user-dirs.dirs` file.
     */
    type DirectoryKind = 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8 | 9 | 10 | 11 | 12 | 13 | 14 | 15 | 16 | 17 | 18 | 19 | 20 | 21 | 22 | 23;
    /** Who an event is for, or which events a listener hears. */
    type EventTarget = { kind: "Any" } | { kind: "App" } | { kind: "AnyLabel" | "Window" | "Webview" | "WebviewWindow"; label: string };
    /** What a menu resource is. */
    type MenuKind = "Menu" | "MenuItem" | "Predefined" | "Submenu" | "Check" | "Icon";
    /** The kind of a menu item: every `MenuKind` but `"Menu"`. */
    type ItemKind = "MenuItem" | "Predefined" | "Submenu" | "Check" | "Icon";
    /** The kinds that hold items; the commands that change or read children accept only these. */
    type ContainerKind = "Menu" | "Submenu";
    /** A menu (or an item made by `plugin:menu|new`) as `[rid, id]`. */
    type MenuReference = [ResourceId, string];
    /** A menu item as `[rid, id, kind]`; each answer that holds one adds a new resource id. */
    type MenuItemReference = [ResourceId, string, ItemKind];
    /** An item the page already holds, given as `[rid, kind]`. */
    type ExistingItem = [ResourceId, ItemKind];
    /**
     * An image: the resource id of one made with `plugin:image|new`, or its pixels inline (RGBA, 4 bytes a
     * pixel).
     */
    type ImageArg = ResourceId | { rgba: number[]; width: number; height: number };
    /** A predefined menu item. */
    type PredefinedItemName = "Separator" | "Copy" | "Cut" | "Paste" | "SelectAll" | "Undo" | "Redo" | "Minimize" | "Fullscreen" | "Hide" | "HideOthers" | "ShowAll" | "CloseWindow" | "Quit" | "Services" | "BringAllToFront" | "About";
    /** What the About item shows. */
    interface AboutRecord {
        name?: string | null;
        version?: string | null;
        shortVersion?: string | null;
        authors?: string[] | null;
        comments?: string | null;
        copyright?: string | null;
        license?: string | null;
        website?: string | null;
        websiteLabel?: string | null;
        credits?: string | null;
        icon?: ImageArg | null;
    }
    /** A predefined item by name, or the About item with its record. */
    type PredefinedItem = PredefinedItemName | { About: AboutRecord | null };
    /** A predefined item described inline. */
    interface PredefinedForm {
        item: PredefinedItem;
        text?: string | null;
    }
    /** A check item described inline. */
    interface CheckForm {
        id?: string | null;
        handler?: Channel | null;
        text: string;
        checked: boolean;
        enabled?: boolean | null;
        accelerator?: string | null;
    }
    /** A submenu described inline, with its items. */
    interface SubmenuForm {
        id?: string | null;
        text: string;
        items: MenuItemEntry[];
        icon?: ImageArg | null;
        enabled?: boolean | null;
    }
    /** An icon item described inline; `icon` must be present, and may be `null`. */
    interface IconForm {
        id?: string | null;
        handler?: Channel | null;
        text: string;
        icon: ImageArg | null;
        enabled?: boolean | null;
        accelerator?: string | null;
    }
    /** A plain item described inline. */
    interface PlainForm {
        id?: string | null;
        handler?: Channel | null;
        text: string;
        enabled?: boolean | null;
        accelerator?: string | null;
    }
    /**
     * An entry of `items`: an existing item, or a new one described inline. The form is chosen by the member
     * only it has: `item` (predefined), `checked` (check item), `items` (submenu), `icon` (icon item), else a
     * plain item. When an item with a `handler` is activated, the channel receives the item's id.
     */
    type MenuItemEntry = ExistingItem | PredefinedForm | CheckForm | SubmenuForm | IconForm | PlainForm;
    /**
     * The `options` of `plugin:menu|new`: `id` (an automatic one when absent), `text`, `enabled`, `checked`
     * (check items), `accelerator`, `icon` (icon items and submenus), `item` (required for `"Predefined"`),
     * `items` (children of `"Menu"` and `"Submenu"`, ignored for the other kinds).
     */
    interface MenuItemOptions {
        id?: string | null;
        text?: string | null;
        enabled?: boolean | null;
        checked?: boolean | null;
        accelerator?: string | null;
        icon?: ImageArg | null;
        item?: PredefinedItem | null;
        items?: MenuItemEntry[] | null;
    }
    /** Where a context menu opens, in the window: physical pixels (integers) or logical pixels (numbers). */
    type MenuPosition = { Physical: { x: number; y: number } } | { Logical: { x: number; y: number } };
    // end of generated: types

    // generated: events (scripts/generate-page-api.py, from docs/page-api.json)
    /** The shell's own events: each name with its payload. */
    interface ShellEvents {
        /** The window's new size. */
        "shell://resize": PhysicalSize;
        /** The window's new position. */
        "shell://move": PhysicalPosition;
        /**
         * The customer asked to close the window. A page that listens to it may hold the window open once
         * (see Closing the window).
         */
        "shell://close-requested": null;
        /** The window is gone. */
        "shell://destroyed": null;
        /** The window has the focus. */
        "shell://focus": null;
        /** The window lost the focus. */
        "shell://blur": null;
        /** The window's scale factor changed. */
        "shell://scale-change": { scaleFactor: number; size: PhysicalSize };
        /** The window's theme changed. */
        "shell://theme-changed": Theme;
        /** Files are dragged onto the web view. */
        "shell://drag-enter": { paths: string[]; position: DragPosition };
        /** The drag moved. */
        "shell://drag-over": { paths: null; position: DragPosition };
        /** The files were dropped. */
        "shell://drag-drop": { paths: string[]; position: DragPosition };
        /** The drag left the web view. */
        "shell://drag-leave": null;
    }
    // end of generated: events

    // generated: commands (scripts/generate-page-api.py, from docs/page-api.json)
    /** Every command a store page may invoke: its arguments and its result. */
    interface Commands {
        /** `"1.0.3"`, the application version. */
        "plugin:app|version": { args: Record<string, never>; result: string };
        /** `"Corvane E-Commerce"`, the product name. */
        "plugin:app|name": { args: Record<string, never>; result: string };
        /** `"com.corvane.ecommerce"`. */
        "plugin:app|identifier": { args: Record<string, never>; result: string };
        /** `"2.11.5"`, the version of the shell runtime the page API follows. */
        "plugin:app|runtime_version": { args: Record<string, never>; result: string };
        /** `"deb"`: the package kind recorded in the executable, or `null` when none. */
        "plugin:app|bundle_type": { args: Record<string, never>; result: BundleType | null };
        /** `true`. */
        "plugin:app|supports_multiple_windows": { args: Record<string, never>; result: boolean };
        /**
         * Granted, but without a handler on Linux: always fails.
         * Errors: "Command register_listener not found"
         */
        "plugin:app|register_listener": { args: Record<string, unknown>; result: never };
        /**
         * Granted, but without a handler on Linux: always fails.
         * Errors: "Command remove_listener not found"
         */
        "plugin:app|remove_listener": { args: Record<string, unknown>; result: never };
        /**
         * The listener id.
         * Errors: "invalid args `event` for command `{command}`: Event name must include only alphanumeric
         * characters, `-`, `/`, `:` and `_`."
         */
        "plugin:event|listen": { args: { event: string; target: EventTarget; handler: CallbackId }; result: ListenerId };
        /**
         * `null`.
         * Errors: "invalid args `event` for command `{command}`: Event name must include only alphanumeric
         * characters, `-`, `/`, `:` and `_`."
         */
        "plugin:event|unlisten": { args: { event: string; eventId: ListenerId }; result: null };
        /**
         * `null`; every listener of the name receives it, the payload's members in the page's order.
         * Errors: "invalid args `event` for command `{command}`: Event name must include only alphanumeric
         * characters, `-`, `/`, `:` and `_`."
         */
        "plugin:event|emit": { args: { event: string; payload?: unknown }; result: null };
        /**
         * `null`; listeners matching the target receive it, the payload's members in the page's order like
         * `emit`.
         * Errors: "invalid args `event` for command `{command}`: Event name must include only alphanumeric
         * characters, `-`, `/`, `:` and `_`."
         */
        "plugin:event|emit_to": { args: { target: EventTarget; event: string; payload?: unknown }; result: null };
        /** The new resource id; the pixels are kept as given. */
        "plugin:image|new": { args: { rgba: number[]; width: number; height: number }; result: ResourceId };
        /**
         * Reads no argument and always fails.
         * Errors: "reading an image from bytes is not supported by this build"
         */
        "plugin:image|from_bytes": { args: Record<string, unknown>; result: never };
        /**
         * Reads no argument and always fails.
         * Errors: "reading an image from a file path is not supported by this build"
         */
        "plugin:image|from_path": { args: Record<string, unknown>; result: never };
        /** The pixels.
Errors: "The resource id {rid} is invalid." */
        "plugin:image|rgba": { args: { rid: ResourceId }; result: ArrayBuffer };
        /** The image's size.
Errors: "The resource id {rid} is invalid." */
        "plugin:image|size": { args: { rid: ResourceId }; result: PhysicalSize };
        /**
         * The new menu or item; `items` are built only for "Menu" and "Submenu", on other kinds they are
         * passed over.
         * Errors: "invalid args `handler` for command `new`: invalid channel value `{text}`, expected a
         * string in the `__CHANNEL__:ID` format", "invalid args `options` for command `new`: data did not
         * match any of the accepted menu item forms", "invalid accelerator `{accelerator}`{reason}", "invalid
         * menu accelerator for `{text}`", "The resource id {rid} is invalid.", "unexpected menu item kind",
         * "runtime error: the event loop has been closed"
         */
        "plugin:menu|new": { args: { kind: MenuKind; options?: MenuItemOptions | null; handler?: Channel | null }; result: MenuReference };
        /**
         * A new default menu (File, Edit, View, Window, Help).
         * Errors: "runtime error: the event loop has been closed"
         */
        "plugin:menu|create_default": { args: Record<string, never>; result: MenuReference };
        /**
         * `null`; the items are added at the end.
         * Errors: "The resource id {rid} is invalid.", "unexpected menu item kind", "runtime error: the event
         * loop has been closed", "submenu `{id}` cannot contain itself"
         */
        "plugin:menu|append": { args: { rid: ResourceId; kind: ContainerKind; items: MenuItemEntry[] }; result: null };
        /**
         * `null`; the items are added at the start.
         * Errors: "The resource id {rid} is invalid.", "unexpected menu item kind", "runtime error: the event
         * loop has been closed", "submenu `{id}` cannot contain itself"
         */
        "plugin:menu|prepend": { args: { rid: ResourceId; kind: ContainerKind; items: MenuItemEntry[] }; result: null };
        /**
         * `null`; the items are added from that index.
         * Errors: "The resource id {rid} is invalid.", "unexpected menu item kind", "runtime error: the event
         * loop has been closed", "submenu `{id}` cannot contain itself"
         */
        "plugin:menu|insert": { args: { rid: ResourceId; kind: ContainerKind; position: number; items: MenuItemEntry[] }; result: null };
        /**
         * `null`.
         * Errors: "The resource id {rid} is invalid.", "unexpected menu item kind", "runtime error: the event
         * loop has been closed"
         */
        "plugin:menu|remove": { args: { rid: ResourceId; kind: ContainerKind; item: ExistingItem }; result: null };
        /**
         * The removed item, or `null` when there is none at that index.
         * Errors: "The resource id {rid} is invalid.", "unexpected menu item kind", "runtime error: the event
         * loop has been closed"
         */
        "plugin:menu|remove_at": { args: { rid: ResourceId; kind: ContainerKind; position: number }; result: MenuItemReference | null };
        /**
         * The items, in order.
         * Errors: "The resource id {rid} is invalid.", "unexpected menu item kind", "runtime error: the event
         * loop has been closed"
         */
        "plugin:menu|items": { args: { rid: ResourceId; kind: ContainerKind }; result: MenuItemReference[] };
        /**
         * The item with that id, also inside submenus, or `null`.
         * Errors: "The resource id {rid} is invalid.", "unexpected menu item kind", "runtime error: the event
         * loop has been closed"
         */
        "plugin:menu|get": { args: { rid: ResourceId; kind: ContainerKind; id: string }; result: MenuItemReference | null };
        /**
         * The item's text.
         * Errors: "The resource id {rid} is invalid.", "unexpected menu item kind", "runtime error: the event
         * loop has been closed"
         */
        "plugin:menu|text": { args: { rid: ResourceId; kind: ItemKind }; result: string };
        /**
         * `null`.
         * Errors: "The resource id {rid} is invalid.", "unexpected menu item kind", "runtime error: the event
         * loop has been closed"
         */
        "plugin:menu|set_text": { args: { rid: ResourceId; kind: ItemKind; text: string }; result: null };
        /**
         * Whether the item is enabled.
         * Errors: "The resource id {rid} is invalid.", "unexpected menu item kind", "runtime error: the event
         * loop has been closed"
         */
        "plugin:menu|is_enabled": { args: { rid: ResourceId; kind: ItemKind }; result: boolean };
        /**
         * `null`.
         * Errors: "The resource id {rid} is invalid.", "unexpected menu item kind", "runtime error: the event
         * loop has been closed"
         */
        "plugin:menu|set_enabled": { args: { rid: ResourceId; kind: ItemKind; enabled: boolean }; result: null };
        /**
         * Whether the check item is checked.
         * Errors: "The resource id {rid} is invalid.", "unexpected menu item kind", "runtime error: the event
         * loop has been closed"
         */
        "plugin:menu|is_checked": { args: { rid: ResourceId }; result: boolean };
        /**
         * `null`.
         * Errors: "The resource id {rid} is invalid.", "unexpected menu item kind", "runtime error: the event
         * loop has been closed"
         */
        "plugin:menu|set_checked": { args: { rid: ResourceId; checked: boolean }; result: null };
        /**
         * `null`.
         * Errors: "The resource id {rid} is invalid.", "unexpected menu item kind", "runtime error: the event
         * loop has been closed", "invalid accelerator `{accelerator}`{reason}", "invalid menu accelerator for
         * `{text}`"
         */
        "plugin:menu|set_accelerator": { args: { rid: ResourceId; kind: "MenuItem" | "Check" | "Icon"; accelerator?: string | null }; result: null };
        /**
         * `null`.
         * Errors: "The resource id {rid} is invalid.", "unexpected menu item kind", "runtime error: the event
         * loop has been closed"
         */
        "plugin:menu|set_icon": { args: { rid: ResourceId; kind: "Icon" | "Submenu"; icon?: ImageArg | null }; result: null };
        /**
         * `null`; the menu opens as a context menu.
         * Errors: "The resource id {rid} is invalid.", "unexpected menu item kind", "runtime error: the event
         * loop has been closed", "window not found", "runtime error: window not found"
         */
        "plugin:menu|popup": { args: { rid: ResourceId; kind: ContainerKind; at?: MenuPosition | null; window?: string | null }; result: null };
        /**
         * The window's previous menu, or `null`; the menu becomes the window's menu bar (setting the previous
         * one back restores the Navigate bar).
         * Errors: "The resource id {rid} is invalid.", "unexpected menu item kind", "runtime error: the event
         * loop has been closed", "window not found"
         */
        "plugin:menu|set_as_window_menu": { args: { rid: ResourceId; window?: string | null }; result: MenuReference | null };
        /**
         * The previous application menu, or `null`; the menu becomes the application menu. A menu that
         * already was the application menu answers itself, under a new rid, like `set_as_window_menu`.
         * Errors: "The resource id {rid} is invalid.", "unexpected menu item kind", "runtime error: the event
         * loop has been closed", "runtime error: the shell has ended"
         */
        "plugin:menu|set_as_app_menu": { args: { rid: ResourceId }; result: MenuReference | null };
        /**
         * `null`; no effect on Linux.
         * Errors: "The resource id {rid} is invalid.", "unexpected menu item kind", "runtime error: the event
         * loop has been closed"
         */
        "plugin:menu|set_as_help_menu_for_nsapp": { args: { rid: ResourceId; kind?: MenuKind | null }; result: null };
        /**
         * `null`; no effect on Linux.
         * Errors: "The resource id {rid} is invalid.", "unexpected menu item kind", "runtime error: the event
         * loop has been closed"
         */
        "plugin:menu|set_as_windows_menu_for_nsapp": { args: { rid: ResourceId; kind?: MenuKind | null }; result: null };
        /**
         * The directory, with `path` appended. Under Resource (11) the path never leaves the directory: a
         * leading "/" becomes `_root_` and ".." becomes `_up_`; under the others an absolute `path` replaces
         * the directory.
         * Errors: "unknown path", "invalid args `directory` for command `resolve_directory`: invalid value:
         * {number}, expected one of: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
         * 21, 22, 23"
         */
        "plugin:path|resolve_directory": { args: { directory: DirectoryKind; path?: string | null }; result: string };
        /**
         * An absolute path: the elements applied in order to the shell's current directory (an absolute
         * element starts over), "." and ".." resolved.
         * Errors: "failed to read current dir: {reason}"
         */
        "plugin:path|resolve": { args: { paths: string[] }; result: string };
        /**
         * The path with ".", ".." and repeated separators collapsed; a trailing "/" is kept, so `"/"` gives
         * `"//"`, `"a/./b/../c/"` gives `"a/c/"`. A relative path keeps the ".." components that climb above
         * its start (`"../a"` gives `"../a"`, `"a/../../b"` gives `"../b"`); an absolute path stops at the
         * root (`"/../a"` gives `"/a"`).
         */
        "plugin:path|normalize": { args: { path: string }; result: string };
        /**
         * The elements joined with "/" and normalised: `["a", "", "b/", "../c"]` gives `"a/c"`, `[]` gives
         * `"."`, `["..", "a"]` gives `"../a"`.
         */
        "plugin:path|join": { args: { paths: string[] }; result: string };
        /** The path without its last component.
Errors: "path does not have a parent" */
        "plugin:path|dirname": { args: { path: string }; result: string };
        /** The extension of the last component, without the dot.
Errors: "path does not have an extension" */
        "plugin:path|extname": { args: { path: string }; result: string };
        /** The last component, without `ext` when it ends with it.
Errors: "path does not have a basename" */
        "plugin:path|basename": { args: { path: string; ext?: string | null }; result: string };
        /** `true` when the path begins with "/". */
        "plugin:path|is_absolute": { args: { path: string }; result: boolean };
        /** `null`; the resource is released.
Errors: "The resource id {rid} is invalid." */
        "plugin:resources|close": { args: { rid: ResourceId }; result: null };
        /** Fails.
Errors: "plugin tray not found" */
        "plugin:tray|get_by_id": { args: Record<string, unknown>; result: never };
        /** Fails.
Errors: "plugin tray not found" */
        "plugin:tray|new": { args: Record<string, unknown>; result: never };
        /** Fails.
Errors: "plugin tray not found" */
        "plugin:tray|remove_by_id": { args: Record<string, unknown>; result: never };
        /** Fails.
Errors: "plugin tray not found" */
        "plugin:tray|set_icon": { args: Record<string, unknown>; result: never };
        /** Fails.
Errors: "plugin tray not found" */
        "plugin:tray|set_icon_as_template": { args: Record<string, unknown>; result: never };
        /** Fails.
Errors: "plugin tray not found" */
        "plugin:tray|set_icon_with_as_template": { args: Record<string, unknown>; result: never };
        /** Fails.
Errors: "plugin tray not found" */
        "plugin:tray|set_menu": { args: Record<string, unknown>; result: never };
        /** Fails.
Errors: "plugin tray not found" */
        "plugin:tray|set_show_menu_on_left_click": { args: Record<string, unknown>; result: never };
        /** Fails.
Errors: "plugin tray not found" */
        "plugin:tray|set_temp_dir_path": { args: Record<string, unknown>; result: never };
        /** Fails.
Errors: "plugin tray not found" */
        "plugin:tray|set_title": { args: Record<string, unknown>; result: never };
        /** Fails.
Errors: "plugin tray not found" */
        "plugin:tray|set_tooltip": { args: Record<string, unknown>; result: never };
        /** Fails.
Errors: "plugin tray not found" */
        "plugin:tray|set_visible": { args: Record<string, unknown>; result: never };
        /** Every web view: `[{ "window_label": "main", "label": "main" }]`. */
        "plugin:webview|get_all_webviews": { args: Record<string, never>; result: WebviewEntry[] };
        /**
         * The web view's position in its window.
         * Errors: "webview not found", "runtime error: the event loop has been closed", "runtime error:
         * failed to receive message from webview"
         */
        "plugin:webview|webview_position": { args: { label?: string | null }; result: PhysicalPosition };
        /**
         * The web view's size.
         * Errors: "webview not found", "runtime error: the event loop has been closed", "runtime error:
         * failed to receive message from webview"
         */
        "plugin:webview|webview_size": { args: { label?: string | null }; result: PhysicalSize };
        /** `null`; does nothing. */
        "plugin:webview|internal_toggle_devtools": { args: Record<string, unknown>; result: null };
        /**
         * The window title.
         * Errors: "window not found", "runtime error: failed to get monitor", "runtime error: failed to get
         * cursor position", "runtime error: the event loop has been closed", "runtime error: failed to send
         * message to the webview", "runtime error: failed to receive message from webview", "runtime error:
         * window not found"
         */
        "plugin:window|title": { args: { label?: string | null }; result: string };
        /**
         * The window's theme.
         * Errors: "window not found", "runtime error: failed to get monitor", "runtime error: failed to get
         * cursor position", "runtime error: the event loop has been closed", "runtime error: failed to send
         * message to the webview", "runtime error: failed to receive message from webview", "runtime error:
         * window not found"
         */
        "plugin:window|theme": { args: { label?: string | null }; result: Theme };
        /**
         * The scale factor.
         * Errors: "window not found", "runtime error: failed to get monitor", "runtime error: failed to get
         * cursor position", "runtime error: the event loop has been closed", "runtime error: failed to send
         * message to the webview", "runtime error: failed to receive message from webview", "runtime error:
         * window not found"
         */
        "plugin:window|scale_factor": { args: { label?: string | null }; result: number };
        /**
         * The size of the content area.
         * Errors: "window not found", "runtime error: failed to get monitor", "runtime error: failed to get
         * cursor position", "runtime error: the event loop has been closed", "runtime error: failed to send
         * message to the webview", "runtime error: failed to receive message from webview", "runtime error:
         * window not found"
         */
        "plugin:window|inner_size": { args: { label?: string | null }; result: PhysicalSize };
        /**
         * The size of the whole window with its frame.
         * Errors: "window not found", "runtime error: failed to get monitor", "runtime error: failed to get
         * cursor position", "runtime error: the event loop has been closed", "runtime error: failed to send
         * message to the webview", "runtime error: failed to receive message from webview", "runtime error:
         * window not found"
         */
        "plugin:window|outer_size": { args: { label?: string | null }; result: PhysicalSize };
        /**
         * The position of the content area on the screen.
         * Errors: "window not found", "runtime error: failed to get monitor", "runtime error: failed to get
         * cursor position", "runtime error: the event loop has been closed", "runtime error: failed to send
         * message to the webview", "runtime error: failed to receive message from webview", "runtime error:
         * window not found"
         */
        "plugin:window|inner_position": { args: { label?: string | null }; result: PhysicalPosition };
        /**
         * The position of the whole window.
         * Errors: "window not found", "runtime error: failed to get monitor", "runtime error: failed to get
         * cursor position", "runtime error: the event loop has been closed", "runtime error: failed to send
         * message to the webview", "runtime error: failed to receive message from webview", "runtime error:
         * window not found"
         */
        "plugin:window|outer_position": { args: { label?: string | null }; result: PhysicalPosition };
        /**
         * Whether the window is shown.
         * Errors: "window not found", "runtime error: failed to get monitor", "runtime error: failed to get
         * cursor position", "runtime error: the event loop has been closed", "runtime error: failed to send
         * message to the webview", "runtime error: failed to receive message from webview", "runtime error:
         * window not found"
         */
        "plugin:window|is_visible": { args: { label?: string | null }; result: boolean };
        /**
         * Whether the window is focused.
         * Errors: "window not found", "runtime error: failed to get monitor", "runtime error: failed to get
         * cursor position", "runtime error: the event loop has been closed", "runtime error: failed to send
         * message to the webview", "runtime error: failed to receive message from webview", "runtime error:
         * window not found"
         */
        "plugin:window|is_focused": { args: { label?: string | null }; result: boolean };
        /**
         * Whether the window is minimized.
         * Errors: "window not found", "runtime error: failed to get monitor", "runtime error: failed to get
         * cursor position", "runtime error: the event loop has been closed", "runtime error: failed to send
         * message to the webview", "runtime error: failed to receive message from webview", "runtime error:
         * window not found"
         */
        "plugin:window|is_minimized": { args: { label?: string | null }; result: boolean };
        /**
         * Whether the window is maximized.
         * Errors: "window not found", "runtime error: failed to get monitor", "runtime error: failed to get
         * cursor position", "runtime error: the event loop has been closed", "runtime error: failed to send
         * message to the webview", "runtime error: failed to receive message from webview", "runtime error:
         * window not found"
         */
        "plugin:window|is_maximized": { args: { label?: string | null }; result: boolean };
        /**
         * Whether the window is fullscreen.
         * Errors: "window not found", "runtime error: failed to get monitor", "runtime error: failed to get
         * cursor position", "runtime error: the event loop has been closed", "runtime error: failed to send
         * message to the webview", "runtime error: failed to receive message from webview", "runtime error:
         * window not found"
         */
        "plugin:window|is_fullscreen": { args: { label?: string | null }; result: boolean };
        /**
         * Whether the window is resizable.
         * Errors: "window not found", "runtime error: failed to get monitor", "runtime error: failed to get
         * cursor position", "runtime error: the event loop has been closed", "runtime error: failed to send
         * message to the webview", "runtime error: failed to receive message from webview", "runtime error:
         * window not found"
         */
        "plugin:window|is_resizable": { args: { label?: string | null }; result: boolean };
        /**
         * Whether the window is maximizable.
         * Errors: "window not found", "runtime error: failed to get monitor", "runtime error: failed to get
         * cursor position", "runtime error: the event loop has been closed", "runtime error: failed to send
         * message to the webview", "runtime error: failed to receive message from webview", "runtime error:
         * window not found"
         */
        "plugin:window|is_maximizable": { args: { label?: string | null }; result: boolean };
        /**
         * Whether the window is minimizable.
         * Errors: "window not found", "runtime error: failed to get monitor", "runtime error: failed to get
         * cursor position", "runtime error: the event loop has been closed", "runtime error: failed to send
         * message to the webview", "runtime error: failed to receive message from webview", "runtime error:
         * window not found"
         */
        "plugin:window|is_minimizable": { args: { label?: string | null }; result: boolean };
        /**
         * Whether the window is closable.
         * Errors: "window not found", "runtime error: failed to get monitor", "runtime error: failed to get
         * cursor position", "runtime error: the event loop has been closed", "runtime error: failed to send
         * message to the webview", "runtime error: failed to receive message from webview", "runtime error:
         * window not found"
         */
        "plugin:window|is_closable": { args: { label?: string | null }; result: boolean };
        /**
         * Whether the window is decorated.
         * Errors: "window not found", "runtime error: failed to get monitor", "runtime error: failed to get
         * cursor position", "runtime error: the event loop has been closed", "runtime error: failed to send
         * message to the webview", "runtime error: failed to receive message from webview", "runtime error:
         * window not found"
         */
        "plugin:window|is_decorated": { args: { label?: string | null }; result: boolean };
        /**
         * Whether the window is enabled.
         * Errors: "window not found", "runtime error: failed to get monitor", "runtime error: failed to get
         * cursor position", "runtime error: the event loop has been closed", "runtime error: failed to send
         * message to the webview", "runtime error: failed to receive message from webview", "runtime error:
         * window not found"
         */
        "plugin:window|is_enabled": { args: { label?: string | null }; result: boolean };
        /**
         * Whether the window is kept above other windows.
         * Errors: "window not found", "runtime error: failed to get monitor", "runtime error: failed to get
         * cursor position", "runtime error: the event loop has been closed", "runtime error: failed to send
         * message to the webview", "runtime error: failed to receive message from webview", "runtime error:
         * window not found"
         */
        "plugin:window|is_always_on_top": { args: { label?: string | null }; result: boolean };
        /**
         * The pointer's position.
         * Errors: "window not found", "runtime error: failed to get monitor", "runtime error: failed to get
         * cursor position", "runtime error: the event loop has been closed", "runtime error: failed to send
         * message to the webview", "runtime error: failed to receive message from webview", "runtime error:
         * window not found"
         */
        "plugin:window|cursor_position": { args: { label?: string | null }; result: CursorPosition };
        /**
         * Every monitor.
         * Errors: "window not found", "runtime error: failed to get monitor", "runtime error: failed to get
         * cursor position", "runtime error: the event loop has been closed", "runtime error: failed to send
         * message to the webview", "runtime error: failed to receive message from webview", "runtime error:
         * window not found"
         */
        "plugin:window|available_monitors": { args: { label?: string | null }; result: MonitorInfo[] };
        /**
         * The window's monitor, or `null`.
         * Errors: "window not found", "runtime error: failed to get monitor", "runtime error: failed to get
         * cursor position", "runtime error: the event loop has been closed", "runtime error: failed to send
         * message to the webview", "runtime error: failed to receive message from webview", "runtime error:
         * window not found"
         */
        "plugin:window|current_monitor": { args: { label?: string | null }; result: MonitorInfo | null };
        /**
         * The primary monitor, or `null`.
         * Errors: "window not found", "runtime error: failed to get monitor", "runtime error: failed to get
         * cursor position", "runtime error: the event loop has been closed", "runtime error: failed to send
         * message to the webview", "runtime error: failed to receive message from webview", "runtime error:
         * window not found"
         */
        "plugin:window|primary_monitor": { args: { label?: string | null }; result: MonitorInfo | null };
        /**
         * The monitor containing the point, or `null`.
         * Errors: "window not found", "runtime error: failed to get monitor", "runtime error: failed to get
         * cursor position", "runtime error: the event loop has been closed", "runtime error: failed to send
         * message to the webview", "runtime error: failed to receive message from webview", "runtime error:
         * window not found"
         */
        "plugin:window|monitor_from_point": { args: { x: number; y: number; label?: string | null }; result: MonitorInfo | null };
        /** The labels of all windows: `["main"]`. */
        "plugin:window|get_all_windows": { args: Record<string, never>; result: string[] };
        /**
         * `null`. A resizable window is unmaximized when maximized, else maximized when it may be; a window
         * that is not resizable is left alone. Double-clicking an element marked `data-shell-drag-region`
         * calls it.
         * Errors: "window not found", "runtime error: failed to get monitor", "runtime error: failed to get
         * cursor position", "runtime error: the event loop has been closed", "runtime error: failed to send
         * message to the webview", "runtime error: failed to receive message from webview", "runtime error:
         * window not found"
         */
        "plugin:window|internal_toggle_maximize": { args: { label?: string | null }; result: null };
        /**
         * Granted, but without a handler on Linux: always fails.
         * Errors: "Command activity_name not found"
         */
        "plugin:window|activity_name": { args: Record<string, unknown>; result: never };
        /**
         * Granted, but without a handler on Linux: always fails.
         * Errors: "Command scene_identifier not found"
         */
        "plugin:window|scene_identifier": { args: Record<string, unknown>; result: never };
    }
    // end of generated: commands

    /** A key of `invoke`: `"plugin:" + group + "|" + command`. */
    type CommandKey = keyof Commands;
    /** The argument object of a command. */
    type CommandArgs<K extends CommandKey> = Commands[K]["args"];
    /** What a command's promise resolves with. */
    type CommandResult<K extends CommandKey> = Commands[K]["result"];

    type ShellEventName = keyof ShellEvents;
    /** The payload of an event: declared for the shell's events, the page's own choice for others. */
    type EventPayload<E extends string> = E extends ShellEventName ? ShellEvents[E] : any;
    /** What a listener's callback receives for each event. */
    interface EventMessage<E extends string = string> {
        event: E;
        payload: EventPayload<E>;
        /** The listener the event was delivered to. */
        id: ListenerId;
    }
    /**
     * An event name a page may listen to: any name but one that starts with "shell://" and is not
     * one of the shell's events (a misspelt shell event would otherwise never arrive).
     */
    type ListenableName<E extends string> = E extends `shell://${string}` ? (E extends ShellEventName ? E : never) : E;
    /** The arguments of "plugin:event|listen": the handler's callback receives the event's messages. */
    interface ListenArgs<E extends string> {
        event: E & ListenableName<E>;
        target: EventTarget;
        handler: CallbackId<EventMessage<E>>;
    }
    /** What a channel's callback receives: each message with its number, then the end. */
    type ChannelMessage<T = any> = { message: T; index: number } | { end: true; index: number };

    interface InvokeOptions {
        /** Header fields sent with the command. */
        headers?: Record<string, string>;
    }
    /** The arguments after the key: the argument object may be left out when every member is optional. */
    type InvokeRest<K extends CommandKey> = {} extends CommandArgs<K>
        ? [args?: CommandArgs<K>, options?: InvokeOptions]
        : [args: CommandArgs<K>, options?: InvokeOptions];

    /** `window.__SHELL_INTERNALS__`, the bridge object of a page shown in the shell. */
    interface Internals {
        /**
         * Listens to an event: the handler's callback receives an `EventMessage` for each one.
         * Resolves with the listener id; rejects with the shell's error text (a string).
         */
        invoke<E extends string>(key: "plugin:event|listen", args: ListenArgs<E>, options?: InvokeOptions): Promise<ListenerId>;
        /** Runs a command. Resolves with its result; rejects with the shell's error text (a string). */
        invoke<K extends Exclude<CommandKey, "plugin:event|listen">>(key: K, ...rest: InvokeRest<K>): Promise<CommandResult<K>>;
        /**
         * Registers a callback under a new random id and returns the id, for a listener's `handler`
         * or a channel. With `once`, the callback is unregistered when it has run.
         */
        transformCallback<T = any>(callback?: (data: T) => void, once?: boolean): CallbackId<T>;
        /** Forgets a callback. */
        unregisterCallback(id: number): void;
        /** Runs the callback registered under `id` with `data`. */
        runCallback(id: number, data: unknown): void;
        /** The registered callbacks by id, for inspection. */
        readonly callbacks: Map<number, (data: any) => void>;
        /** The address of a file under a scheme (default "asset", which this shell does not serve). */
        convertFileSrc(filePath: string, protocol?: string): string;
        /** The labels of the page's window and web view ("main" and "main"). */
        readonly metadata: {
            readonly currentWindow: { readonly label: string };
            readonly currentWebview: { readonly label: string };
        };
        /** What command groups give pages: the path separator and delimiter. */
        readonly plugins: { readonly path?: { readonly sep: "/"; readonly delimiter: ":" } };
    }

    /** `window.__SHELL_EVENT_PLUGIN_INTERNALS__`. */
    interface EventPluginInternals {
        /** Forgets a listener's callback after "plugin:event|unlisten". */
        unregisterListener(event: string, eventId: number): void;
    }
}

interface Window {
    /** `true` in the shell; absent in an ordinary browser. */
    readonly isShell?: true;
    /** The bridge to the shell; absent in an ordinary browser. */
    readonly __SHELL_INTERNALS__?: CorvaneShell.Internals;
    readonly __SHELL_EVENT_PLUGIN_INTERNALS__?: CorvaneShell.EventPluginInternals;
}
