#pragma once

#include "context/support/glib_ptr.hpp"
#include "host/window/theme_portal.hpp"

#include <gio/gio.h>

#include <condition_variable>
#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

namespace corvane::testing {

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
        m_client = context::GObjectPtr<GDBusConnection>::adopt(
            g_dbus_connection_new_for_address_sync(g_test_dbus_get_bus_address(m_bus),
                static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT
                    | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                nullptr, nullptr, nullptr));
        ASSERT_TRUE(m_client);
    }

    void TearDown() override
    {
        if (m_server.joinable()) {
            g_main_loop_quit(m_server_loop);
            m_server.join();
        }
        m_client.reset();
        g_test_dbus_down(m_bus);
        g_object_unref(m_bus);
    }

    // Starts the portal and returns once it owns its bus name. A held portal answers no Read
    // until release_answers().
    void start_portal(guint32 color_scheme, bool held = false)
    {
        m_color_scheme = color_scheme;
        m_held = held;
        std::promise<void> owned;
        auto ready = owned.get_future();
        m_server_context = g_main_context_new();
        m_server_loop = g_main_loop_new(m_server_context, FALSE);
        m_server = std::thread([this, &owned] { serve(owned); });
        ready.wait();
    }

    // Waits until a Read has reached the held portal.
    void wait_for_held_read()
    {
        std::unique_lock lock(m_held_mutex);
        m_held_changed.wait(lock, [this] { return !m_held_reads.empty(); });
    }

    // Answers, on the portal's thread, every Read held so far.
    void release_answers()
    {
        g_main_context_invoke(
            m_server_context,
            [](gpointer data) {
                auto* self = static_cast<PortalBus*>(data);
                std::lock_guard lock(self->m_held_mutex);
                self->m_held = false;
                for (GDBusMethodInvocation* invocation : self->m_held_reads)
                    self->answer(invocation);
                self->m_held_reads.clear();
                return G_SOURCE_REMOVE;
            },
            this);
    }

private:
    void answer(GDBusMethodInvocation* invocation) const
    {
        g_dbus_method_invocation_return_value(
            invocation, g_variant_new("(v)", g_variant_new_variant(g_variant_new_uint32(m_color_scheme))));
    }

    void serve(std::promise<void>& owned)
    {
        g_main_context_push_thread_default(m_server_context);
        auto connection = context::GObjectPtr<GDBusConnection>::adopt(
            g_dbus_connection_new_for_address_sync(g_test_dbus_get_bus_address(m_bus),
                static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT
                    | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                nullptr, nullptr, nullptr));
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(k_settings_xml, nullptr);
        static const GDBusInterfaceVTable vtable { [](GDBusConnection*, const gchar*, const gchar*,
                                                       const gchar*, const gchar*, GVariant*,
                                                       GDBusMethodInvocation* invocation, gpointer data) {
                                                      auto* self = static_cast<PortalBus*>(data);
                                                      std::lock_guard lock(self->m_held_mutex);
                                                      if (!self->m_held) {
                                                          self->answer(invocation);
                                                          return;
                                                      }
                                                      self->m_held_reads.push_back(invocation);
                                                      self->m_held_changed.notify_all();
                                                  },
            nullptr, nullptr, {} };
        g_dbus_connection_register_object(connection.get(), host::theme_portal::k_object_path,
            node->interfaces[0], &vtable, this, nullptr, nullptr);
        context::GVariantPtr reply(g_dbus_connection_call_sync(connection.get(), "org.freedesktop.DBus",
            "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
            g_variant_new("(su)", host::theme_portal::k_bus_name, 0u), nullptr, G_DBUS_CALL_FLAGS_NONE, -1,
            nullptr, nullptr));
        owned.set_value();
        g_main_loop_run(m_server_loop);
        g_dbus_node_info_unref(node);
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
    std::mutex m_held_mutex;
    std::condition_variable m_held_changed;
    bool m_held = false;
    std::vector<GDBusMethodInvocation*> m_held_reads;
};

} // namespace corvane::testing
