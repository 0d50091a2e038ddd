// The "brownfield" pattern: invoke messages go straight to the shell.
(function () {
    'use strict';

    const internals = window.__SHELL_INTERNALS__;
    Object.defineProperty(internals, 'ipc', {
        value: Object.freeze(function (message) {
            internals.postMessage(message);
        }),
    });
})();
