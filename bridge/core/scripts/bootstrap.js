// Marks the page as hosted by the shell and creates the bridge object the later scripts fill in.
Object.defineProperty(window, 'isShell', { value: true });
if (!Object.prototype.hasOwnProperty.call(window, '__SHELL_INTERNALS__')) {
    Object.defineProperty(window, '__SHELL_INTERNALS__', { value: { plugins: {} } });
}
