// How a web view of the shell behaves once a page is in it, in this process, with the policies
// connected as the window factory connects them: the history pointer buttons, page-load reports
// and queued scripts, refused navigation, closing from the page, and file drops.
#include "context/support/glib_ptr.hpp"
#include "context/support/url.hpp"
#include "host/policies/pointer_button_script.hpp"
#include "host/policies/webview_policies.hpp"
#include "host/web/host_webview.hpp"
#include "tests/support/display/display_test.hpp"
#include "tests/support/finalisation_watch.hpp"
#include "tests/support/main_context.hpp"
#include "tests/support/test_store.hpp"

#include <webkit2/webkit2.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

// Xlib last: its macros (None, Bool, Status...) would collide with the headers above.
#include <gdk/gdkx.h>

#include <X11/extensions/XTest.h>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corvane::testing {
namespace {

using host::PointerAction;
using host::PointerButtonEvent;

constexpr const char* k_page_base = "http://policies.test/";

// The record a shell keeps of the view, and the test store for the pages that need http.
class InProcessWebView : public WebViewDisplayTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(WebViewDisplayTest::SetUp());
        m_record = std::make_shared<host::HostWebView>("main", "main", 1, host::LoopProxy {});
        m_record->set_widget(m_view);
    }

    void TearDown() override
    {
        m_record.reset();
        WebViewDisplayTest::TearDown();
        m_store.reset();
    }

    bool run_until(const std::function<bool()>& condition) { return iterate_until(condition, k_wait_bound); }

    void load_html_and_wait(const char* html) { WebViewDisplayTest::load_html_and_wait(html, k_page_base); }

    // The page in tests/gui/store/policies, from a test store of this test's own. (Over http,
    // unlike a page from load_html, pushState adds history entries.)
    void load_store_page_and_wait(std::string_view page)
    {
        auto store = TestStore::start();
        ASSERT_TRUE(store.has_value()) << store.error().message;
        m_store = std::move(store).value();
        load_uri_and_wait(TestStore::url("policies/") + std::string(page));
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

} // namespace
} // namespace corvane::testing
