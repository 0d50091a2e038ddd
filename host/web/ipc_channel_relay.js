// Runs in the shell's own script world, in the top frame only: the "ipc" message channel is
// registered in that world alone, so no page script and no frame can post to it directly. What the
// page's window.ipc.postMessage (ipc_post_message.js) sends as an event on this document goes on.
(function () {
    'use strict';

    const channel = window.webkit.messageHandlers.ipc;
    document.addEventListener('__SHELL_IPC_MESSAGE__', function (event) {
        channel.postMessage(String(event.detail));
    });
})();
