#include "host/policies/store_notifications.hpp"

#include "context/support/url.hpp"
#include "host/loop/c_boundary.hpp"
#include "host/policies/shared_handler.hpp"

#include <memory>
#include <optional>

namespace corvane::host {

namespace {

// The origin of `address`; none when it does not parse or has no origin of its own (data:,
// about:blank), which then matches no page.
std::optional<std::string> page_origin(const char* address)
{
    if (!address)
        return std::nullopt;
    auto url = context::parse_url(address);
    if (!url || url->origin() == "null")
        return std::nullopt;
    return url->origin();
}

void on_initialize_permissions(WebKitWebContext* web_context, gpointer data)
{
    const auto& store = connected_state<std::string>(data);
    WebKitSecurityOrigin* origin = webkit_security_origin_new_for_uri(store.c_str());
    GList* allowed = g_list_prepend(nullptr, origin);
    webkit_web_context_initialize_notification_permissions(web_context, allowed, nullptr);
    g_list_free(allowed);
    webkit_security_origin_unref(origin);
}

gboolean on_permission_request(WebKitWebView* widget, WebKitPermissionRequest* request, gpointer data)
{
    if (!WEBKIT_IS_NOTIFICATION_PERMISSION_REQUEST(request))
        return FALSE; // WebKit's own answer
    // Asked even where the initial permissions granted it; the request does not name its origin,
    // so the page the view shows answers for it.
    const auto& store = connected_state<std::optional<std::string>>(data);
    if (store && page_origin(webkit_web_view_get_uri(widget)) == store)
        webkit_permission_request_allow(request);
    else
        webkit_permission_request_deny(request);
    return TRUE;
}

void on_clicked(WebKitNotification*, gpointer widget)
{
    GtkWidget* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(widget));
    if (GTK_IS_WINDOW(toplevel))
        gtk_window_present(GTK_WINDOW(toplevel));
}

gboolean on_show_notification(WebKitWebView* widget, WebKitNotification* notification, gpointer)
{
    // The connection goes with whichever of the two goes first.
    g_signal_connect_object(
        notification, "clicked", G_CALLBACK(guarded<on_clicked>), widget, GConnectFlags {});
    return FALSE; // WebKit shows it
}

} // namespace

void allow_store_notifications(WebKitWebContext* web_context, const std::string& store_address)
{
    if (!page_origin(store_address.c_str()))
        return; // an address without an origin of its own never notifies
    connect_sharing(web_context, "initialize-notification-permissions", guarded<on_initialize_permissions>,
        std::make_shared<std::string>(store_address));
}

void connect_store_notifications(WebKitWebView* widget, const std::string& store_address)
{
    connect_sharing(widget, "permission-request", guarded<on_permission_request>,
        std::make_shared<std::optional<std::string>>(page_origin(store_address.c_str())));
    g_signal_connect(widget, "show-notification", G_CALLBACK(guarded<on_show_notification>), nullptr);
}

} // namespace corvane::host
