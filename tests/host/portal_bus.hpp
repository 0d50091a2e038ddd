#pragma once

#include "context/support/glib_ptr.hpp"
#include "tests/support/settings_portal.hpp"

#include <gio/gio.h>

#include <gtest/gtest.h>

namespace corvane::testing {

// A private session bus with, on request, a settings portal answering one colour scheme.
class PortalBus : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_bus = g_test_dbus_new(G_TEST_DBUS_NONE);
        g_test_dbus_up(m_bus);
        m_client = context::GObjectPtr<GDBusConnection>::adopt(
            g_dbus_connection_new_for_address_sync(g_test_dbus_get_bus_address(m_bus),
                static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT
                    | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                nullptr, nullptr, nullptr));
        ASSERT_TRUE(m_client);
    }

    void TearDown() override
    {
        m_portal.stop();
        m_client.reset();
        g_test_dbus_down(m_bus);
        g_object_unref(m_bus);
    }

    // Starts the portal and returns once it owns its bus name. A held portal answers no Read
    // until release_answers().
    void start_portal(guint32 color_scheme, bool held = false)
    {
        m_portal.start(g_test_dbus_get_bus_address(m_bus), color_scheme, held);
    }
    void wait_for_held_read() { m_portal.wait_for_held_read(); }
    void release_answers() { m_portal.release_answers(); }

    GTestDBus* m_bus = nullptr;
    context::GObjectPtr<GDBusConnection> m_client;

private:
    SettingsPortal m_portal;
};

} // namespace corvane::testing
