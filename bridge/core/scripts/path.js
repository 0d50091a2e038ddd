// Separator and list delimiter of paths on this platform.
Object.defineProperty(window.__SHELL_INTERNALS__.plugins, 'path', {
    value: { sep: '/', delimiter: ':' },
});
