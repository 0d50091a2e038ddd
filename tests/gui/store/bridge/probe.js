// Watches what the bridge scripts do in a store page, so the bridge tests can see the transports'
// traffic: every ipc-scheme fetch, what it sent and its response, every message-channel message,
// and what goes to the console. The bridge looks fetch and console up when it uses them, so
// wrapping them here (after the bridge scripts ran) sees its traffic without changing it.
(function () {
    "use strict";

    const realFetch = window.fetch;
    const probe = { exchanges: [], channelMessages: [], errors: [], warnings: [] };

    // What a request carried: its content type, and its body as bytes or text.
    function sent(init) {
        const request = { contentType: new Headers(init && init.headers).get("Content-Type") };
        const body = init && init.body;
        if (body instanceof ArrayBuffer || ArrayBuffer.isView(body)) {
            const view = body instanceof ArrayBuffer ? new Uint8Array(body)
                : new Uint8Array(body.buffer, body.byteOffset, body.byteLength);
            request.bytes = Array.from(view);
        } else {
            request.text = body === undefined ? null : String(body);
        }
        return request;
    }

    window.fetch = function (input, init) {
        const promise = realFetch.apply(this, arguments);
        if (String(input).startsWith("ipc:")) {
            const exchange = { url: String(input), request: sent(init) };
            probe.exchanges.push(exchange);
            promise.then(function (response) {
                exchange.status = response.status;
                exchange.shellResponse = response.headers.get("Shell-Response");
                exchange.contentType = response.headers.get("Content-Type");
            }, function (error) {
                exchange.failed = String(error);
            });
        }
        return promise;
    };

    // window.ipc.postMessage hands each channel message to the shell's relay as this event on the
    // document, which page listeners see too.
    document.addEventListener("__SHELL_IPC_MESSAGE__", function (event) {
        probe.channelMessages.push(String(event.detail));
    });

    for (const level of ["error", "warn"]) {
        const real = console[level];
        const log = level === "error" ? probe.errors : probe.warnings;
        console[level] = function () {
            log.push(Array.prototype.map.call(arguments, String).join(" "));
            return real.apply(this, arguments);
        };
    }

    // The outcome of a promise as data: { resolved: value } or { rejected: reason }.
    probe.settle = function (promise) {
        return promise.then(function (value) {
            return { resolved: value };
        }, function (reason) {
            return { rejected: reason };
        });
    };

    // Whether `promise` is still pending once everything queued before this call has run.
    probe.isPending = function (promise) {
        const marker = {};
        return Promise.race([promise.then(() => "settled", () => "settled"), Promise.resolve(marker)])
            .then((first) => first === marker);
    };

    // A POST to the ipc scheme with exactly these headers, past the bridge script.
    probe.post = function (command, headers, body, method) {
        return realFetch("ipc://localhost/" + encodeURIComponent(command), {
            method: method || "POST",
            headers: headers,
            body: body,
        }).then(function (response) {
            return response.text().then(function (text) {
                return {
                    status: response.status,
                    contentType: response.headers.get("Content-Type"),
                    shellResponse: response.headers.get("Shell-Response"),
                    body: text,
                };
            });
        }, function (error) {
            return { failed: String(error) };
        });
    };

    // Whether a property is defined by value only: not writable, enumerable or configurable.
    probe.sealed = function (object, name) {
        const descriptor = Object.getOwnPropertyDescriptor(object, name);
        return descriptor !== undefined && "value" in descriptor && !descriptor.writable && !descriptor.enumerable
            && !descriptor.configurable;
    };

    window.bridgeProbe = probe;
})();
