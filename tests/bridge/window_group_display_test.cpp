/*
 * Runs window and web view commands against a live GTK window and compares the answer text with
 * what GTK itself reports. The fixture initializes both groups on the shell handle; a test then
 * calls create(), and only after that sends commands through ask() or text(). Most expected values
 * are computed from the native widgets, because scale, title bar and monitor layout depend on the
 * display the test runs on. Failures come back as text too, so successes and errors are checked in
 * the same way.
 */
#include "bridge/groups/webview_group.hpp"
#include "bridge/groups/window_group.hpp"
#include "context/config/build_context.hpp"
#include "group_call.hpp"
#include "host/loop/ui_thread.hpp"
#include "host/shell_manager.hpp"
#include "host/web/host_webview.hpp"
#include "host/window/host_window.hpp"
#include "host/window/window_factory.hpp"
#include "tests/support/display/display_test.hpp"
#include "tests/support/test_environment.hpp"

#include <gtk/gtk.h>

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace corvane::bridge {
namespace {

using nlohmann::json;
using Ordered = nlohmann::ordered_json;

// The window and web view groups against a real window `main` built in this process; the test
// thread plays the UI thread and runs the tasks the groups queue for it.
class WindowGroupTest : public corvane::testing::ShellDisplayTest {
protected:
    // The base set-up goes first because the groups need its m_handle. A fatal failure there only
    // returns from the base method, so it is checked here before the handle is dereferenced.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ShellDisplayTest::SetUp());
        ASSERT_TRUE(m_windows.initialize(*m_handle, nullptr));
        ASSERT_TRUE(m_webviews.initialize(*m_handle, nullptr));
    }

    // Creates `main`, runs its queued set-up and lets GTK map and lay it out before it is asked.
    std::shared_ptr<host::HostWindow> create()
    {
        auto window = create_window();
        if (!window)
            return nullptr;
        auto webview = manager().find_webview("main");
        // Without a web view widget the wait below ends at once, since there is nothing to be laid
        // out.
        GtkWidget* widget = webview && webview->widget() ? GTK_WIDGET(webview->widget()) : nullptr;
        // GTK reports a height of 1 for a widget that has no allocation yet, so being mapped is
        // not enough: sizes asked before this point would be wrong.
        iterate_until([&] {
            return !widget || (gtk_widget_get_mapped(widget) && gtk_widget_get_allocated_height(widget) > 1);
        });
        return window;
    }

    // Both labels of the caller are `main`, so a command without a `label` argument is about that
    // window. The queue goes along because the command waits for tasks that this thread has to
    // run. Empty when no answer came.
    std::optional<testing::GroupAnswer> ask(
        CommandGroup& group, const std::string& command, json args = json::object())
    {
        return testing::call_group(group, command, std::move(args), "main", "main", m_queue);
    }

    // Reduces an answer to its text. The fallback is not valid JSON, so it matches no expected
    // answer and shows up plainly in the failure message.
    std::string text(CommandGroup& group, const std::string& command, json args = json::object())
    {
        auto answer = ask(group, command, std::move(args));
        return answer ? answer->text : "no answer";
    }

    WindowGroup m_windows;
    WebviewGroup m_webviews;
};

TEST_F(WindowGroupTest, QueriesAnswerFromAWorkerAfterTheUiThreadReplied)
{
    auto window = create();
    ASSERT_TRUE(window && window->gtk_window());
    GtkWindow* native = window->gtk_window();

    auto title = ask(m_windows, "title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text, R"("Corvane E-Commerce")");
    EXPECT_NE(title->thread, std::this_thread::get_id()); // answered on a worker

    // An empty or null label means the calling window, as leaving it out does. An unknown label
    // and a label of the wrong type are separate errors, and the second names the argument and the
    // command.
    const std::pair<std::string, json> selections[] = {
        { R"("Corvane E-Commerce")", json { { "label", "main" } } },
        { R"("Corvane E-Commerce")", json { { "label", "" } } },
        { R"("Corvane E-Commerce")", json { { "label", nullptr } } },
        { R"(error: "window not found")", json { { "label", "nope" } } },
        { R"(error: "invalid args `label` for command `title`: invalid type: integer `5`, expected a string")",
            json { { "label", 5 } } },
    };
    for (const auto& [expected, args] : selections)
        EXPECT_EQ(text(m_windows, "title", args), expected) << args;

    // With a scale of 2 and a 40 pixel title bar under Wayland, the expected inner size is 2400 x
    // 1520: (800 - 40) * 2. Elsewhere the title bar counts as 0 and the height is 1600.
    int scale = gtk_widget_get_scale_factor(GTK_WIDGET(native));
    // The configured 1200 x 800 logical pixels, in physical pixels; under Wayland the title bar
    // that GTK draws itself takes its height from them.
    int title_bar = 0;
    if (GtkWidget* bar = gtk_window_get_titlebar(native);
        bar && corvane::testing::display_server() == corvane::testing::DisplayServer::Wayland)
        title_bar = gtk_widget_get_allocated_height(bar);
    // The texts are compared, so the members need ordered_json: plain json sorts them by name and
    // would write height before width.
    EXPECT_EQ(text(m_windows, "inner_size"),
        Ordered({ { "width", 1200 * scale }, { "height", (800 - title_bar) * scale } }).dump());
    // The cast to double matters: an int would be dumped as `1`, while the answer is a
    // floating-point `1.0`.
    EXPECT_EQ(text(m_windows, "scale_factor"), json(static_cast<double>(scale)).dump());
    const std::pair<const char*, const char*> flags[] = {
        { "is_visible", "true" },
        { "is_resizable", "true" },
        { "is_maximizable", "true" },
        { "is_minimizable", "true" },
        { "is_closable", "true" },
        { "is_decorated", "true" },
        { "is_enabled", "true" },
        { "is_fullscreen", "false" },
        { "is_minimized", "false" },
        { "is_always_on_top", "false" },
    };
    for (const auto& [command, expected] : flags)
        EXPECT_EQ(text(m_windows, command), expected) << command;
    // Either value is right here, because it depends on the desktop's settings; the test of the
    // dark preference sets them itself.
    std::string theme = text(m_windows, "theme");
    EXPECT_TRUE(theme == R"("light")" || theme == R"("dark")") << theme;
    EXPECT_EQ(text(m_windows, "get_all_windows"), R"(["main"])");
}

TEST_F(WindowGroupTest, IsFocusedWhileTheWindowHasTheKeyboardFocus)
{
    auto window = create();
    ASSERT_TRUE(window && window->gtk_window());
    GtkWindow* native = window->gtk_window();
    // Asked again until the X server has the window to give the focus to.
    auto focus = [this](GtkWindow* wanted) {
        // The window is presented again only while it is not active, and the result tells whether
        // it became active before the wait ended.
        return iterate_until([&] {
            if (!gtk_window_is_active(wanted))
                gtk_window_present(wanted);
            return gtk_window_is_active(wanted);
        });
    };
    ASSERT_TRUE(focus(native)) << "the window never got the focus";
    EXPECT_EQ(text(m_windows, "is_focused"), "true");

    // Another window of the desktop takes the focus.
    GtkWidget* other = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    // Made directly with GTK, so the shell does not manage it. GTK keeps its own reference to a
    // toplevel, which is why the test has to destroy it at the end.
    gtk_widget_show(other);
    // Both halves are needed: the other window has to be active and `main` has to have noticed its
    // loss, or the next query could still see the old state.
    EXPECT_TRUE(focus(GTK_WINDOW(other)) && !gtk_window_is_active(native)) << "the window kept the focus";
    EXPECT_EQ(text(m_windows, "is_focused"), "false");
    gtk_widget_destroy(other);
}

TEST_F(WindowGroupTest, ThemeFollowsTheDesktopsDarkPreference)
{
    ASSERT_TRUE(create());
    // Owned by GTK and shared by the whole screen, so it must not be unreferenced here.
    GtkSettings* settings = gtk_settings_get_default();
    struct Case {
        gboolean prefer_dark;
        const char* theme_name;
        const char* expected;
    };
    // Dark comes from the preference flag or from a theme name with the ending `-dark` in any
    // letter case. `Darkroom` shows that the word elsewhere in the name does not count.
    const Case cases[] = {
        { FALSE, "Adwaita", R"("light")" },
        { TRUE, "Adwaita", R"("dark")" },
        { FALSE, "Adwaita-dark", R"("dark")" },
        { TRUE, "Adwaita-dark", R"("dark")" },
        { FALSE, "Sand-DARK", R"("dark")" },
        { FALSE, "Darkroom", R"("light")" },
    };
    for (const auto& [prefer_dark, theme_name, expected] : cases) {
        g_object_set(settings, "gtk-application-prefer-dark-theme", prefer_dark, "gtk-theme-name", theme_name,
            nullptr);
        EXPECT_EQ(text(m_windows, "theme"), expected)
            << theme_name << (prefer_dark ? ", dark preferred" : "");
    }
}

TEST_F(WindowGroupTest, MonitorsInPhysicalPixelsAndMemberOrder)
{
    ASSERT_TRUE(create());
    // The display owns the monitor, so it is not released here.
    GdkMonitor* monitor = gdk_display_get_monitor(gdk_display_get_default(), 0);
    ASSERT_NE(monitor, nullptr);
    GdkRectangle geometry {};
    // GDK gives the geometry in logical pixels, while the commands answer in physical ones; hence
    // the factor `scale` in the expectations below.
    gdk_monitor_get_geometry(monitor, &geometry);
    int scale = gdk_monitor_get_scale_factor(monitor);

    // An error answer is not JSON and makes parse throw, which fails the test at this point.
    json monitors = json::parse(text(m_windows, "available_monitors"));
    ASSERT_TRUE(monitors.is_array());
    ASSERT_FALSE(monitors.empty());
    std::string first = monitors[0].dump();
    // Member order as pages expect it: name, size, position, workArea, scaleFactor.
    std::vector<std::size_t> places;
    // Searched in the raw answer, since the parsed json has lost the order. find() stops at the
    // first hit, so with the right order `size` and `position` are the monitor's own and not the
    // ones nested in workArea.
    for (const char* member : { "\"name\"", "\"size\"", "\"position\"", "\"workArea\"", "\"scaleFactor\"" })
        places.push_back(text(m_windows, "available_monitors").find(member));
    EXPECT_TRUE(std::is_sorted(places.begin(), places.end())) << first;
    EXPECT_EQ(monitors[0]["size"],
        json({ { "width", geometry.width * scale }, { "height", geometry.height * scale } }));

    // Just inside the monitor's top left corner: at the origin with a scale of 1 this is (10.5,
    // 10), so a fraction and a whole number are both accepted.
    json inside = { { "x", geometry.x * scale + 10.5 }, { "y", geometry.y * scale + 10 } };
    EXPECT_EQ(json::parse(text(m_windows, "monitor_from_point", inside)), monitors[0]);
    // A point on no monitor is a valid question with the answer null; a point without `y` is an
    // error.
    EXPECT_EQ(text(m_windows, "monitor_from_point", json { { "x", -100000 }, { "y", -100000 } }), "null");
    EXPECT_EQ(text(m_windows, "monitor_from_point", json { { "x", 1 } }),
        R"(error: "invalid args `y` for command `monitor_from_point`: command monitor_from_point missing required key y")");
    EXPECT_EQ(json::parse(text(m_windows, "current_monitor"))["size"], monitors[0]["size"]);

    // Wayland gives no client the pointer's place on the screen.
    if (corvane::testing::display_server() == corvane::testing::DisplayServer::Wayland) {
        EXPECT_EQ(
            text(m_windows, "cursor_position"), R"(error: "runtime error: failed to get cursor position")");
    } else {
        json cursor = json::parse(text(m_windows, "cursor_position"));
        EXPECT_TRUE(cursor["x"].is_number() && cursor["y"].is_number()) << cursor;
    }
}

TEST_F(WindowGroupTest, ToggleMaximizeLeavesAFixedSizeWindowAlone)
{
    // Has to be set before create(), which builds the window from m_spec.
    m_spec.resizable = false;
    auto window = create();
    ASSERT_TRUE(window && window->gtk_window());
    // The command answers null although it changes nothing, so the state is then checked twice,
    // through the group and in GTK.
    EXPECT_EQ(text(m_windows, "internal_toggle_maximize"), "null");
    EXPECT_EQ(text(m_windows, "is_maximized"), "false");
    EXPECT_FALSE(gtk_window_is_maximized(window->gtk_window()));
    EXPECT_EQ(text(m_windows, "internal_toggle_maximize", json { { "label", "nope" } }),
        R"(error: "window not found")");
}

TEST_F(WindowGroupTest, WebViewQueries)
{
    auto window = create();
    ASSERT_TRUE(window);
    auto webview = m_handle->manager().find_webview("main");
    ASSERT_TRUE(webview && webview->widget());
    GtkWidget* widget = GTK_WIDGET(webview->widget());
    int scale = gtk_widget_get_scale_factor(widget);

    // The order of the two members is part of the expected text.
    EXPECT_EQ(text(m_webviews, "get_all_webviews"), R"([{"window_label":"main","label":"main"}])");
    EXPECT_EQ(text(m_webviews, "webview_size"),
        Ordered({ { "width", gtk_widget_get_allocated_width(widget) * scale },
                    { "height", gtk_widget_get_allocated_height(widget) * scale } })
            .dump());
    int x = -1;
    int y = -1;
    // Maps the web view's own corner (0, 0) into the window's coordinates, still in logical
    // pixels. It fails unless both widgets are realized under one toplevel, so x and y are used
    // only after the assertion.
    ASSERT_TRUE(gtk_widget_translate_coordinates(widget, GTK_WIDGET(window->gtk_window()), 0, 0, &x, &y));
    EXPECT_EQ(text(m_webviews, "webview_position", json { { "label", "main" } }),
        Ordered({ { "x", x * scale }, { "y", y * scale } }).dump());
    EXPECT_EQ(
        text(m_webviews, "webview_size", json { { "label", "nope" } }), R"(error: "webview not found")");
    EXPECT_EQ(text(m_webviews, "internal_toggle_devtools"), "null");
}

TEST_F(WindowGroupTest, AClosedLoopAnswersWithTheRuntimeError)
{
    ASSERT_TRUE(create());
    // Closed only after the window exists, so the error can come from nothing but the loop. The
    // command has to answer at once with that error instead of waiting for a task that will not
    // run.
    m_queue->close();
    EXPECT_EQ(text(m_windows, "title"), R"(error: "runtime error: the event loop has been closed")");
}

} // namespace
} // namespace corvane::bridge
