#include "host/web/automation.hpp"

#include "host/loop/c_boundary.hpp"

#include <webkit2/webkit2.h>

#include <cstdlib>
#include <cstring>

namespace corvane::host::automation {

bool requested(const char* environment_value)
{
    // getenv gives null for an unset variable, which strcmp must not receive. "TRUE" and "1" count
    // as off.
    return environment_value && std::strcmp(environment_value, "true") == 0;
}

bool requested_by_environment()
{
    return requested(std::getenv(k_environment_variable));
}

namespace {

constexpr const char* k_info_key = "corvane-automation-info";

WebKitWebView* on_create_web_view(WebKitAutomationSession*, gpointer webview)
{
    return WEBKIT_WEB_VIEW(webview);
}

void on_automation_started(WebKitWebContext* web_context, WebKitAutomationSession* session, gpointer webview)
{
    // A session that asks to accept insecure certificates (WebDriver's "acceptInsecureCerts") has
    // WebKit ignore TLS errors for the whole context by now. The shell lets no load past a
    // certificate fault, driven or not: the policy goes back to failing the load.
    if (WebKitWebsiteDataManager* data = webkit_web_context_get_website_data_manager(web_context))
        webkit_website_data_manager_set_tls_errors_policy(data, WEBKIT_TLS_ERRORS_POLICY_FAIL);
    const auto* identity
        = static_cast<const ApplicationInfo*>(g_object_get_data(G_OBJECT(webview), k_info_key));
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, identity->name.c_str());
    webkit_application_info_set_version(info, identity->major, identity->minor, identity->micro);
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    g_signal_connect_object(
        session, "create-web-view", G_CALLBACK(guarded<on_create_web_view>), webview, GConnectFlags {});
}

} // namespace

void serve_sessions(WebKitWebContext* web_context, WebKitWebView* webview, ApplicationInfo info)
{
    // The web view owns this copy and deletes it when it is finalised or the key is set again.
    g_object_set_data_full(G_OBJECT(webview), k_info_key, new ApplicationInfo(std::move(info)),
        [](gpointer data) { delete static_cast<ApplicationInfo*>(data); });
    // Tied to the web view: a session started after it is gone gets no answer from a dead view.
    g_signal_connect_object(web_context, "automation-started", G_CALLBACK(guarded<on_automation_started>),
        webview, GConnectFlags {});
}

} // namespace corvane::host::automation
