/*
 * Builds a GNotification from the given description and sends it through the process's default
 * GApplication. A click travels as an action name plus a string target, and when it is activated
 * GLib runs the matching action in the application's map, here on_open_uri. That action is
 * therefore added before anything is sent.
 */
#include "host/desktop/desktop_notification.hpp"

#include "context/support/glib_ptr.hpp"
#include "host/loop/c_boundary.hpp"
#include "host/policies/desktop_handler.hpp"

#include <gio/gio.h>

namespace corvane::host {

namespace {

void on_open_uri(GSimpleAction*, GVariant* parameter, gpointer)
{
    // g_variant_get_string needs a string variant, so a missing or differently typed parameter is
    // ignored.
    if (parameter && g_variant_is_of_type(parameter, G_VARIANT_TYPE_STRING))
        open_with_desktop_handler(gdk_display_get_default(), g_variant_get_string(parameter, nullptr));
}

// The application's actions that notifications' clicks use, added once.
void add_click_actions(GApplication* application)
{
    // Adding an action under an existing name would replace it, so later notifications stop here.
    if (g_action_map_lookup_action(G_ACTION_MAP(application), k_open_uri_action))
        return;
    auto action = context::GObjectPtr<GSimpleAction>::adopt(
        g_simple_action_new(k_open_uri_action, G_VARIANT_TYPE_STRING));
    g_signal_connect(action.get(), "activate", G_CALLBACK(guarded<on_open_uri>), nullptr);
    // The map takes its own reference; the local one can go at scope end.
    g_action_map_add_action(G_ACTION_MAP(application), G_ACTION(action.get()));
}

std::string detailed_action(const NotificationClick& click)
{
    // The map holds the bare name, but notifications need the application's prefix: "open-uri"
    // becomes "app.open-uri".
    return std::string("app.") + click.action;
}

} // namespace

void send_desktop_notification(const DesktopNotification& notification)
{
    GApplication* application = g_application_get_default();
    // A remote instance counts as registered, yet GLib refuses to send from it, hence the separate
    // test.
    if (!application || !g_application_get_application_id(application)
        || !g_application_get_is_registered(application) || g_application_get_is_remote(application))
        return;
    add_click_actions(application);

    auto sent = context::GObjectPtr<GNotification>::adopt(g_notification_new(notification.title.c_str()));
    if (!notification.body.empty())
        g_notification_set_body(sent.get(), notification.body.c_str());
    if (notification.click) {
        g_notification_set_default_action_and_target(sent.get(), detailed_action(*notification.click).c_str(),
            "s", notification.click->target.c_str());
    }
    for (const auto& button : notification.buttons) {
        g_notification_add_button_with_target(sent.get(), button.label.c_str(),
            detailed_action(button.click).c_str(), "s", button.click.target.c_str());
    }
    g_application_send_notification(application, notification.id.c_str(), sent.get());
}

} // namespace corvane::host
