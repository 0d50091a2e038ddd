#include "app/desktop_theme_listener.hpp"

#include "app/fatal.hpp"
#include "context/support/glib_ptr.hpp"
#include "host/loop/c_boundary.hpp"
#include "host/loop/ui_tasks.hpp"
#include "host/window/theme_portal.hpp"

#include <gio/gio.h>

#include <thread>

namespace corvane::app {

namespace {

void follow_theme_changes(host::LoopProxy loop);

void on_setting_changed(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
    GVariant* parameters, gpointer user_data)
{
    if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ssv)")))
        return;
    const gchar* name_space = nullptr;
    const gchar* key = nullptr;
    GVariant* raw_value = nullptr;
    g_variant_get(parameters, "(&s&sv)", &name_space, &key, &raw_value);
    context::GVariantPtr value(raw_value);
    if (g_strcmp0(name_space, host::theme_portal::k_namespace) != 0
        || g_strcmp0(key, host::theme_portal::k_key) != 0)
        return;
    const context::Theme theme = host::theme_portal::theme_from_value(value.get());
    try {
        host::ui::run_now_or_soon([theme, loop = *static_cast<const host::LoopProxy*>(user_data)] {
            host::theme_portal::apply(theme);
            loop.post(host::WindowEvent { host::k_no_window, host::ThemeChanged { theme } });
        });
    } catch (...) {
        // Called from GDBus: nothing may unwind into it. A lost theme change is not reported.
    }
}

void listen(host::LoopProxy loop)
{
    name_current_thread("desktop theme");
    try {
        follow_theme_changes(std::move(loop));
    } catch (...) {
        // The listener's thread ends; the theme simply stops following the desktop.
    }
}

void follow_theme_changes(host::LoopProxy loop)
{
    // No session bus: nothing is listened to and nothing is reported.
    context::GCharPtr address(g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
    if (!address)
        return;
    auto connection
        = context::GObjectPtr<GDBusConnection>::adopt(g_dbus_connection_new_for_address_sync(address.get(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT
                | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr));
    if (!connection)
        return;
    GMainContext* main_context = g_main_context_new();
    g_main_context_push_thread_default(main_context);
    // Subscribed from this thread, so the signal is dispatched here, off the UI thread.
    g_dbus_connection_signal_subscribe(connection.get(), host::theme_portal::k_bus_name,
        host::theme_portal::k_interface, "SettingChanged", host::theme_portal::k_object_path, nullptr,
        G_DBUS_SIGNAL_FLAGS_NONE, host::guarded<on_setting_changed>, new host::LoopProxy(std::move(loop)),
        [](gpointer data) { delete static_cast<host::LoopProxy*>(data); });
    GMainLoop* main_loop = g_main_loop_new(main_context, FALSE);
    g_main_loop_run(main_loop); // runs for the life of the process
}

} // namespace

void start_desktop_theme_listener(host::LoopProxy loop)
{
    // The bus connection is made on the listener's own thread, so start-up never waits for it.
    std::thread(listen, std::move(loop)).detach();
}

} // namespace corvane::app
