// The page API of the bridge: invoke, the callback table and addresses of the shell's schemes.
(function () {
    'use strict';

    const internals = window.__SHELL_INTERNALS__;
    const osName = __TEMPLATE_os_name__;
    const schemeWord = __TEMPLATE_scheme_word__;
    const callbacks = new Map();

    function define(name, value) {
        Object.defineProperty(internals, name, { value: value });
    }

    // Custom schemes are reached directly ("asset://localhost/..."), except on the platforms whose
    // web views only load them through http(s) and a "<scheme>.localhost" host.
    function convertFileSrc(filePath, protocol = 'asset') {
        const path = encodeURIComponent(filePath);
        if (osName === 'windows' || osName === 'android') {
            return schemeWord + '://' + protocol + '.localhost/' + path;
        }
        return protocol + '://localhost/' + path;
    }

    // Ids are drawn from the crypto source in batches: one call into it for every 64 ids instead of
    // one for each id, on the path every command takes.
    const ids = new Uint32Array(64);
    let nextIndex = ids.length;

    function randomId() {
        for (;;) {
            if (nextIndex === ids.length) {
                window.crypto.getRandomValues(ids);
                nextIndex = 0;
            }
            const id = ids[nextIndex++];
            if (!callbacks.has(id)) {
                return id;
            }
        }
    }

    function unregisterCallback(id) {
        callbacks.delete(id);
    }

    function transformCallback(callback, once = false) {
        const id = randomId();
        callbacks.set(id, function (data) {
            if (once) {
                unregisterCallback(id);
            }
            return callback && callback(data);
        });
        return id;
    }

    function runCallback(id, data) {
        const callback = callbacks.get(id);
        if (callback) {
            callback(data);
        } else {
            console.warn('[shell] No callback is registered under the id ' + id + '. This can happen when the page'
                + ' was reloaded while the shell was still running an asynchronous command.');
        }
    }

    const waiting = [];
    let poll = null;

    // Sends what waited for the IPC function, in order, once it exists.
    function flushWhenReady() {
        if (!internals.ipc) {
            return;
        }
        clearInterval(poll);
        poll = null;
        for (const message of waiting.splice(0)) {
            internals.ipc(message);
        }
    }

    // The two once-callbacks of an invoke, registered as transformCallback would register them,
    // without a wrapper around each: whichever runs first unregisters both, then settles.
    function invoke(cmd, payload = {}, options) {
        return new Promise(function (resolve, reject) {
            const callback = randomId();
            callbacks.set(callback, function (result) {
                callbacks.delete(callback);
                resolve(result);
                callbacks.delete(error);
            });
            const error = randomId();
            callbacks.set(error, function (failure) {
                callbacks.delete(error);
                reject(failure);
                callbacks.delete(callback);
            });
            const message = { cmd: cmd, callback: callback, error: error, payload: payload, options: options };
            if (internals.ipc) {
                internals.ipc(message);
                return;
            }
            waiting.push(message);
            if (poll === null) {
                poll = setInterval(flushWhenReady, 50);
            }
        });
    }

    define('convertFileSrc', convertFileSrc);
    define('transformCallback', transformCallback);
    define('unregisterCallback', unregisterCallback);
    define('runCallback', runCallback);
    define('callbacks', callbacks);
    define('invoke', invoke);
})();
