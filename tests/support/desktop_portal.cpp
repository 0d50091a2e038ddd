/*
 * Acts as a D-Bus client on its own connection: start() must have returned true before emit() is
 * used, since the signals go out over the connection it made. Both calls block until the bus has
 * been dealt with.
 */
#include "tests/support/desktop_portal.hpp"

namespace corvane::testing {

bool FakeDesktopPortal::start(const char* bus_address)
{
    // The message-bus flag makes GDBus send Hello, without which the daemon would refuse
    // RequestName.
    m_connection
        = context::GObjectPtr<GDBusConnection>::adopt(g_dbus_connection_new_for_address_sync(bus_address,
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT
                | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr));
    if (!m_connection)
        return false;
    context::GVariantPtr reply(g_dbus_connection_call_sync(m_connection.get(), "org.freedesktop.DBus",
        "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", "org.freedesktop.portal.Desktop", 4u /* DO_NOT_QUEUE */), G_VARIANT_TYPE("(u)"),
        G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr));
    // Stays 0 when the call fails; a name already owned elsewhere gives 3, so both count as
    // failure.
    guint32 result = 0;
    if (reply)
        g_variant_get(reply.get(), "(u)", &result);
    return result == 1; // primary owner
}

void FakeDesktopPortal::emit(const char* name_space, const char* key, guint32 value)
{
    // No destination name, so the signal is broadcast to whoever subscribed.
    g_dbus_connection_emit_signal(m_connection.get(), nullptr, "/org/freedesktop/portal/desktop",
        "org.freedesktop.portal.Settings", "SettingChanged",
        g_variant_new("(ssv)", name_space, key, g_variant_new_uint32(value)), nullptr);
    g_dbus_connection_flush_sync(m_connection.get(), nullptr, nullptr);
}

} // namespace corvane::testing
