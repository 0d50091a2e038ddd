// Sends invoke messages to the shell: over the ipc custom scheme first, over the ipc message
// channel for the rest of the page's life once a custom-scheme request could not be sent. A payload
// that cannot be serialised, and an answer that cannot be read, fail that one call.
(function () {
    'use strict';

    const invokeKey = __TEMPLATE_invoke_key__;
    const osName = __TEMPLATE_os_name__;
    const internals = window.__SHELL_INTERNALS__;

    let customProtocolIpcFailed = false;

    // JSON.stringify replacer: Maps become plain objects, byte containers arrays of numbers, and
    // objects that know how to serialise themselves for the shell are asked to.
    function replacer(key, value) {
        if (value instanceof Map) {
            return Object.fromEntries(value.entries());
        }
        if (value instanceof Uint8Array) {
            return Array.from(value);
        }
        if (value instanceof ArrayBuffer) {
            return Array.from(new Uint8Array(value));
        }
        if (value !== null && typeof value === 'object' && '__SHELL_TO_IPC_KEY__' in value) {
            return value.__SHELL_TO_IPC_KEY__();
        }
        return value;
    }

    function isBinary(payload) {
        return payload instanceof ArrayBuffer || ArrayBuffer.isView(payload) || Array.isArray(payload);
    }

    // An empty plain object, what every command without arguments sends: the replacer would change
    // nothing in it, so its text is known without serialising.
    function isEmptyPlainObject(payload) {
        if (payload === null || typeof payload !== 'object') {
            return false;
        }
        const prototype = Object.getPrototypeOf(payload);
        if (prototype !== Object.prototype && prototype !== null) {
            return false;
        }
        for (const key in payload) {
            return false;
        }
        return !('toJSON' in payload) && !('__SHELL_TO_IPC_KEY__' in payload);
    }

    function serialize(payload) {
        if (isEmptyPlainObject(payload)) {
            return { body: '{}', contentType: 'application/json' };
        }
        if (isBinary(payload)) {
            // fetch sends buffers and views as they are; a plain array would become "1,2,3".
            const body = Array.isArray(payload) ? Uint8Array.from(payload) : payload;
            return { body: body, contentType: 'application/octet-stream' };
        }
        return { body: JSON.stringify(payload, replacer), contentType: 'application/json' };
    }

    function readBody(response) {
        const header = response.headers.get('content-type') || '';
        const comma = header.indexOf(',');
        switch (comma < 0 ? header : header.slice(0, comma)) {
        case 'application/json':
            return response.json();
        case 'text/plain':
            return response.text();
        default:
            return response.arrayBuffer();
        }
    }

    const invokeKeyJson = JSON.stringify(invokeKey);

    // The channel message of a command without arguments or options, the text the general path
    // below writes for it, put together without serialising (and calling the replacer on) the
    // whole message.
    function plainChannelText(message) {
        return '{"cmd":' + JSON.stringify(message.cmd) + ',"callback":' + message.callback + ',"error":'
            + message.error + ',"options":{"customProtocolIpcBlocked":' + customProtocolIpcFailed
            + '},"payload":{},"__SHELL_INVOKE_KEY__":' + invokeKeyJson + '}';
    }

    function sendOverChannel(message) {
        if (message.options === undefined && typeof message.cmd === 'string' && Number.isFinite(message.callback)
            && Number.isFinite(message.error) && isEmptyPlainObject(message.payload)) {
            window.ipc.postMessage(plainChannelText(message));
            return;
        }
        const options = Object.assign({}, message.options, { customProtocolIpcBlocked: customProtocolIpcFailed });
        let text;
        try {
            text = JSON.stringify({
                cmd: message.cmd,
                callback: message.callback,
                error: message.error,
                options: options,
                payload: message.payload,
                __SHELL_INVOKE_KEY__: invokeKey,
            }, replacer);
        } catch (error) {
            // A payload that cannot be serialised fails its own call, nothing else.
            internals.runCallback(message.error, error);
            return;
        }
        window.ipc.postMessage(text);
    }

    // The request's headers: a plain object unless the caller gave headers of its own, in any of
    // the forms fetch takes (a Headers object, pairs, a record).
    function schemeHeaders(message, contentType) {
        const own = {
            'Content-Type': contentType,
            'Shell-Callback': String(message.callback),
            'Shell-Error': String(message.error),
            'Shell-Invoke-Key': invokeKey,
        };
        const given = message.options && message.options.headers;
        if (!given) {
            return own;
        }
        const headers = new Headers(given);
        for (const name in own) {
            headers.set(name, own[name]);
        }
        return headers;
    }

    // A page sends most of its commands to a handful of keys: their addresses are worked out once.
    const addresses = new Map();
    const k_remembered_addresses = 64;

    function address(cmd) {
        let found = addresses.get(cmd);
        if (found === undefined) {
            if (addresses.size === k_remembered_addresses) {
                addresses.clear();
            }
            found = internals.convertFileSrc(cmd, 'ipc');
            addresses.set(cmd, found);
        }
        return found;
    }

    // One async function, not a chain of handlers: fewer functions on the path every command takes
    // for the engine to compile.
    async function sendOverScheme(message) {
        let serialized;
        try {
            serialized = serialize(message.payload);
        } catch (error) {
            // A payload that cannot be serialised (a BigInt, a cycle, a throwing conversion) fails
            // its own call; the transport works, so it stays.
            internals.runCallback(message.error, error);
            return;
        }
        let response;
        try {
            response = await fetch(address(message.cmd), {
                method: 'POST',
                body: serialized.body,
                headers: schemeHeaders(message, serialized.contentType),
            });
        } catch (error) {
            // The request was not sent (a page policy that forbids the scheme, say): the shell has
            // not run the command, so the message channel may carry it instead.
            console.warn('IPC custom protocol failed on ' + osName
                + ', the message channel (postMessage) is used from now on. Error:', error);
            customProtocolIpcFailed = true;
            sendOverChannel(message);
            return;
        }
        const id = response.headers.get('Shell-Response') === 'ok' ? message.callback : message.error;
        let body;
        try {
            body = await readBody(response);
        } catch (error) {
            // The shell has run the command and answered: sending it again could run it twice, so
            // the call fails with the reading's error.
            internals.runCallback(message.error, error);
            return;
        }
        // Outside the try: a callback that throws does not fail the call a second time.
        internals.runCallback(id, body);
    }

    Object.defineProperty(internals, 'postMessage', {
        value: function (message) {
            if (customProtocolIpcFailed) {
                sendOverChannel(message);
            } else {
                sendOverScheme(message);
            }
        },
    });
})();
