// The two ways the benchmark page reaches the program it runs in. In the shell it uses the page
// bridge as any store page would. In the floor it uses a hand-written equivalent over the same
// engine paths: a POST to the custom scheme "ipc" with the bridge's request headers, or a message
// to the script message handler "ipc" answered by an evaluated callback script.
(function () {
    "use strict";

    const k_any = { kind: "Any" };

    function shellTransport() {
        function bridge() {
            const internals = window.__SHELL_INTERNALS__;
            if (!internals || typeof internals.invoke !== "function")
                throw new Error("the shell has no page bridge (window.__SHELL_INTERNALS__.invoke)");
            return internals;
        }
        return {
            invoke: (key, payload) => bridge().invoke(key, payload),
            listen: (event, handler) => {
                const internals = bridge();
                return internals.invoke("plugin:event|listen",
                    { event: event, target: k_any, handler: internals.transformCallback(handler) });
            },
            emit: (event, payload) => bridge().invoke("plugin:event|emit", { event: event, payload: payload }),
        };
    }

    function floorTransport(path) {
        const callbacks = new Map();
        const listeners = new Map();
        let nextId = 1;

        window.__floorRunCallback = function (id, value) {
            const callback = callbacks.get(id);
            if (callback)
                callback(value);
        };
        window.__floorDispatch = function (eventData, ids) {
            for (const id of ids) {
                const handler = listeners.get(id);
                if (handler) {
                    eventData.id = id;
                    handler(eventData);
                }
            }
        };

        function encode(payload) {
            if (payload instanceof ArrayBuffer || ArrayBuffer.isView(payload))
                return { body: payload, type: "application/octet-stream" };
            return { body: JSON.stringify(payload === undefined ? {} : payload), type: "application/json" };
        }

        async function overScheme(key, payload) {
            const request = encode(payload);
            const response = await fetch("ipc://localhost/" + encodeURIComponent(key), {
                method: "POST",
                body: request.body,
                headers: {
                    "Content-Type": request.type,
                    "Shell-Callback": String(nextId++),
                    "Shell-Error": String(nextId++),
                    "Shell-Invoke-Key": "floor",
                },
            });
            const type = (response.headers.get("content-type") || "").split(",")[0];
            const value = type === "application/json" ? await response.json()
                : type === "text/plain" ? await response.text()
                : await response.arrayBuffer();
            if (response.headers.get("Shell-Response") !== "ok")
                throw value;
            return value;
        }

        function overChannel(key, payload) {
            return new Promise((resolve, reject) => {
                const callback = nextId++;
                const error = nextId++;
                const settle = (finish) => (value) => {
                    callbacks.delete(callback);
                    callbacks.delete(error);
                    finish(value);
                };
                callbacks.set(callback, settle(resolve));
                callbacks.set(error, settle(reject));
                window.webkit.messageHandlers.ipc.postMessage(JSON.stringify({
                    cmd: key,
                    callback: callback,
                    error: error,
                    payload: payload === undefined ? {} : payload,
                    options: {},
                    __SHELL_INVOKE_KEY__: "floor",
                }));
            });
        }

        const invoke = path === "channel" ? overChannel : overScheme;
        return {
            invoke: invoke,
            listen: async (event, handler) => {
                const id = await invoke("plugin:event|listen", { event: event, target: k_any, handler: 0 });
                listeners.set(id, handler);
                return id;
            },
            emit: (event, payload) => invoke("plugin:event|emit", { event: event, payload: payload }),
        };
    }

    // side: "shell" or "floor"; path: "scheme" or "channel" (the floor's choice; the shell's bridge
    // makes its own, falling back to the channel when the scheme is blocked).
    window.benchTransport = function (side, path) {
        return side === "shell" ? shellTransport() : floorTransport(path);
    };
})();
