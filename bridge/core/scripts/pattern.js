// The bridge pattern the page runs under, frozen all the way down.
(function () {
    'use strict';

    function deepFreeze(object) {
        for (const name of Object.getOwnPropertyNames(object)) {
            const value = object[name];
            if (value !== null && typeof value === 'object') {
                deepFreeze(value);
            }
        }
        return Object.freeze(object);
    }

    Object.defineProperty(window.__SHELL_INTERNALS__, '__SHELL_PATTERN__', {
        value: deepFreeze(__TEMPLATE_pattern__),
    });
})();
