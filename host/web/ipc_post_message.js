// window.ipc.postMessage: hands a message text to the shell's "ipc" message channel. The channel
// is reachable only from the shell's own script world, where the top frame's relay
// (ipc_channel_relay.js) forwards what is posted here as an event on this document; frames of
// other origins cannot reach this document, so they cannot speak for the page.
(function () {
    'use strict';

    const dispatch = EventTarget.prototype.dispatchEvent;
    const MessageEvent = CustomEvent;
    const page = document;
    Object.defineProperty(window, 'ipc', {
        value: Object.freeze({
            postMessage: function (x) {
                dispatch.call(page, new MessageEvent('__SHELL_IPC_MESSAGE__', { detail: String(x) }));
            },
        }),
    });
})();
