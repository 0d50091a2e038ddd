// Page events in the real shell: a store page listens and emits through the bridge's page API, and
// the shell's own window and drag events reach its listeners by their targets.
#include "tests/support/desktop_portal.hpp"
#include "tests/support/settings_portal.hpp"
#include "tests/support/shell_test.hpp"
#include "tests/support/wait.hpp"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <X11/extensions/XTest.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace corvane::testing {
namespace {

using nlohmann::json;

constexpr std::string_view k_events_page = "/events/events.html";

class PageEventsTest : public ShellTest {
protected:
    // Starts the shell on the events page running `scenario`; empty (and a failed test) when it
    // does not load.
    std::optional<RunningShell> start_scenario(const std::string& scenario)
    {
        return start_showing(std::string(k_events_page) + "?scenario=" + scenario);
    }

    // The next report of `kind`; a "failed" report of the page fails the test at once.
    std::optional<Report> next(std::string_view kind)
    {
        auto report = store().wait_for_report([&](const Report& candidate) {
            const std::string found = report_text(candidate, "kind");
            return found == kind || found == "failed";
        });
        if (!report) {
            ADD_FAILURE() << "no \"" << kind << "\" report";
            return std::nullopt;
        }
        if (report_text(*report, "kind") == "failed") {
            ADD_FAILURE() << "the page failed: " << report->dump();
            return std::nullopt;
        }
        return report;
    }
};

const std::string k_name_error
    = "invalid args `event` for command `listen`: Event name must include only alphanumeric "
      "characters, `-`, `/`, `:` and `_`.";

TEST_F(PageEventsTest, ListenAndEmitRoundTrip)
{
    ASSERT_TRUE(start_scenario("round-trip"));
    auto report = next("round-trip");
    ASSERT_TRUE(report);

    const json ids = report->at("ids");
    ASSERT_TRUE(ids.at(0).is_number_unsigned() && ids.at(1).is_number_unsigned()) << ids;
    const auto first = ids.at(0).get<std::uint32_t>();
    const auto second = ids.at(1).get<std::uint32_t>();
    EXPECT_LT(first, second);
    EXPECT_EQ(report->at("emitted"), nullptr);
    // One emit reached both listeners, in one dispatch.
    EXPECT_EQ(report->at("inOneDispatch"), true) << report->dump();

    EXPECT_TRUE(report->at("emptyName").is_number_unsigned()) << report->at("emptyName");
    EXPECT_EQ(report->at("spaced"), k_name_error);

    // After unlisten only the second listener is left; an emit without a payload carries null.
    EXPECT_EQ(report->at("afterUnlisten"),
        json::array({ json { { "event", "cart:updated" }, { "payload", nullptr }, { "id", second } } }));
}

TEST_F(PageEventsTest, AnObjectPayloadKeepsThePagesMemberOrder)
{
    ASSERT_TRUE(start_scenario("member-order"));
    auto report = next("member-order");
    ASSERT_TRUE(report);
    EXPECT_EQ(report->at("emit"), json({ "total", "items", "coupon" }));
    EXPECT_EQ(report->at("emitTo"), json({ "zone", "amount" }));
}

TEST_F(PageEventsTest, EmitToReachesListenersByTheirTargets)
{
    ASSERT_TRUE(start_scenario("emit-to"));
    // Each report is a request of its own, so the three may reach the store in any order: they are
    // told apart by their payload.
    json reached_by_payload = json::object();
    for (int notice_number = 0; notice_number < 3; ++notice_number) {
        auto notice = next("notice");
        ASSERT_TRUE(notice) << "notices so far: " << reached_by_payload.dump();
        const std::string payload = notice->at("payload");
        EXPECT_FALSE(reached_by_payload.contains(payload)) << payload << " was reported twice";
        reached_by_payload[payload] = notice->at("reached");
    }
    EXPECT_EQ(reached_by_payload["to-app"], json({ "Any", "App" }));
    EXPECT_EQ(reached_by_payload["to-webview"], json({ "Any", "AnyLabel", "Webview" }));
    EXPECT_EQ(reached_by_payload["to-all"],
        json({ "Any", "App", "AnyLabel", "Window", "Webview", "WebviewWindow" }));
}

TEST_F(PageEventsTest, WindowResizeReachesWindowTargetsOnly)
{
    auto shell = start_scenario("window-events");
    ASSERT_TRUE(shell);
    ASSERT_TRUE(next("ready"));
    ASSERT_TRUE(display()->resize(shell->window, 900, 700));

    // Resizes on the way may be reported too; the last one has the size asked for, in physical
    // pixels (Xvfb's scale is 1). Every one reached the Any and Window listeners, and only them.
    std::optional<Report> resize;
    do {
        resize = next("resize");
        ASSERT_TRUE(resize);
        EXPECT_EQ(resize->at("reached"), json({ "Any", "Window" })) << resize->dump();
    } while (resize->at("payload") != json { { "width", 900 }, { "height", 700 } });
}

TEST_F(PageEventsTest, TheDesktopsColourSchemeReachesTheWindowsListenersAsTheThemeChange)
{
    FakeDesktopPortal portal;
    ASSERT_TRUE(portal.start(g_getenv("DBUS_SESSION_BUS_ADDRESS"))) << "cannot own the portal's name";
    ASSERT_TRUE(start_scenario("theme"));
    ASSERT_TRUE(next("ready"));

    for (const auto& change : { std::pair { 1u, "dark" }, { 0u, "light" } }) {
        const std::string theme = change.second;
        SCOPED_TRACE(theme);
        // The shell's listener connects to the bus on a thread of its own: until it has, the
        // desktop's signal reaches no one, so the desktop says it again.
        std::optional<Report> changed;
        const auto deadline = std::chrono::steady_clock::now() + k_wait_bound;
        while (!changed && std::chrono::steady_clock::now() < deadline) {
            portal.emit_color_scheme(change.first);
            // Repeats of the signal sent before the page heard the first are ignored.
            changed = store().wait_for_report(
                [&](const Report& r) {
                    return report_text(r, "kind") == "theme-changed" && report_text(r, "payload") == theme;
                },
                std::chrono::milliseconds(250));
        }
        ASSERT_TRUE(changed) << "no theme change to " << theme
                             << " reached the page: " << json(store().reports()).dump();
        EXPECT_EQ(changed->at("event"), "shell://theme-changed");
        // A window event: its window's listeners and those of any target.
        EXPECT_EQ(changed->at("reached"), json({ "Any", "Window" }));
    }
}

// A desktop whose portal must first be started: the shell shows the store without waiting for
// it, and its window takes the desktop's theme once the portal answers.
TEST_F(PageEventsTest, TheStoreShowsBeforeThePortalAnswersAndTheWindowThenTakesItsTheme)
{
    SettingsPortal portal;
    portal.start(g_getenv("DBUS_SESSION_BUS_ADDRESS"), 1, /*held=*/true);
    ASSERT_TRUE(start_scenario("window-theme"));
    auto first = next("window-theme");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->at("theme"), "light");

    portal.release_answers();
    const auto dark = store().wait_for_report([](const Report& r) {
        return report_text(r, "kind") == "window-theme" && report_text(r, "theme") == "dark";
    });
    EXPECT_TRUE(dark) << "the window kept the theme it had before the portal answered: "
                      << json(store().reports()).dump();
}

TEST_F(PageEventsTest, APageHoldsTheFirstCloseRequestAndTheSecondEndsTheProcess)
{
    auto shell = start_scenario("close-hold");
    ASSERT_TRUE(shell);
    ASSERT_TRUE(next("ready"));

    // Held: the page heard the request and still reaches the shell from its open window.
    ASSERT_TRUE(display()->request_close(shell->window));
    auto first = next("close-requested");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->at("payload"), nullptr);
    EXPECT_EQ(first->at("requests"), 1);
    EXPECT_EQ(first->at("title"), "Corvane E-Commerce");
    // The window stays, and so do the channels of its page's menu items.
    EXPECT_EQ(first->at("channel"), json::array());

    // The next request closes the window whatever the page does, and the process ends with 0.
    ASSERT_TRUE(display()->request_close(shell->window));
    auto ended = shell->process->wait_for_exit(k_wait_bound);
    ASSERT_TRUE(ended) << "the shell kept running after the second close request"
                       << output_of(*shell->process);
    EXPECT_TRUE(ended->exited_with(0)) << ended->describe() << output_of(*shell->process);
}

TEST_F(PageEventsTest, AListenerLeftByAnEarlierDocumentHoldsNothing)
{
    auto shell = start_scenario("close-then-leave");
    ASSERT_TRUE(shell);
    ASSERT_TRUE(next("arrived"));

    auto ended = close_and_wait(*shell->process);
    ASSERT_TRUE(ended);
    EXPECT_TRUE(ended->exited_with(0)) << ended->describe() << output_of(*shell->process);
}

// A file manager of the test's own: a GTK window offering two files, dragged onto the shell's
// window with the X test extension the way a user's pointer would, so both processes go through
// the real drag-and-drop protocol.
class FileDragSource {
public:
    FileDragSource(int x, int y)
    {
        m_window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_default_size(GTK_WINDOW(m_window), 200, 200);
        gtk_window_move(GTK_WINDOW(m_window), x, y);
        GtkWidget* source = gtk_event_box_new();
        gtk_container_add(GTK_CONTAINER(m_window), source);
        GtkTargetEntry uri_list { const_cast<gchar*>("text/uri-list"), 0, 0 };
        gtk_drag_source_set(source, GDK_BUTTON1_MASK, &uri_list, 1, GDK_ACTION_COPY);
        g_signal_connect(source, "drag-data-get", G_CALLBACK(give_uris), nullptr);
        g_signal_connect(source, "drag-begin", G_CALLBACK(+[](GtkWidget*, GdkDragContext*, gpointer began) {
            *static_cast<bool*>(began) = true;
        }),
            &m_drag_began);
        gtk_widget_show_all(m_window);
    }
    ~FileDragSource()
    {
        if (m_pressed)
            button_1(false); // a failed test must not leave the button held
        gtk_widget_destroy(m_window);
    }
    FileDragSource(const FileDragSource&) = delete;
    FileDragSource& operator=(const FileDragSource&) = delete;

    // Runs this process's main loop and moves the pointer one step at a time (from `from` towards
    // `to`, then wiggling there) until `done` holds.
    bool move_until(std::pair<int, int> from, std::pair<int, int> to, const std::function<bool()>& done)
    {
        int step = 0;
        return wait_until(
            [&] {
                while (g_main_context_pending(nullptr))
                    g_main_context_iteration(nullptr, FALSE);
                if (done())
                    return true;
                ++step;
                const int travel = std::min(step, 40);
                const int x = from.first + (to.first - from.first) * travel / 40 + step % 2;
                const int y = from.second + (to.second - from.second) * travel / 40;
                XTestFakeMotionEvent(x_display(), -1, x, y, CurrentTime);
                XSync(x_display(), False);
                return false;
            },
            k_wait_bound);
    }

    // Presses on the source and pulls past GTK's drag threshold until the drag has begun.
    bool start_drag()
    {
        const std::pair<int, int> centre = source_centre();
        XTestFakeMotionEvent(x_display(), -1, centre.first, centre.second, CurrentTime);
        button_1(true);
        return move_until(centre, { centre.first + 30, centre.second + 30 }, [&] { return m_drag_began; });
    }

    void button_1(bool pressed)
    {
        m_pressed = pressed;
        XTestFakeButtonEvent(x_display(), 1, pressed ? True : False, CurrentTime);
        XSync(x_display(), False);
    }

    std::pair<int, int> source_centre() const
    {
        gint x = 0;
        gint y = 0;
        gdk_window_get_origin(gtk_widget_get_window(m_window), &x, &y);
        return { x + 100, y + 100 };
    }

    bool mapped() const { return gtk_widget_get_mapped(m_window); }

private:
    static void give_uris(GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint, guint, gpointer)
    {
        const gchar* uris[] = { "file:///tmp/corvane%20drop/a.txt", "file:///tmp/b.png", nullptr };
        gtk_selection_data_set_uris(data, const_cast<gchar**>(uris));
    }

    static Display* x_display() { return GDK_DISPLAY_XDISPLAY(gdk_display_get_default()); }

    GtkWidget* m_window = nullptr;
    bool m_drag_began = false;
    bool m_pressed = false;
};

bool has_report(TestStore& store, std::string_view kind)
{
    auto reports = store.reports();
    return std::any_of(reports.begin(), reports.end(),
        [&](const Report& report) { return report_text(report, "kind") == kind; });
}

// Whether the page has reported a drag-over within a pixel of x = `local_x` of the web view.
bool saw_drag_over_at(TestStore& store, int local_x)
{
    auto reports = store.reports();
    return std::any_of(reports.begin(), reports.end(), [&](const Report& report) {
        if (report_text(report, "kind") != "drag-over")
            return false;
        const json x = report.at("payload").at("position").at("x");
        return x.is_number() && std::abs(x.get<double>() - local_x) <= 1;
    });
}

TEST_F(PageEventsTest, RealFileDragsReachPageListenersWithPathsAndPositions)
{
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "no display for the drag source";
    auto shell = start_scenario("drags");
    ASSERT_TRUE(shell);
    ASSERT_TRUE(next("ready"));
    auto shell_area = display()->geometry(shell->window);
    ASSERT_TRUE(shell_area);

    FileDragSource source(shell_area->x + static_cast<int>(shell_area->width) + 40, shell_area->y + 40);
    ASSERT_TRUE(wait_until(
        [&] {
            while (g_main_context_pending(nullptr))
                g_main_context_iteration(nullptr, FALSE);
            return source.mapped();
        },
        k_wait_bound));
    ASSERT_TRUE(source.start_drag()) << "the drag did not begin";

    // Into the web view, well below the menu bar, until the page has seen the drag move.
    const int local_x = 600;
    const int local_y = 400;
    const std::pair<int, int> target { shell_area->x + local_x, shell_area->y + local_y };
    ASSERT_TRUE(source.move_until(source.source_centre(), target, [&] {
        return has_report(store(), "drag-over");
    })) << "the page saw no drag-over";
    // The source sends a position only after the last one was answered: wait until the page has
    // seen the pointer at the target before dropping there.
    ASSERT_TRUE(source.move_until(target, target, [&] { return saw_drag_over_at(store(), local_x); }))
        << "the page saw no drag-over at the target";
    source.button_1(false);
    ASSERT_TRUE(source.move_until(target, target, [&] { return has_report(store(), "drag-drop"); }))
        << "the page saw no drop";

    const json paths = json::array({ "/tmp/corvane drop/a.txt", "/tmp/b.png" });
    auto enter = next("drag-enter");
    ASSERT_TRUE(enter);
    EXPECT_EQ(enter->at("reached"), json({ "Any" }));
    EXPECT_EQ(enter->at("payload").at("paths"), paths);
    auto over = next("drag-over");
    ASSERT_TRUE(over);
    EXPECT_EQ(over->at("payload").at("paths"), nullptr);
    EXPECT_TRUE(over->at("payload").at("position").at("x").is_number());

    // The drop reaches the Webview and AnyLabel listeners of the window's label (not App), at the
    // pointer's place in the web view: the same x, and y less the menu bar above the web view.
    auto drop = next("drag-drop");
    ASSERT_TRUE(drop);
    EXPECT_EQ(drop->at("reached"), json({ "Webview", "AnyLabel" }));
    EXPECT_EQ(drop->at("payload").at("paths"), paths);
    const json position = drop->at("payload").at("position");
    // x within the pointer's one-pixel wiggle (the payload's numbers are written as floating-point
    // text, which the page's JSON round trip does not keep apart from integers).
    EXPECT_NEAR(position.at("x").get<double>(), local_x, 1) << position;
    EXPECT_GT(position.at("y").get<double>(), local_y - 60) << position;
    EXPECT_LT(position.at("y").get<double>(), local_y) << position;
    EXPECT_FALSE(has_report(store(), "drag-leave"));
}

} // namespace
} // namespace corvane::testing
