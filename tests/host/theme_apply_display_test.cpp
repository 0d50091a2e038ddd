#include "host/loop/ui_thread.hpp"
#include "host/window/desktop_theme_query.hpp"
#include "host/window/theme_portal.hpp"
#include "tests/host/portal_bus.hpp"
#include "tests/support/display/display_test.hpp"

#include <gtk/gtk.h>

#include <gtest/gtest.h>

namespace corvane::host {
namespace {

void count_notification(GObject*, GParamSpec*, gpointer count)
{
    ++*static_cast<int*>(count);
}

// GTK reloads its whole theme whenever the preference is set, even to the value it has: applying
// the theme in force must leave the setting alone, and applying the other one must change it.
class ThemeApply : public corvane::testing::DisplayTest { };

TEST_F(ThemeApply, SetsThePreferenceOnlyWhenItChanges)
{
    GtkSettings* settings = gtk_settings_get_default();
    g_object_set(settings, "gtk-application-prefer-dark-theme", FALSE, nullptr);
    int notifications = 0;
    const gulong handler = g_signal_connect(settings, "notify::gtk-application-prefer-dark-theme",
        G_CALLBACK(count_notification), &notifications);

    struct Step {
        context::Theme applied;
        gboolean dark_after;
        int notifications_after;
    };
    const Step steps[] = {
        { context::Theme::Light, FALSE, 0 },
        { context::Theme::Dark, TRUE, 1 },
        { context::Theme::Dark, TRUE, 1 },
        { context::Theme::Light, FALSE, 2 },
        { context::Theme::Light, FALSE, 2 },
    };
    for (const Step& step : steps) {
        theme_portal::apply(step.applied);
        gboolean dark = !step.dark_after;
        g_object_get(settings, "gtk-application-prefer-dark-theme", &dark, nullptr);
        EXPECT_EQ(dark, step.dark_after);
        EXPECT_EQ(notifications, step.notifications_after);
    }
    g_signal_handler_disconnect(settings, handler);
}

gboolean prefers_dark()
{
    gboolean dark = FALSE;
    g_object_get(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", &dark, nullptr);
    return dark;
}

// Runs the main context until `done` holds, for at most five seconds; whether it came to hold.
template <typename Done> bool iterate_until(Done done)
{
    bool expired = false;
    const guint bound = g_timeout_add_seconds(
        5,
        [](gpointer flag) {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
        },
        &expired);
    while (!done() && !expired)
        g_main_context_iteration(nullptr, TRUE);
    if (!expired)
        g_source_remove(bound);
    return done();
}

void count_draw(GtkWidget*, cairo_t*, gpointer count)
{
    ++*static_cast<int*>(count);
}

GtkWidget* shown_window(int& draws)
{
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    g_signal_connect(window, "draw", G_CALLBACK(count_draw), &draws);
    gtk_widget_show(window);
    return window;
}

// GTK first: the private bus of the fixture takes DISPLAY out of the environment.
class StartUpWindowTheme : public corvane::testing::PortalBus {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "no display (the test command runs under Xvfb)";
        PortalBus::SetUp();
    }
};

// The start-up window does not wait for a portal that has not answered yet: it is shown at once,
// and its drawing is held until the answer comes, so that its first frame has the desktop's theme.
// A window shown beside it, whose drawing nothing holds, shows when it would have been drawn.
TEST_F(StartUpWindowTheme, TheWindowIsShownBeforeThePortalAnswersAndFirstDrawnWithItsTheme)
{
    record_ui_thread();
    theme_portal::apply(context::Theme::Light);
    start_portal(1, /*held=*/true);
    start_desktop_theme_query(m_client.get());
    wait_for_held_read();

    int held_draws = 0;
    int other_draws = 0;
    GtkWidget* held = shown_window(held_draws);
    apply_desktop_theme_before_first_draw(GTK_WINDOW(held));
    GtkWidget* other = shown_window(other_draws);
    ASSERT_TRUE(iterate_until([&] { return other_draws > 0; }));
    EXPECT_TRUE(gtk_widget_get_mapped(held));
    EXPECT_EQ(held_draws, 0);
    EXPECT_FALSE(prefers_dark());

    release_answers();
    EXPECT_TRUE(iterate_until([&] { return held_draws > 0; }));
    EXPECT_TRUE(prefers_dark());
    gtk_widget_destroy(held);
    gtk_widget_destroy(other);
    theme_portal::apply(context::Theme::Light);
}

} // namespace
} // namespace corvane::host
