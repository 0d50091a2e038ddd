// Scenarios of the page event system, driven through the bridge's page API the way the store's
// web application uses it. ?scenario=<name> picks one; it runs after "load" and reports what the
// page saw with corvaneReport. A failure is reported as kind "failed".
(function () {
    "use strict";

    function internals() {
        return window.__SHELL_INTERNALS__;
    }

    // Resolves with the listener id, as the event API of a web application does.
    function listen(event, target, handler) {
        const handlerId = internals().transformCallback(handler);
        return internals().invoke("plugin:event|listen", { event: event, target: target, handler: handlerId });
    }

    function unlisten(event, eventId) {
        window.__SHELL_EVENT_PLUGIN_INTERNALS__.unregisterListener(event, eventId);
        return internals().invoke("plugin:event|unlisten", { event: event, eventId: eventId });
    }

    function emit(event, payload) {
        return internals().invoke("plugin:event|emit", { event: event, payload: payload });
    }

    function emitTo(target, event, payload) {
        return internals().invoke("plugin:event|emit_to", { target: target, event: event, payload: payload });
    }

    const targets = {
        Any: { kind: "Any" },
        App: { kind: "App" },
        AnyLabel: { kind: "AnyLabel", label: "main" },
        Window: { kind: "Window", label: "main" },
        Webview: { kind: "Webview", label: "main" },
        WebviewWindow: { kind: "WebviewWindow", label: "main" },
    };

    // Listens for `event` once per named target and reports, for every dispatch, which targets it
    // reached. The listeners of one page that an emit reaches run in one dispatch, which hands all
    // of them the same event object; a report goes out when a dispatch with another object comes,
    // or when the page next runs a task (whichever is first).
    function listenForEach(event, names, kind) {
        let batch = null;
        function flush(which) {
            if (batch !== which)
                return;
            window.corvaneReport(kind, { reached: batch.reached, payload: batch.payload, event: batch.event });
            batch = null;
        }
        return Promise.all(names.map(function (name) {
            return listen(event, targets[name], function (data) {
                if (batch && batch.data !== data)
                    flush(batch);
                if (!batch) {
                    const opened = { data: data, reached: [], payload: data.payload, event: data.event };
                    batch = opened;
                    setTimeout(function () { flush(opened); }, 0);
                }
                batch.reached.push(name);
            });
        }));
    }

    function until(condition) {
        return new Promise(function (resolve) {
            (function check() {
                if (condition())
                    resolve();
                else
                    setTimeout(check, 10);
            })();
        });
    }

    function failure(error) {
        return String(error);
    }

    const scenarios = {
        // listen and emit: ids, payloads, both listeners in one dispatch, name checks, unlisten.
        "round-trip": async function () {
            const received = [];
            const objects = [];
            function record(data) {
                received.push({ event: data.event, payload: data.payload, id: data.id });
                objects.push(data);
            }
            const first = await listen("cart:updated", targets.Any, record);
            const second = await listen("cart:updated", targets.Any, record);
            const emitted = await emit("cart:updated", { items: [1, "two"], total: 3.5 });
            await until(function () { return received.length >= 2; });
            // One dispatch hands every listener it reaches the same event object.
            const inOneDispatch = objects[0] === objects[1];

            const emptyName = await listen("", targets.Any, function () {});
            const spaced = await listen("cart updated", targets.Any, function () {}).then(
                function () { return "resolved"; }, failure);

            // After unlisten only the second listener remains.
            await unlisten("cart:updated", first);
            received.length = 0;
            await emit("cart:updated");
            await until(function () { return received.length >= 1; });
            const afterUnlisten = received.slice();

            window.corvaneReport("round-trip", {
                ids: [first, second],
                emitted: emitted,
                inOneDispatch: inOneDispatch,
                emptyName: emptyName,
                spaced: spaced,
                afterUnlisten: afterUnlisten,
            });
        },

        // emit_to with the App target, and a page emit reaching every kind.
        "emit-to": async function () {
            await listenForEach("notice", Object.keys(targets), "notice");
            await emitTo(targets.App, "notice", "to-app");
            await emitTo(targets.Webview, "notice", "to-webview");
            await emit("notice", "to-all");
        },

        // emit and emit_to hand the listeners an object payload with its members in the page's order.
        "member-order": async function () {
            const seen = [];
            await listen("cart:changed", targets.Any, function (data) {
                seen.push(Object.keys(data.payload));
            });
            await emit("cart:changed", { total: 3.5, items: [1], coupon: null });
            await emitTo(targets.Any, "cart:changed", { zone: "eu", amount: 2 });
            await until(function () { return seen.length >= 2; });
            window.corvaneReport("member-order", { emit: seen[0], emitTo: seen[1] });
        },

        // The shell's window events: reported as they come; the test resizes the window.
        "window-events": async function () {
            await listenForEach("shell://resize", ["Any", "Window", "Webview", "AnyLabel", "App"], "resize");
            window.corvaneReport("ready");
        },

        // The desktop's colour scheme, followed by every window.
        "theme": async function () {
            await listenForEach("shell://theme-changed", ["Any", "Window", "Webview", "AnyLabel", "App"], "theme-changed");
            window.corvaneReport("ready");
        },

        // The window's theme as the shell answers it, reported whenever it changes.
        "window-theme": async function () {
            let reported = null;
            for (;;) {
                const theme = await internals().invoke("plugin:window|theme");
                if (theme !== reported) {
                    reported = theme;
                    window.corvaneReport("window-theme", { theme: theme });
                }
                await new Promise(function (resolve) { setTimeout(resolve, 50); });
            }
        },

        // File drags over the web view.
        "drags": async function () {
            await listenForEach("shell://drag-drop", ["Webview", "AnyLabel", "App"], "drag-drop");
            await listenForEach("shell://drag-enter", ["Any"], "drag-enter");
            await listenForEach("shell://drag-over", ["Any"], "drag-over");
            await listenForEach("shell://drag-leave", ["Any"], "drag-leave");
            window.corvaneReport("ready");
        },

        // A listener for the window's close request, which holds the window open; each request is
        // reported once the page has reached the shell again, from its still open window, with
        // what a menu item's channel received by then. An emit of the page's own comes back after
        // every script the shell sent before it, so the report sees any end of the channel.
        "close-hold": async function () {
            let requests = 0;
            const channel = [];
            const handler = internals().transformCallback(function (message) {
                channel.push(message);
            });
            await internals().invoke("plugin:menu|new",
                { kind: "MenuItem", options: { id: "close-hold-item", text: "Item" }, handler: "__CHANNEL__:" + handler });
            let settled = null;
            await listen("close-hold:settled", targets.Any, function () {
                settled();
            });
            await listen("shell://close-requested", targets.Window, async function (data) {
                requests += 1;
                const title = await internals().invoke("plugin:window|title");
                await new Promise(function (resolve) {
                    settled = resolve;
                    emit("close-hold:settled");
                });
                window.corvaneReport("close-requested",
                    { payload: data.payload, requests: requests, title: title, channel: channel });
            });
            window.corvaneReport("ready");
        },

        // A listener for the window's close request, left behind when the page moves on to another
        // document, which listens for nothing.
        "close-then-leave": async function () {
            await listen("shell://close-requested", targets.Window, function () {
                window.corvaneReport("close-requested-of-the-old-page");
            });
            location.assign(location.pathname + "?scenario=arrived");
        },
        "arrived": async function () {
            window.corvaneReport("arrived");
        },
    };

    window.addEventListener("load", function () {
        const name = new URLSearchParams(location.search).get("scenario");
        const scenario = scenarios[name];
        if (!scenario)
            return;
        scenario().catch(function (error) {
            window.corvaneReport("failed", { scenario: name, error: failure(error) });
        });
    });
})();
