// Slot of the page-side event dispatch function (window.__internal_unstable_listeners_function_id__),
// the last part of the core bundle. The event system provides its text.
