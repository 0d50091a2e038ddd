// The page half of unlisten: forgets a listener of the page's registry and its callback.
Object.defineProperty(window, '__SHELL_EVENT_PLUGIN_INTERNALS__', {
    value: {
        unregisterListener: function (event, eventId) {
            const registry = window['__internal_unstable_listeners_object_id__'];
            const listeners = registry && registry[event];
            if (!listeners) {
                return;
            }
            const listener = listeners[eventId];
            if (listener) {
                window.__SHELL_INTERNALS__.unregisterCallback(listener.handlerId);
                delete listeners[eventId];
            }
        }
    }
});
