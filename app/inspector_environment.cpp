#include "app/inspector_environment.hpp"

#include "context/config/developer_tools.hpp"

#include <glib.h>

namespace corvane::app {

namespace {

// WebKit's inspector server for a browser (HTTP) and for another WebKit (its own protocol).
constexpr const char* k_http_server = "WEBKIT_INSPECTOR_HTTP_SERVER";
constexpr const char* k_remote_server = "WEBKIT_INSPECTOR_SERVER";

} // namespace

void prepare_inspector_environment(bool automation_requested)
{
    if (!context::developer_tools()) {
        g_unsetenv(k_http_server);
        if (!automation_requested)
            g_unsetenv(k_remote_server);
        return;
    }
    if (g_getenv(k_http_server) || g_getenv(k_remote_server))
        return;
    g_setenv(k_http_server, k_default_inspector_address, TRUE);
    g_printerr("Web Inspector of the store's pages: http://%s (Inspect Element in a page's context menu)\n",
        k_default_inspector_address);
}

} // namespace corvane::app
