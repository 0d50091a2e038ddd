// Reports what the page sees to the test store (POST /report), so whole-program tests can check
// what the shell loaded without reaching into it. Every page of the store includes this file;
// pages of other topics may call corvaneReport(kind, extra) for their own observations.
(function () {
    "use strict";

    function snapshot() {
        return {
            href: location.href,
            origin: location.origin,
            path: location.pathname,
            search: location.search,
            title: document.title,
            cookie: document.cookie,
            historyLength: history.length,
            ipc: typeof window.ipc,
            isShell: typeof window.isShell === "undefined" ? null : window.isShell,
            internals: typeof window.__SHELL_INTERNALS__,
            userAgent: navigator.userAgent,
            readyState: document.readyState,
        };
    }

    function send(report) {
        const body = JSON.stringify(report);
        // text/plain keeps a cross-origin report a simple request (no preflight).
        return fetch(location.origin + "/report", {
            method: "POST",
            body: body,
            keepalive: true,
            headers: { "Content-Type": "text/plain" },
        }).catch(function () {
            // The store may already be gone while a test tears down.
        });
    }

    window.corvaneReport = function (kind, extra) {
        return send(Object.assign(snapshot(), extra || {}, { kind: kind }));
    };

    // pageshow also fires when the page comes back from the page cache (history back/forward).
    window.addEventListener("pageshow", function (event) {
        window.corvaneReport("load", { restored: event.persisted });
    });
})();
