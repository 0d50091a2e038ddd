// What a hostile page does with the bridge, shared by the pages of tests/gui/store/hostile. Loaded
// after /bridge/probe.js, whose fetch wrapper it stacks on.
(function () {
    "use strict";

    const realFetch = window.fetch;
    const hostile = { invokeKeys: [] };
    // Requests to the ipc scheme held back until release(): { headers (a Headers), resume }.
    let holding = null;
    const held = [];

    // Sees the invoke key of every bridge request (every top-level page gets the bridge scripts,
    // whatever its origin) and holds back the ones chosen by holdScheme().
    window.fetch = function (input, init) {
        const headers = new Headers((init && init.headers) || {});
        if (String(input).startsWith("ipc:") && headers.has("Shell-Invoke-Key")) {
            hostile.invokeKeys.push(headers.get("Shell-Invoke-Key"));
        }
        const args = arguments;
        const self = this;
        if (holding !== null && holding(String(input))) {
            return new Promise(function (resolve, reject) {
                // resume() answers a copy of the response, for the page to read as well.
                const resume = () => realFetch.apply(self, args).then(function (response) {
                    const copy = response.clone();
                    resolve(response);
                    return copy;
                }, function (error) {
                    reject(error);
                    throw error;
                });
                held.push({ headers: headers, resume: resume });
            });
        }
        return realFetch.apply(this, arguments);
    };

    // The page's own invoke key, seen on one bridge call.
    hostile.learnKey = async function () {
        await window.bridgeProbe.settle(window.__SHELL_INTERNALS__.invoke("plugin:app|version"));
        return hostile.invokeKeys[hostile.invokeKeys.length - 1];
    };

    // Holds every ipc request whose address passes `matches` until release().
    hostile.holdScheme = function (matches) {
        holding = matches;
    };
    hostile.held = held;
    // Lets the held requests go; answers promises of copies of their responses.
    hostile.release = function () {
        holding = null;
        return held.splice(0).map((request) => request.resume());
    };

    // One invoke message on the message channel with the key given, the callbacks answered in this
    // page. `post` defaults to the page's window.ipc.
    hostile.overChannel = function (cmd, payload, key, headers, post) {
        const internals = window.__SHELL_INTERNALS__;
        return new Promise(function (resolve, reject) {
            const message = {
                cmd: cmd,
                callback: internals.transformCallback(resolve, true),
                error: internals.transformCallback(reject, true),
                options: { headers: headers || {} },
                payload: payload === undefined ? {} : payload,
                __SHELL_INVOKE_KEY__: key,
            };
            (post || ((text) => window.ipc.postMessage(text)))(JSON.stringify(message));
        });
    };

    // A POST to the ipc scheme with exactly these headers and fetch options, past the bridge scripts.
    hostile.post = function (command, headers, init) {
        return realFetch("ipc://localhost/" + encodeURIComponent(command),
            Object.assign({ method: "POST", headers: headers, body: "{}" }, init || {}))
            .then(function (response) {
                return response.text().then(function (text) {
                    return { status: response.status, shellResponse: response.headers.get("Shell-Response"), body: text };
                });
            }, function (error) {
                return { failed: String(error) };
            });
    };

    // Headers of a well-formed bridge request.
    hostile.headers = function (key, extra) {
        return Object.assign({ "Content-Type": "application/json", "Shell-Callback": "1", "Shell-Error": "2",
            "Shell-Invoke-Key": key }, extra || {});
    };

    hostile.sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

    window.hostile = hostile;
})();
