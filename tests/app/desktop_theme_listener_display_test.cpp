#include "app/desktop_theme_listener.hpp"
#include "tests/support/desktop_portal.hpp"
#include "tests/support/display/display_test.hpp"

#include <gio/gio.h>
#include <gtk/gtk.h>

#include <chrono>
#include <gtest/gtest.h>
#include <optional>

namespace corvane::app {
namespace {

using corvane::testing::FakeDesktopPortal;

// A session bus of the test's own (GLib's test bus, with no services to activate), this process's
// session bus while it lives: the portal's name is free on it, whatever else runs on the desktop's
// bus. Bringing it up unsets DISPLAY, so GTK is initialised first.
class PrivateSessionBus {
public:
    PrivateSessionBus()
        : m_bus(g_test_dbus_new(G_TEST_DBUS_NONE))
    {
        g_test_dbus_up(m_bus);
    }
    // Stops the daemon and keeps the GTestDBus until exit: taking it down or finalising it waits up
    // to 30 s for the process's session bus connection to go, and GDK's Wayland back-end holds that
    // connection until exit. Each test runs in a process of its own, so nothing comes after it.
    ~PrivateSessionBus()
    {
        g_test_dbus_stop(m_bus);
        s_stopped = m_bus;
    }
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    const char* address() const { return g_test_dbus_get_bus_address(m_bus); }

private:
    GTestDBus* m_bus;
    static inline GTestDBus* s_stopped = nullptr;
};

bool prefers_dark()
{
    gboolean dark = FALSE;
    g_object_get(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", &dark, nullptr);
    return dark;
}

// Emits until the listener (which connects on its own thread) has passed a theme change on.
std::optional<host::ThemeChanged> emit_until_delivered(
    FakeDesktopPortal& portal, host::LoopQueue& queue, const char* name_space, const char* key, guint32 value)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        portal.emit(name_space, key, value);
        for (int i = 0; i < 20; ++i) {
            g_main_context_iteration(nullptr, FALSE);
            if (auto event = queue.pop()) {
                auto* window_event = std::get_if<host::WindowEvent>(&*event);
                if (window_event && window_event->native_id == host::k_no_window)
                    if (auto* theme = std::get_if<host::ThemeChanged>(&window_event->kind))
                        return *theme;
            }
            g_usleep(5000);
        }
    }
    return std::nullopt;
}

class DesktopThemeListener : public corvane::testing::DisplayTest { };

TEST_F(DesktopThemeListener, ColorSchemeChangesReachGtkAndTheLoopAsANoWindowEvent)
{
    PrivateSessionBus bus;
    FakeDesktopPortal portal;
    ASSERT_TRUE(portal.start(bus.address())) << "cannot own the portal's name on the test's own bus";
    auto queue = std::make_shared<host::LoopQueue>();
    start_desktop_theme_listener(host::LoopProxy(queue));

    auto dark = emit_until_delivered(portal, *queue, "org.freedesktop.appearance", "color-scheme", 1);
    ASSERT_TRUE(dark.has_value());
    EXPECT_EQ(dark->theme, context::Theme::Dark);
    EXPECT_TRUE(prefers_dark());

    // Another setting is not a theme change; a colour scheme other than 1 is light.
    portal.emit("org.freedesktop.appearance", "accent-color", 1);
    auto light = emit_until_delivered(portal, *queue, "org.freedesktop.appearance", "color-scheme", 2);
    ASSERT_TRUE(light.has_value());
    EXPECT_EQ(light->theme, context::Theme::Light);
    EXPECT_FALSE(prefers_dark());
}

} // namespace
} // namespace corvane::app
