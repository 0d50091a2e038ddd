// How a shell web view behaves once a page is in it: navigation to other sites, new-window
// requests, the history pointer buttons, keys, closing and page-load reports.
//
// The first group runs a web view in this process, with the policies connected as the window
// factory connects them; the second drives the real shell against the test store's pages in
// tests/gui/store/policies.
#include "context/support/glib_ptr.hpp"
#include "context/support/url.hpp"
#include "host/loop/ui_thread.hpp"
#include "host/policies/pointer_button_script.hpp"
#include "host/policies/webview_policies.hpp"
#include "host/web/host_webview.hpp"
#include "tests/support/file_text.hpp"
#include "tests/support/finalisation_watch.hpp"
#include "tests/support/shell_test.hpp"
#include "tests/support/test_store.hpp"
#include "tests/support/wait.hpp"

#include <webkit2/webkit2.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

// Xlib last: its macros (None, Bool, Status...) would collide with the headers above.
#include <gdk/gdkx.h>

#include <X11/extensions/XTest.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace corvane::testing {
namespace {

using host::PointerAction;
using host::PointerButtonEvent;

// --- a web view in this process ------------------------------------------------------------------

constexpr const char* k_page_base = "http://policies.test/";

class InProcessWebView : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", FALSE); // Xvfb has no GPU
        ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "no display";
        host::record_ui_thread();
        m_window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_default_size(GTK_WINDOW(m_window), 640, 480);
        m_box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
        gtk_container_add(GTK_CONTAINER(m_window), m_box);
        m_view = WEBKIT_WEB_VIEW(webkit_web_view_new());
        gtk_box_pack_end(GTK_BOX(m_box), GTK_WIDGET(m_view), TRUE, TRUE, 0);
        g_object_add_weak_pointer(G_OBJECT(m_view), reinterpret_cast<gpointer*>(&m_view));
        m_record = std::make_shared<host::HostWebView>("main", "main", 1, host::LoopProxy {});
        m_record->set_widget(m_view);
        gtk_widget_show_all(m_window);
    }

    void TearDown() override
    {
        if (m_view)
            g_object_remove_weak_pointer(G_OBJECT(m_view), reinterpret_cast<gpointer*>(&m_view));
        m_record.reset();
        if (m_window)
            gtk_widget_destroy(m_window);
        m_store.reset();
    }

    // Iterates the default main context until `condition` holds or the bound passes.
    bool run_until(const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + k_wait_bound;
        // Wakes the blocking iteration now and then, so the deadline is noticed.
        guint wake = g_timeout_add(
            25, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
        while (!condition() && std::chrono::steady_clock::now() < deadline)
            g_main_context_iteration(nullptr, TRUE);
        g_source_remove(wake);
        return condition();
    }

    void load_html_and_wait(const char* html)
    {
        load_and_wait([&] { webkit_web_view_load_html(m_view, html, k_page_base); });
    }

    // The page in tests/gui/store/policies, from a test store of this test's own. (Over http,
    // unlike a page from load_html, pushState adds history entries.)
    void load_store_page_and_wait(std::string_view page)
    {
        auto store = TestStore::start();
        ASSERT_TRUE(store.has_value()) << store.error().message;
        m_store = std::move(store).value();
        std::string uri = TestStore::url("policies/") + std::string(page);
        load_and_wait([&] { webkit_web_view_load_uri(m_view, uri.c_str()); });
    }

    void load_and_wait(const std::function<void()>& start_loading)
    {
        bool finished = false;
        gulong handler = g_signal_connect(m_view, "load-changed",
            G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer done) {
                if (event == WEBKIT_LOAD_FINISHED)
                    *static_cast<bool*>(done) = true;
            }),
            &finished);
        start_loading();
        EXPECT_TRUE(run_until([&] { return finished; })) << "the page did not load";
        g_signal_handler_disconnect(m_view, handler);
    }

    // Runs `script` in the page and returns its value as JSON text (nullopt on a script error).
    std::optional<nlohmann::json> evaluate(const std::string& script)
    {
        struct Outcome {
            bool done = false;
            std::optional<nlohmann::json> value;
        } outcome;
        webkit_web_view_evaluate_javascript(
            m_view, script.c_str(), -1, nullptr, nullptr, nullptr,
            [](GObject* view, GAsyncResult* result, gpointer data) {
                auto& out = *static_cast<Outcome*>(data);
                out.done = true;
                JSCValue* value
                    = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, nullptr);
                if (!value)
                    return;
                context::GCharPtr text(jsc_value_to_json(value, 0));
                out.value = nlohmann::json::parse(text ? text.get() : "null");
                g_object_unref(value);
            },
            &outcome);
        EXPECT_TRUE(run_until([&] { return outcome.done; })) << script;
        return outcome.value;
    }

    nlohmann::json seen() { return evaluate("window.seen").value_or(nlohmann::json()); }

    // Waits until the page has logged `count` entries, then returns them.
    nlohmann::json wait_for_seen(std::size_t count)
    {
        nlohmann::json log;
        run_until([&] {
            log = seen();
            return log.is_array() && log.size() >= count;
        });
        return log;
    }

    void run_pointer_script(const PointerButtonEvent& event)
    {
        auto script = host::render_pointer_button_script(event);
        ASSERT_TRUE(script.has_value());
        // A successful evaluation ends with the script's value (undefined, so JSON null).
        ASSERT_TRUE(evaluate(*script).has_value()) << "the rendered script failed in the page";
    }

    GtkWidget* m_window = nullptr;
    GtkWidget* m_box = nullptr; // the window's child, holding the web view
    WebKitWebView* m_view = nullptr; // owned by m_window; cleared when the widget goes
    std::shared_ptr<host::HostWebView> m_record;
    std::unique_ptr<TestStore> m_store;
};

PointerButtonEvent history_button(PointerAction action, unsigned button)
{
    PointerButtonEvent event;
    event.action = action;
    event.button = button;
    event.x = 120.9;
    event.y = 80.2;
    event.window_x = 1000;
    event.window_y = 500;
    event.click_count = 1;
    event.buttons = action == PointerAction::Press ? (button == 8 ? 8u : 16u) : 0u;
    return event;
}

TEST_F(InProcessWebView, PointerScriptGoesBackOrForwardUnlessTheMouseupIsCancelled)
{
    ASSERT_NO_FATAL_FAILURE(load_store_page_and_wait("pointer-script.html"));

    // A press only reaches the page; it moves nothing.
    ASSERT_NO_FATAL_FAILURE(run_pointer_script(history_button(PointerAction::Press, 8)));
    // An uncancelled release of back goes back: #three -> #two.
    ASSERT_NO_FATAL_FAILURE(run_pointer_script(history_button(PointerAction::Release, 8)));
    auto log = wait_for_seen(3);
    ASSERT_EQ(log.size(), 3u) << log.dump();
    EXPECT_EQ(log[2], nlohmann::json({ { "moved", "#two" } })) << log.dump();

    // A cancelled release of forward stays; the uncancelled back after it then reaches #one.
    // Had the cancelled one gone forward, the back would have returned to #two.
    ASSERT_TRUE(evaluate("window.cancelNextMouseup = true; true").has_value());
    ASSERT_NO_FATAL_FAILURE(run_pointer_script(history_button(PointerAction::Release, 9)));
    ASSERT_NO_FATAL_FAILURE(run_pointer_script(history_button(PointerAction::Release, 8)));
    log = wait_for_seen(6);
    ASSERT_GE(log.size(), 6u) << log.dump();
    EXPECT_EQ(log[3]["type"], "mouseup");
    EXPECT_EQ(log[3]["button"], 4);
    EXPECT_EQ(log[4]["type"], "mouseup");
    EXPECT_EQ(log[4]["button"], 3);
    EXPECT_EQ(log[5], nlohmann::json({ { "moved", "#one" } })) << log.dump();
    EXPECT_EQ(log.size(), 6u) << log.dump();
}

TEST_F(InProcessWebView, PointerScriptDispatchesTheMouseEventTheAlgorithmDescribes)
{
    ASSERT_NO_FATAL_FAILURE(load_store_page_and_wait("pointer-script.html"));
    auto press = history_button(PointerAction::Press, 9);
    press.click_count = 2;
    press.buttons = 1 | 16;
    press.modifiers = { .ctrl = true, .shift = false, .alt = true, .meta = true };
    ASSERT_NO_FATAL_FAILURE(run_pointer_script(press));

    auto log = wait_for_seen(1);
    ASSERT_EQ(log.size(), 1u) << log.dump();
    const auto& event = log[0];
    EXPECT_EQ(event["type"], "mousedown");
    EXPECT_EQ(event["button"], 4);
    EXPECT_EQ(event["buttons"], 17);
    EXPECT_EQ(event["detail"], 2);
    EXPECT_EQ(event["target"], "surface"); // the element under the pointer
    for (const char* key : { "x", "clientX", "pageX", "layerX" })
        EXPECT_EQ(event[key], 120) << key;
    for (const char* key : { "y", "clientY", "pageY", "layerY" })
        EXPECT_EQ(event[key], 80) << key;
    EXPECT_EQ(event["screenX"], 1120);
    EXPECT_EQ(event["screenY"], 580);
    EXPECT_EQ(event["ctrlKey"], true);
    EXPECT_EQ(event["shiftKey"], false);
    EXPECT_EQ(event["altKey"], true);
    EXPECT_EQ(event["metaKey"], true);
    EXPECT_EQ(event["bubbles"], true);
    EXPECT_EQ(event["cancelable"], true);
    EXPECT_EQ(event["composed"], true);
}

// The policies as the window factory connects them, with a rule and a hook that record.
class ConnectedPolicies : public InProcessWebView {
protected:
    void connect(std::function<host::NavigationVerdict(const context::Url&)> rule)
    {
        host::PolicyOptions options;
        options.navigation_rule = [this, rule = std::move(rule)](const context::Url& target) {
            m_asked.push_back(target.text);
            return rule(target);
        };
        options.page_load_hook = [this](host::PageLoadEvent stage, const std::string& uri) {
            m_loads.push_back({ stage, uri });
        };
        host::connect_webview_policies(m_view, m_record, options);
    }

    struct Load {
        host::PageLoadEvent stage;
        std::string uri;
        friend bool operator==(const Load&, const Load&) = default;
    };
    std::vector<std::string> m_asked;
    std::vector<Load> m_loads;
};

TEST_F(ConnectedPolicies, PageLoadsAreReportedAndQueuedScriptsRunAtTheFirstCommit)
{
    connect([](const context::Url&) { return host::NavigationVerdict::Allow; });
    // Queued: the web view has committed no page yet.
    ASSERT_TRUE(m_record->evaluate_script("window.flushed = (window.flushed || 0) + 1;"));
    load_html_and_wait("<!doctype html><p>first</p>");

    EXPECT_EQ(m_loads,
        (std::vector<Load> {
            { host::PageLoadEvent::Started, k_page_base }, { host::PageLoadEvent::Finished, k_page_base } }));
    EXPECT_EQ(evaluate("window.flushed"), nlohmann::json(1));
    EXPECT_EQ(m_asked, std::vector<std::string> { k_page_base });
}

TEST_F(ConnectedPolicies, RefusedNavigationLeavesThePageWhereItIs)
{
    connect([](const context::Url& target) {
        return target.host == "refused.test" ? host::NavigationVerdict::Refuse
                                             : host::NavigationVerdict::Allow;
    });
    load_html_and_wait("<!doctype html><p>start</p>");
    m_loads.clear();

    ASSERT_TRUE(evaluate("location.href = 'http://refused.test/away'; true").has_value());
    ASSERT_TRUE(run_until([&] { return m_asked.size() == 2; }));
    EXPECT_EQ(m_asked.back(), "http://refused.test/away");
    // The refusal was WebKit's answer at once: nothing was committed and the page is still here.
    EXPECT_TRUE(m_loads.empty());
    EXPECT_EQ(evaluate("location.href"), nlohmann::json(k_page_base));
}

TEST_F(ConnectedPolicies, ClosingFromThePageDestroysTheWebViewButNotItsWindow)
{
    connect([](const context::Url&) { return host::NavigationVerdict::Allow; });
    load_html_and_wait("<!doctype html><p>closing</p>");
    FinalisationWatch gone(m_view);
    // A view with a single history entry may be closed by its page.
    webkit_web_view_evaluate_javascript(
        m_view, "window.close()", -1, nullptr, nullptr, nullptr, nullptr, nullptr);
    // Nothing keeps the closed web view: not the record, not the policies' handlers.
    EXPECT_TRUE(run_until([&] { return gone.finalised(); })) << "the web view was not finalised";
    EXPECT_EQ(m_record->widget(), nullptr);
    EXPECT_TRUE(gtk_widget_get_visible(m_window));
}

// File drags from a drag source beside the web view, driven with the X test extension the way a
// user's pointer would drive them, so GTK delivers its real drag signals.
class FileDropsInWebView : public ConnectedPolicies {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ConnectedPolicies::SetUp());
        m_source = gtk_event_box_new();
        gtk_widget_set_size_request(m_source, 200, 400);
        gtk_box_pack_start(GTK_BOX(m_box), m_source, FALSE, FALSE, 0);
        gtk_widget_set_size_request(GTK_WIDGET(m_view), 400, 400);
        GtkTargetEntry uri_list { const_cast<gchar*>("text/uri-list"), 0, 0 };
        gtk_drag_source_set(m_source, GDK_BUTTON1_MASK, &uri_list, 1, GDK_ACTION_COPY);
        g_signal_connect(m_source, "drag-data-get", G_CALLBACK(give_uris), nullptr);
        g_signal_connect(m_source, "drag-begin", G_CALLBACK(+[](GtkWidget*, GdkDragContext*, gpointer began) {
            *static_cast<bool*>(began) = true;
        }),
            &m_drag_began);
        gtk_widget_show_all(m_window);

        host::PolicyOptions options;
        options.loop = host::LoopProxy(m_queue);
        options.file_drops = host::FileDrops::Reported;
        host::connect_webview_policies(m_view, m_record, options);
        load_html_and_wait("<!doctype html><p>drop here</p>");
        ASSERT_TRUE(run_until(
            [&] { return gtk_widget_get_mapped(m_source) && gtk_widget_get_mapped(GTK_WIDGET(m_view)); }));
    }

    static void give_uris(GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint, guint, gpointer)
    {
        const gchar* uris[] = { "file:///tmp/corvane%20drop/a.txt", "file:///tmp/b.png", nullptr };
        gtk_selection_data_set_uris(data, const_cast<gchar**>(uris));
    }

    // Moves the pointer to (x, y) of `widget`.
    void move_to(GtkWidget* widget, int x, int y)
    {
        gint origin_x = 0;
        gint origin_y = 0;
        gdk_window_get_origin(gtk_widget_get_window(widget), &origin_x, &origin_y);
        GtkAllocation allocation;
        gtk_widget_get_allocation(widget, &allocation);
        if (!gtk_widget_get_has_window(widget)) {
            origin_x += allocation.x;
            origin_y += allocation.y;
        }
        XTestFakeMotionEvent(x_display(), -1, origin_x + x, origin_y + y, CurrentTime);
        XSync(x_display(), False);
    }

    void button_1(bool pressed)
    {
        XTestFakeButtonEvent(x_display(), 1, pressed ? True : False, CurrentTime);
        XSync(x_display(), False);
    }

    // Presses on the source and pulls past GTK's drag threshold until the drag has begun.
    void start_drag()
    {
        move_to(m_source, 100, 200);
        button_1(true);
        ASSERT_TRUE(move_until(m_source, 100, [&] { return m_drag_began; })) << "the drag did not begin";
    }

    // Moves the pointer across `widget` from x = `from`, one small step per main-loop pass that
    // has let GTK see the previous one, until `done` holds.
    bool move_until(GtkWidget* widget, int from, const std::function<bool()>& done)
    {
        int step = 0;
        return run_until([&] {
            collect();
            if (done())
                return true;
            if (!g_main_context_pending(nullptr)) {
                ++step;
                move_to(widget, from + 2 * (step % 30), 150 + step % 2);
            }
            return false;
        });
    }

    void collect()
    {
        while (auto event = m_queue->pop()) {
            if (auto* webview_event = std::get_if<host::WebviewEvent>(&*event))
                m_reports.push_back(std::move(*webview_event));
        }
    }

    template <typename Kind> bool has() const
    {
        return std::any_of(m_reports.begin(), m_reports.end(),
            [](const host::WebviewEvent& e) { return std::holds_alternative<Kind>(e.kind); });
    }

    template <typename Kind> std::size_t count() const
    {
        return static_cast<std::size_t>(std::count_if(m_reports.begin(), m_reports.end(),
            [](const host::WebviewEvent& e) { return std::holds_alternative<Kind>(e.kind); }));
    }

    // Lets every idle callback of default idle priority run (the deferred leave among them).
    void settle()
    {
        bool ran = false;
        g_idle_add_full(
            G_PRIORITY_LOW,
            [](gpointer flag) -> gboolean {
                *static_cast<bool*>(flag) = true;
                return G_SOURCE_REMOVE;
            },
            &ran, nullptr);
        ASSERT_TRUE(run_until([&] { return ran; }));
        collect();
    }

    void TearDown() override
    {
        if (m_drag_began)
            button_1(false); // a failed test must not leave the button held
        ConnectedPolicies::TearDown();
    }

    static Display* x_display() { return GDK_DISPLAY_XDISPLAY(gdk_display_get_default()); }

    const std::vector<std::string> k_paths { "/tmp/corvane drop/a.txt", "/tmp/b.png" };
    std::shared_ptr<host::LoopQueue> m_queue = std::make_shared<host::LoopQueue>();
    std::vector<host::WebviewEvent> m_reports;
    GtkWidget* m_source = nullptr;
    bool m_drag_began = false;
};

TEST_F(FileDropsInWebView, DropOnTheWebViewIsReportedAndNotLoaded)
{
    ASSERT_NO_FATAL_FAILURE(start_drag());
    ASSERT_TRUE(move_until(GTK_WIDGET(m_view), 150, [&] { return has<host::DragOver>(); })) << "no drag-over";
    button_1(false);
    ASSERT_TRUE(run_until([&] {
        collect();
        return has<host::DragDrop>();
    })) << "no drop";
    ASSERT_NO_FATAL_FAILURE(settle());

    ASSERT_FALSE(m_reports.empty());
    for (const auto& report : m_reports) {
        EXPECT_EQ(report.webview_label, "main");
        EXPECT_EQ(report.window_label, "main");
    }
    // In order: one enter with both paths, the moves, one drop with both paths; no leave.
    const auto* enter = std::get_if<host::DragEnter>(&m_reports.front().kind);
    ASSERT_NE(enter, nullptr);
    EXPECT_EQ(enter->paths, k_paths);
    const auto* drop = std::get_if<host::DragDrop>(&m_reports.back().kind);
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->paths, k_paths);
    // Where the pointer was let go: on the web view, where move_until had taken it.
    EXPECT_GE(drop->position.x, 150);
    EXPECT_LE(drop->position.x, 210);
    EXPECT_GE(drop->position.y, 150);
    EXPECT_LE(drop->position.y, 151);
    EXPECT_EQ(count<host::DragEnter>(), 1u);
    EXPECT_GE(count<host::DragOver>(), 1u);
    EXPECT_EQ(count<host::DragDrop>(), 1u);
    EXPECT_EQ(count<host::DragLeave>(), 0u);
    // The shell took the drop: WebKit did not open the first file.
    EXPECT_EQ(evaluate("location.href"), nlohmann::json(k_page_base));
}

TEST_F(FileDropsInWebView, DragThatLeavesAgainReportsOneLeaveAndNoDrop)
{
    ASSERT_NO_FATAL_FAILURE(start_drag());
    ASSERT_TRUE(move_until(GTK_WIDGET(m_view), 150, [&] { return has<host::DragOver>(); })) << "no drag-over";
    ASSERT_TRUE(move_until(m_source, 100, [&] { return has<host::DragLeave>(); })) << "no leave";
    button_1(false);
    ASSERT_NO_FATAL_FAILURE(settle());

    EXPECT_TRUE(std::holds_alternative<host::DragEnter>(m_reports.front().kind));
    EXPECT_TRUE(std::holds_alternative<host::DragLeave>(m_reports.back().kind));
    EXPECT_EQ(count<host::DragEnter>(), 1u);
    EXPECT_EQ(count<host::DragLeave>(), 1u);
    EXPECT_EQ(count<host::DragDrop>(), 0u);
}

// --- the shell against the test store --------------------------------------------------------------

class PoliciesTest : public ShellTest {
protected:
    // The store root sends the shell on to `page` (a path below /policies/).
    void start_at(const std::string& page)
    {
        m_shell = launch_at(page);
        ASSERT_NE(m_shell, nullptr);
        auto window = window_of(*m_shell);
        ASSERT_TRUE(window.has_value());
        m_window = *window;
    }

    std::optional<Report> wait_for_load(std::string_view path, std::string_view search = {})
    {
        auto report = store().wait_for_report([&](const Report& r) {
            return report_text(r, "kind") == "load" && report_text(r, "path") == path
                && (search.empty() || report_text(r, "search") == search);
        });
        if (!report)
            ADD_FAILURE() << "no page load of " << path << search << output_of(*m_shell);
        return report;
    }

    // A click in the middle of the web view (the menu bar is at the top of the 1200 x 800 window).
    void click(unsigned button) { ASSERT_TRUE(display()->click(m_window, 600, 500, button)); }

    ShellProcess* m_shell = nullptr;
    XWindowId m_window = 0;
};

TEST_F(PoliciesTest, LinkToAnotherOriginLoadsInTheSameView)
{
    ASSERT_NO_FATAL_FAILURE(start_at("/policies/link.html"));
    ASSERT_TRUE(wait_for_load("/policies/link.html"));

    ASSERT_NO_FATAL_FAILURE(click(1));
    auto landed = wait_for_load("/policies/landed.html");
    ASSERT_TRUE(landed);
    std::string other_origin = TestStore::other_origin();
    other_origin.pop_back(); // the origin has no path
    EXPECT_EQ(report_text(*landed, "origin"), other_origin);
    // The page's history shows the same view went there, and no other window opened.
    EXPECT_EQ((*landed)["historyLength"], 2);
    EXPECT_EQ(display()->windows_of(m_shell->pid()).size(), 1u);
}

TEST_F(PoliciesTest, WindowOpenOpensNothing)
{
    ASSERT_NO_FATAL_FAILURE(start_at("/policies/open.html"));
    ASSERT_TRUE(wait_for_load("/policies/open.html"));

    ASSERT_NO_FATAL_FAILURE(click(1));
    auto opened = store().wait_for_report("open", "/policies/open.html");
    ASSERT_TRUE(opened) << output_of(*m_shell);
    EXPECT_EQ((*opened)["opened"], false);
    EXPECT_EQ(store().request_count("/policies/landed.html"), 0u);
    EXPECT_EQ(display()->windows_of(m_shell->pid()).size(), 1u);
}

TEST_F(PoliciesTest, BackButtonGoesBackUnlessThePageCancelsTheMouseup)
{
    ASSERT_NO_FATAL_FAILURE(start_at("/policies/history.html?step=a"));
    // The page walks a -> b -> c by itself.
    for (const char* step : { "?step=a", "?step=b", "?step=c" })
        ASSERT_TRUE(wait_for_load("/policies/history.html", step)) << step;

    // The first back click: step c cancels its mouseup, so the page stays.
    ASSERT_NO_FATAL_FAILURE(click(8));
    auto first = store().wait_for_report("mouseup", "/policies/history.html");
    ASSERT_TRUE(first) << output_of(*m_shell);
    EXPECT_EQ(report_text(*first, "step"), "c");
    EXPECT_EQ((*first)["button"], 3);
    EXPECT_EQ((*first)["cancelled"], true);
    EXPECT_EQ(report_text(*first, "target"), "surface");

    // The second one is not cancelled: back to b.
    ASSERT_NO_FATAL_FAILURE(click(8));
    auto second = store().wait_for_report("mouseup", "/policies/history.html");
    ASSERT_TRUE(second);
    EXPECT_EQ(report_text(*second, "step"), "c");
    EXPECT_EQ((*second)["cancelled"], false);
    ASSERT_TRUE(wait_for_load("/policies/history.html", "?step=b"));

    // Forward returns to c, which holds only if the cancelled click had not gone back as well.
    ASSERT_NO_FATAL_FAILURE(click(9));
    auto third = store().wait_for_report("mouseup", "/policies/history.html");
    ASSERT_TRUE(third);
    EXPECT_EQ(report_text(*third, "step"), "b");
    EXPECT_EQ((*third)["button"], 4);
    auto back_at_c = store().wait_for_report("load", "/policies/history.html");
    ASSERT_TRUE(back_at_c);
    EXPECT_EQ(report_text(*back_at_c, "search"), "?step=c");
}

// Registers, in the HOME of the shells under test, the desktop's default mail program: a recorder
// that writes each address it is started with into the file it returns.
std::filesystem::path register_mail_recorder(const std::filesystem::path& home)
{
    const std::filesystem::path record = home / "mail-program-called-with";
    const std::filesystem::path program = home / "record-mail.sh";
    std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << record.string() << "'\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);

    std::filesystem::create_directories(home / ".local/share/applications");
    std::ofstream(home / ".local/share/applications/corvane-test-mail.desktop")
        << "[Desktop Entry]\nType=Application\nName=Test mail\nExec=" << program.string()
        << " %u\nMimeType=x-scheme-handler/mailto;\n";
    std::filesystem::create_directories(home / ".config");
    std::ofstream(home / ".config/mimeapps.list")
        << "[Default Applications]\nx-scheme-handler/mailto=corvane-test-mail.desktop\n";
    return record;
}

TEST_F(PoliciesTest, MailLinkGoesToTheDesktopsMailProgramAndThePageStays)
{
    const auto record = register_mail_recorder(home());
    ASSERT_NO_FATAL_FAILURE(start_at("/policies/contact.html"));
    ASSERT_TRUE(wait_for_load("/policies/contact.html"));

    // The link covers the upper half of the view.
    ASSERT_TRUE(display()->click(m_window, 600, 200, 1));
    ASSERT_TRUE(wait_until([&] { return !file_text(record).empty(); }, k_wait_bound))
        << "the mail program was not started" << output_of(*m_shell);
    EXPECT_EQ(file_text(record), "mailto:orders@corvane.test?subject=Order%20123\n");

    // The contact page is still the document shown, not an error page in its place.
    ASSERT_TRUE(display()->click(m_window, 600, 600, 1));
    auto stayed = store().wait_for_report("still-here", "/policies/contact.html");
    ASSERT_TRUE(stayed) << output_of(*m_shell);
    EXPECT_EQ((*stayed)["historyLength"], 1);
    EXPECT_EQ(display()->windows_of(m_shell->pid()).size(), 1u);
}

TEST_F(PoliciesTest, FullscreenHidesTheMenuBarUntilThePageLeavesIt)
{
    ASSERT_NO_FATAL_FAILURE(start_at("/policies/fullscreen.html"));
    ASSERT_TRUE(wait_for_load("/policies/fullscreen.html"));
    auto sized = store().wait_for_report("sized", "/policies/fullscreen.html");
    ASSERT_TRUE(sized) << output_of(*m_shell);
    const int with_bar = (*sized)["innerHeight"];

    ASSERT_NO_FATAL_FAILURE(click(1));
    auto entered = store().wait_for_report(
        [](const Report& r) { return report_text(r, "kind") == "resize" && r["fullscreen"] == true; });
    ASSERT_TRUE(entered) << nlohmann::json(store().reports()).dump() << output_of(*m_shell);
    // The page has the whole window, as big as the window manager made it (the test's display
    // has none, so the window keeps its size): no menu bar above it.
    auto geometry = display()->geometry(m_window);
    ASSERT_TRUE(geometry);
    EXPECT_EQ((*entered)["innerHeight"], geometry->height) << entered->dump();
    EXPECT_GT((*entered)["innerHeight"], with_bar);

    ASSERT_NO_FATAL_FAILURE(click(1));
    auto left = store().wait_for_report([&](const Report& r) {
        return report_text(r, "kind") == "resize" && r["fullscreen"] == false && r["innerHeight"] == with_bar;
    });
    ASSERT_TRUE(left) << nlohmann::json(store().reports()).dump() << output_of(*m_shell);
}

TEST_F(PoliciesTest, ZoomKeysReachThePageAsKeys)
{
    ASSERT_NO_FATAL_FAILURE(start_at("/policies/keys.html"));
    ASSERT_TRUE(wait_for_load("/policies/keys.html"));

    for (auto [combination, key] :
        { std::pair { "ctrl+plus", "+" }, { "ctrl+minus", "-" }, { "ctrl+0", "0" } }) {
        SCOPED_TRACE(combination);
        ASSERT_TRUE(display()->press_keys(m_window, combination));
        auto report = store().wait_for_report("key", "/policies/keys.html");
        ASSERT_TRUE(report) << output_of(*m_shell);
        EXPECT_EQ(report_text(*report, "key"), key);
        EXPECT_EQ((*report)["ctrlKey"], true);
        EXPECT_EQ((*report)["zoom"], 1); // nothing zoomed the page in between
    }
}

} // namespace
} // namespace corvane::testing
