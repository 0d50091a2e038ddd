#include "app/desktop_theme_listener.hpp"

#include "app/fatal.hpp"
#include "context/support/glib_ptr.hpp"

#include <gio/gio.h>
#include <gtk/gtk.h>

#include <thread>

namespace corvane::app {

namespace {

struct ThemeRequest {
    bool dark;
    host::LoopProxy loop;
};

gboolean apply_theme_on_ui_thread(gpointer data)
{
    auto* request = static_cast<ThemeRequest*>(data);
    if (GtkSettings* settings = gtk_settings_get_default())
        g_object_set(settings, "gtk-application-prefer-dark-theme", request->dark ? TRUE : FALSE, nullptr);
    request->loop.post(host::WindowEvent { host::k_no_window,
        host::ThemeChanged { request->dark ? host::Theme::Dark : host::Theme::Light } });
    return G_SOURCE_REMOVE;
}

void on_setting_changed(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters,
    gpointer user_data)
{
    if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ssv)")))
        return;
    const gchar* name_space = nullptr;
    const gchar* key = nullptr;
    GVariant* raw_value = nullptr;
    g_variant_get(parameters, "(&s&sv)", &name_space, &key, &raw_value);
    GVariantPtr value(raw_value);
    if (g_strcmp0(name_space, "org.freedesktop.appearance") != 0 || g_strcmp0(key, "color-scheme") != 0)
        return;
    bool dark = g_variant_is_of_type(value.get(), G_VARIANT_TYPE_UINT32) && g_variant_get_uint32(value.get()) == 1;
    auto* loop = static_cast<host::LoopProxy*>(user_data);
    g_main_context_invoke_full(nullptr, G_PRIORITY_DEFAULT, apply_theme_on_ui_thread, new ThemeRequest { dark, *loop },
        [](gpointer data) { delete static_cast<ThemeRequest*>(data); });
}

void listen(host::LoopProxy loop)
{
    name_current_thread("desktop theme");
    // No session bus: nothing is listened to and nothing is reported.
    GCharPtr address(g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
    if (!address)
        return;
    auto connection = GObjectPtr<GDBusConnection>::adopt(g_dbus_connection_new_for_address_sync(address.get(),
        static_cast<GDBusConnectionFlags>(
            G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr));
    if (!connection)
        return;
    GMainContext* context = g_main_context_new();
    g_main_context_push_thread_default(context);
    // Subscribed from this thread, so the signal is dispatched here, off the UI thread.
    g_dbus_connection_signal_subscribe(connection.get(), "org.freedesktop.portal.Desktop",
        "org.freedesktop.portal.Settings", "SettingChanged", "/org/freedesktop/portal/desktop", nullptr,
        G_DBUS_SIGNAL_FLAGS_NONE, on_setting_changed, new host::LoopProxy(std::move(loop)),
        [](gpointer data) { delete static_cast<host::LoopProxy*>(data); });
    GMainLoop* main_loop = g_main_loop_new(context, FALSE);
    g_main_loop_run(main_loop);  // runs for the life of the process
}

}  // namespace

void start_desktop_theme_listener(host::LoopProxy loop)
{
    // The bus connection is made on the listener's own thread, so start-up never waits for it.
    std::thread(listen, std::move(loop)).detach();
}

}  // namespace corvane::app
