// The page's event dispatch function. The shell calls it with an event and the ids of the
// listeners it found matching; each id the page still has a listener for gets the event through
// its callback, with `id` set to that listener's id.
Object.defineProperty(window, '__internal_unstable_listeners_function_id__', {
    value: function (eventData, ids) {
        const registry = window['__internal_unstable_listeners_object_id__'];
        const listeners = (registry && registry[eventData.event]) || [];
        for (const id of ids) {
            const listener = listeners[id];
            if (listener) {
                eventData.id = id;
                window.__SHELL_INTERNALS__.runCallback(listener.handlerId, eventData);
            }
        }
    }
});
