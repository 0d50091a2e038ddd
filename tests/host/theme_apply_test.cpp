#include "host/window/theme_portal.hpp"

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
TEST(ThemeApply, SetsThePreferenceOnlyWhenItChanges)
{
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "no display (the test command runs under Xvfb)";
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

} // namespace
} // namespace corvane::host
