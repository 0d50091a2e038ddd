#pragma once

namespace corvane::app {

// Where WebKit's inspector servers listen is read from the environment when the first web context
// is made, so this runs before any. In a customer's build no variable may open one: a debugging
// port on the customer's machine would hand the store's pages, cookies included, to whoever
// connects. Only a WebDriver session (`automation_requested`) keeps the address its driver gave in
// WEBKIT_INSPECTOR_SERVER, through which the driver talks to the shell. In the store developers'
// build remote inspection is on: at the address the developer gave (WEBKIT_INSPECTOR_HTTP_SERVER,
// WEBKIT_INSPECTOR_SERVER) or, with neither, at k_default_inspector_address, said once on
// standard error.
void prepare_inspector_environment(bool automation_requested);

inline constexpr const char* k_default_inspector_address = "127.0.0.1:9222";

} // namespace corvane::app
