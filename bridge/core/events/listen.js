// Records one event listener in the page's registry, creating the registry and the event's
// entry when they are missing. The listener's own property stays configurable so that
// unregisterListener can delete it.
(function () {
    const registryName = '__internal_unstable_listeners_object_id__';
    if (!Object.prototype.hasOwnProperty.call(window, registryName)) {
        Object.defineProperty(window, registryName, { value: Object.create(null) });
    }
    const registry = window[registryName];
    const eventName = __TEMPLATE_event__;
    if (!Object.prototype.hasOwnProperty.call(registry, eventName)) {
        Object.defineProperty(registry, eventName, { value: Object.create(null) });
    }
    Object.defineProperty(registry[eventName], __TEMPLATE_id__, {
        value: { target: __TEMPLATE_target__, handlerId: __TEMPLATE_handler__ },
        configurable: true
    });
})();
