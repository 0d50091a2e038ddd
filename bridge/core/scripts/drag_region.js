// Drag regions: a primary-button press inside an element marked data-shell-drag-region moves the
// window (one click) or toggles its maximized state (double click), unless it lands on something
// clickable that is not itself marked.
(function () {
    'use strict';

    const attribute = 'data-shell-drag-region';
    const clickableTags = new Set(['A', 'BUTTON', 'INPUT', 'SELECT', 'TEXTAREA', 'LABEL', 'SUMMARY']);
    const clickableRoles = new Set(['button', 'link', 'menuitem', 'tab', 'checkbox', 'radio', 'switch', 'option']);

    function isClickable(element) {
        if (clickableTags.has(element.tagName)) {
            return true;
        }
        const editable = element.getAttribute('contenteditable');
        if (editable !== null && editable !== 'false') {
            return true;
        }
        const tabindex = element.getAttribute('tabindex');
        if (tabindex !== null && tabindex !== '-1') {
            return true;
        }
        const role = element.getAttribute('role');
        return role !== null && clickableRoles.has(role);
    }

    // Walks from the target upwards; the first element that decides, decides.
    function startsDrag(event) {
        for (const node of event.composedPath()) {
            if (!(node instanceof Element)) {
                continue;
            }
            const value = node.getAttribute(attribute);
            if (value === null) {
                if (isClickable(node)) {
                    return false;
                }
                continue;
            }
            if (value === 'false') {
                return false;
            }
            if (value === 'deep') {
                return true;
            }
            if (value === '' || value === 'true') {
                return node === event.target;
            }
        }
        return false;
    }

    document.addEventListener('mousedown', function (event) {
        if (event.button !== 0 || (event.detail !== 1 && event.detail !== 2) || !startsDrag(event)) {
            return;
        }
        event.preventDefault();
        event.stopImmediatePropagation();
        const command = event.detail === 2 ? 'plugin:window|internal_toggle_maximize' : 'plugin:window|start_dragging';
        window.__SHELL_INTERNALS__.invoke(command);
    });
})();
