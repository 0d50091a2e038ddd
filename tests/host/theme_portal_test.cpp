/*
 * Checks how the desktop's colour scheme becomes a Theme, first for single GVariants and then read
 * over D-Bus. The PortalBus fixture starts a private bus and a client connection; start_portal
 * adds a thread with its own connection that answers Read with a chosen number. The test thread
 * calls theme_portal::read while that thread runs its loop, and TearDown stops the thread before
 * the bus. A test that does not call start_portal sees a bus without the service.
 */
#include "context/support/glib_ptr.hpp"
#include "host/window/theme_portal.hpp"

#include <gio/gio.h>

#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace corvane::host {
namespace {

TEST(ThemeFromValue, OneIsDarkAnythingElseLight)
{
    // Each value arrives with a floating reference. Sinking it makes it ours, so the smart pointer
    // can free it after the conversion.
    auto theme_of = [](GVariant* value) {
        context::GVariantPtr owned(g_variant_ref_sink(value));
        return theme_portal::theme_from_value(owned.get());
    };
    EXPECT_EQ(theme_of(g_variant_new_uint32(1)), context::Theme::Dark);
    EXPECT_EQ(theme_of(g_variant_new_uint32(0)), context::Theme::Light);
    EXPECT_EQ(theme_of(g_variant_new_uint32(2)), context::Theme::Light);
    // The portal's Read wraps the value in one more variant.
    EXPECT_EQ(theme_of(g_variant_new_variant(g_variant_new_variant(g_variant_new_uint32(1)))),
        context::Theme::Dark);
    // The type counts as well as the content: a string "1" is not the number 1. A wrong type or no
    // value at all gives light.
    EXPECT_EQ(theme_of(g_variant_new_string("1")), context::Theme::Light);
    EXPECT_EQ(theme_portal::theme_from_value(nullptr), context::Theme::Light);
}

// The out argument of type v has to agree with the (v) reply that the handler in serve builds.
constexpr const char* k_settings_xml = R"(<node>
  <interface name="org.freedesktop.portal.Settings">
    <method name="Read">
      <arg type="s" name="namespace" direction="in"/>
      <arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
  </interface>
</node>)";

// A private session bus with, on request, a settings portal answering one colour scheme.
class PortalBus : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_bus = g_test_dbus_new(G_TEST_DBUS_NONE);
        g_test_dbus_up(m_bus);
        // Both flags are needed to talk to a bus by its address: the first authenticates as the
        // client side, the second makes the connection register with the bus and get a unique
        // name.
        m_client = context::GObjectPtr<GDBusConnection>::adopt(
            g_dbus_connection_new_for_address_sync(g_test_dbus_get_bus_address(m_bus),
                static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT
                    | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                nullptr, nullptr, nullptr));
        ASSERT_TRUE(m_client);
    }

    void TearDown() override
    {
        // The portal thread uses the bus and this fixture's fields, so it is stopped and joined
        // before anything else is released. It is not joinable in a test that started no portal.
        if (m_server.joinable()) {
            g_main_loop_quit(m_server_loop);
            m_server.join();
        }
        m_client.reset();
        g_test_dbus_down(m_bus);
        g_object_unref(m_bus);
    }

    // Starts the portal and returns once it owns its bus name.
    void start_portal(guint32 color_scheme)
    {
        // Written before the thread starts and not changed after, so the handler can read it there
        // without a lock.
        m_color_scheme = color_scheme;
        std::promise<void> owned;
        auto ready = owned.get_future();
        // With a context of its own, the portal can answer on its thread while the test thread
        // waits inside theme_portal::read.
        m_server_context = g_main_context_new();
        m_server_loop = g_main_loop_new(m_server_context, FALSE);
        m_server = std::thread([this, &owned] { serve(owned); });
        ready.wait();
    }

private:
    void serve(std::promise<void>& owned)
    {
        // Must come before the object is registered: GDBus delivers method calls in the context
        // that was the thread's default at registration.
        g_main_context_push_thread_default(m_server_context);
        auto connection = context::GObjectPtr<GDBusConnection>::adopt(
            g_dbus_connection_new_for_address_sync(g_test_dbus_get_bus_address(m_bus),
                static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT
                    | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                nullptr, nullptr, nullptr));
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(k_settings_xml, nullptr);
        static const GDBusInterfaceVTable vtable {
            [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant*,
                GDBusMethodInvocation* invocation, gpointer data) {
                const guint32 scheme = static_cast<PortalBus*>(data)->m_color_scheme;
                // The number is wrapped twice: the v of the reply holds a variant, which holds the
                // uint32. That is the nesting theme_from_value has to undo.
                g_dbus_method_invocation_return_value(
                    invocation, g_variant_new("(v)", g_variant_new_variant(g_variant_new_uint32(scheme))));
            },
            nullptr, nullptr, {}
        };
        g_dbus_connection_register_object(connection.get(), theme_portal::k_object_path, node->interfaces[0],
            &vtable, this, nullptr, nullptr);
        // The name is requested after the object is registered, so a caller that finds the name
        // also finds the object.
        context::GVariantPtr reply(
            g_dbus_connection_call_sync(connection.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus",
                "org.freedesktop.DBus", "RequestName", g_variant_new("(su)", theme_portal::k_bus_name, 0u),
                nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr));
        owned.set_value();
        g_main_loop_run(m_server_loop);
        g_dbus_node_info_unref(node);
        // Released while the thread's context is still in place; the context itself goes last.
        connection.reset();
        g_main_context_pop_thread_default(m_server_context);
        g_main_loop_unref(m_server_loop);
        g_main_context_unref(m_server_context);
    }

protected:
    GTestDBus* m_bus = nullptr;
    context::GObjectPtr<GDBusConnection> m_client;

private:
    std::thread m_server;
    GMainContext* m_server_context = nullptr;
    GMainLoop* m_server_loop = nullptr;
    guint32 m_color_scheme = 0;
};

TEST_F(PortalBus, ColourSchemeOneReadsAsDark)
{
    start_portal(1);
    EXPECT_EQ(theme_portal::read(m_client.get()), context::Theme::Dark);
}

TEST_F(PortalBus, ColourSchemeTwoReadsAsLight)
{
    start_portal(2);
    EXPECT_EQ(theme_portal::read(m_client.get()), context::Theme::Light);
}

TEST_F(PortalBus, NoPortalOnTheBusGivesNothing)
{
    // No service directory was added to the bus, so nothing can be started under the portal's
    // name. The result is empty and not Light, so a caller can tell a missing portal from a light
    // one.
    EXPECT_EQ(theme_portal::read(m_client.get()), std::nullopt);
}

} // namespace
} // namespace corvane::host
