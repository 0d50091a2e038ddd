/*
 * Builds real GTK windows and web views through the window factory and checks what reaches the
 * native widgets, the manager's tables and the event queue. Creation does part of the work at once
 * and queues the rest, so many tests look at the window before and after run_queued(), which runs
 * the queued requests and returns the events left for the loop. Work that GTK or a release puts on
 * the main context needs iterate_until() instead. The later tests follow the ends of a window's
 * life: close requests, a page closing itself, a record dropped on another thread and a web view
 * that cannot be built.
 */
#include "context/config/build_context.hpp"
#include "host/loop/ui_thread.hpp"
#include "host/shell_manager.hpp"
#include "host/web/host_webview.hpp"
#include "host/web/scheme_transport.hpp"
#include "host/web/web_context_store.hpp"
#include "host/window/host_window.hpp"
#include "host/window/window_factory.hpp"
#include "tests/support/display/display_test.hpp"
#include "tests/support/finalisation_watch.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace corvane::host {
namespace {

// Windows built in this process by the factory, with the loop's queue in the test's hands: the
// queued window requests run when the test says so.
class WindowBuilding : public corvane::testing::ShellDisplayTest {
protected:
    void SetUp() override
    {
        // A fatal failure inside the base class only returns from that function; the macro makes
        // this one return too, so m_spec is not touched in a half-prepared fixture.
        ASSERT_NO_FATAL_FAILURE(ShellDisplayTest::SetUp());
        // The tests look the window and its web view up under this label.
        m_spec.label = "probe";
    }

    std::shared_ptr<HostWindow> create() { return create_window(); }
};

TEST_F(WindowBuilding, MainWindowHasItsBoxWebViewAndRegistrations)
{
    auto window = create();
    ASSERT_TRUE(window && window->gtk_window());
    GtkWindow* native = window->gtk_window();
    EXPECT_EQ(gtk_widget_get_parent(GTK_WIDGET(window->content_box())), GTK_WIDGET(native));
    EXPECT_EQ(
        gtk_orientable_get_orientation(GTK_ORIENTABLE(window->content_box())), GTK_ORIENTATION_VERTICAL);
    EXPECT_STREQ(gtk_window_get_title(native), "Corvane E-Commerce");
    EXPECT_TRUE(gtk_window_get_decorated(native));
    EXPECT_TRUE(gtk_window_get_resizable(native));
    EXPECT_TRUE(gtk_widget_get_visible(GTK_WIDGET(native)));
    GdkPixbuf* icon = gtk_window_get_icon(native);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(gdk_pixbuf_get_width(icon), 32);
    // 32 pixels of 4 bytes make 128 bytes, so the rows are RGBA without padding.
    EXPECT_EQ(gdk_pixbuf_get_rowstride(icon), 128);

    // No application menu here: the web view is the box's only child, filling it.
    GList* children = gtk_container_get_children(GTK_CONTAINER(window->content_box()));
    // GTK returns a new list of borrowed children. The count and the first child are read before
    // the list is freed; the child itself still belongs to the box.
    const guint child_count = g_list_length(children);
    GtkWidget* page = children ? GTK_WIDGET(children->data) : nullptr;
    g_list_free(children);
    ASSERT_EQ(child_count, 1u);
    ASSERT_TRUE(WEBKIT_IS_WEB_VIEW(page));
    gboolean expand = FALSE;
    gboolean fill = FALSE;
    // The two null arguments are the padding and the pack type, which this test does not need.
    gtk_box_query_child_packing(window->content_box(), page, &expand, &fill, nullptr, nullptr);
    EXPECT_TRUE(expand && fill);
    EXPECT_STREQ(static_cast<const char*>(g_object_get_data(G_OBJECT(page), k_webview_label_key)), "probe");
    // "about:blank" loads nothing.
    EXPECT_EQ(webkit_web_view_get_uri(WEBKIT_WEB_VIEW(page)), nullptr);

    ShellManager& manager = m_handle->manager();
    EXPECT_EQ(manager.find_window("probe"), window);
    auto webview = manager.find_webview("probe");
    ASSERT_TRUE(webview);
    EXPECT_EQ(GTK_WIDGET(webview->widget()), page);
    auto* entry = manager.window_registry().find(window->id());
    ASSERT_NE(entry, nullptr);
    // The registry entry links the shell's own window id to the id GTK gave the native window,
    // which is the one window events carry.
    EXPECT_EQ(entry->native_id, gtk_application_window_get_id(GTK_APPLICATION_WINDOW(native)));
    EXPECT_EQ(entry->webview_labels, std::vector<std::string> { "probe" });
    EXPECT_TRUE(std::filesystem::is_directory(m_directory->path() / "data"));
}

TEST_F(WindowBuilding, FlagsOfTheDefinitionReachTheWindow)
{
    // Decorations, resizing and visibility are set to the reverse of what the main window test
    // finds, so a flag that gets lost shows up as a failure.
    m_spec.decorations = false;
    m_spec.resizable = false;
    m_spec.closable = false;
    m_spec.visible = false;
    m_spec.focus = false;
    m_spec.skip_taskbar = true;
    m_spec.background_color = context::Color { 10, 20, 30, 255 };
    m_spec.title = "Probe";
    auto window = create();
    ASSERT_TRUE(window && window->gtk_window());
    GtkWindow* native = window->gtk_window();
    EXPECT_FALSE(gtk_window_get_decorated(native));
    EXPECT_FALSE(gtk_window_get_resizable(native));
    EXPECT_FALSE(gtk_window_get_deletable(native));
    EXPECT_FALSE(gtk_widget_get_visible(GTK_WIDGET(native)));
    EXPECT_FALSE(gtk_window_get_accept_focus(native));
    EXPECT_STREQ(gtk_window_get_title(native), "Probe");

    // Skip hints and the background are among the requests queued for the loop.
    EXPECT_FALSE(gtk_window_get_skip_taskbar_hint(native));
    // Not set yet, which proves that the values read further down were put there by the queued
    // requests.
    EXPECT_EQ(g_object_get_data(G_OBJECT(native), "background_color"), nullptr);
    // An empty result means that the queued requests left no event behind for the loop.
    EXPECT_TRUE(run_queued().empty());
    EXPECT_TRUE(gtk_window_get_skip_taskbar_hint(native));
    EXPECT_TRUE(gtk_window_get_skip_pager_hint(native));
    const auto* color
        = static_cast<const context::Color*>(g_object_get_data(G_OBJECT(native), "background_color"));
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(*color, (context::Color { 10, 20, 30, 255 }));
}

TEST_F(WindowBuilding, AFixedSizeWindowDefinedMaximizedIsFixedAgainOnceItsMaximizeStepsRan)
{
    // GTK maximizes only a resizable window: the steps allow resizing for the moment of the request.
    m_spec.maximized = true;
    m_spec.resizable = false;
    auto window = create();
    ASSERT_TRUE(window && window->gtk_window());
    GtkWindow* native = window->gtk_window();
    // The result of the wait is not used: the check below reads the same property and gives the
    // better message if time ran out.
    iterate_until([&] { return !gtk_window_get_resizable(native); });
    EXPECT_FALSE(gtk_window_get_resizable(native)) << "the last step never ran";
}

TEST_F(WindowBuilding, WiredWindowPostsItsCloseRequestAndStaysOpen)
{
    auto window = create();
    ASSERT_TRUE(window && window->gtk_window());
    // Clears away what creation queued, so the events collected later come from the delete event.
    run_queued();
    // A hand-made delete event: the emission runs the connected handlers synchronously and stores
    // their answer in `handled`.
    GdkEvent* event = gdk_event_new(GDK_DELETE);
    gboolean handled = FALSE;
    g_signal_emit_by_name(window->gtk_window(), "delete-event", event, &handled);
    gdk_event_free(event);
    // TRUE tells GTK the event has been dealt with, which keeps its default handling from
    // destroying the window.
    EXPECT_TRUE(handled);
    auto events = run_queued();
    // Fatal when empty, since back() on an empty vector is undefined.
    ASSERT_FALSE(events.empty());
    const auto* posted = std::get_if<WindowEvent>(&events.back());
    ASSERT_NE(posted, nullptr);
    EXPECT_EQ(posted->native_id, window->native_id());
    EXPECT_TRUE(std::holds_alternative<CloseRequested>(posted->kind));
    EXPECT_FALSE(gtk_widget_in_destruction(GTK_WIDGET(window->gtk_window())));
}

TEST_F(WindowBuilding, ACloseRequestBeforeTheLoopRanIsPostedAndTheWindowStays)
{
    auto window = create();
    ASSERT_TRUE(window && window->gtk_window());
    GtkWindow* native = window->gtk_window();
    // GObject sets `native` to null when the window goes away, so the check below can tell without
    // touching freed memory.
    g_object_add_weak_pointer(G_OBJECT(native), reinterpret_cast<gpointer*>(&native));
    // The user closes the window before the loop ran any of the requests queued at its creation:
    // GTK sends the delete event from its own idle callback and destroys the window unless a
    // handler takes the event.
    gtk_window_close(native);
    // Runs at most 50 iterations without blocking and stops early when nothing was ready. The
    // loop's queue is left alone, so the creation requests are still waiting while GTK delivers
    // the event.
    for (int i = 0; i < 50 && g_main_context_iteration(nullptr, FALSE); ++i) { }
    ASSERT_NE(native, nullptr) << "GTK destroyed the window behind the loop's back";
    EXPECT_FALSE(gtk_widget_in_destruction(GTK_WIDGET(native)));
    // The weak pointer refers to a local variable, so it has to be removed before the function
    // returns, or a later finalisation would write to a dead stack slot.
    g_object_remove_weak_pointer(G_OBJECT(native), reinterpret_cast<gpointer*>(&native));

    auto events = run_queued();
    // Searches all the events instead of taking the last one, because the creation requests run in
    // the same pass and their events may come before or after.
    const bool close_posted = std::ranges::any_of(events, [&](const LoopEvent& event) {
        const auto* posted = std::get_if<WindowEvent>(&event);
        return posted && posted->native_id == window->native_id()
            && std::holds_alternative<CloseRequested>(posted->kind);
    });
    EXPECT_TRUE(close_posted);
}

TEST_F(WindowBuilding, AWebViewClosedByItsPageLeavesEveryTableAndIsFinalised)
{
    auto window = create();
    ASSERT_TRUE(window && window->gtk_window());
    run_queued();
    ShellManager& manager = m_handle->manager();
    auto webview = manager.find_webview("probe");
    ASSERT_TRUE(webview);
    ASSERT_NE(webview->widget(), nullptr);
    // The test keeps its `webview` record to the end, so finalisation also proves that a live
    // record does not hold on to a closed widget.
    corvane::testing::FinalisationWatch gone(webview->widget());

    // What WebKit emits for the page's window.close().
    g_signal_emit_by_name(webview->widget(), "close");
    // The last references may only go in later main context work, so the test iterates instead of
    // checking straight after the signal.
    EXPECT_TRUE(iterate_until([&] { return gone.finalised(); }))
        << "something still holds the closed web view";

    EXPECT_EQ(manager.find_webview("probe"), nullptr);
    EXPECT_TRUE(window->web_views().empty());
    // The window's registry entry must survive with an empty label list: only the web view has
    // gone.
    auto* entry = manager.window_registry().find(window->id());
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->webview_labels.empty());
    EXPECT_FALSE(WebContextStore::shared().webview_labels(m_spec.data_directory).contains("probe"));
    // The surviving record must answer null here and not keep a dangling pointer to the finalised
    // widget.
    EXPECT_EQ(webview->widget(), nullptr);
    // The window stays, showing what is left of it.
    EXPECT_TRUE(gtk_widget_get_visible(GTK_WIDGET(window->gtk_window())));
}

TEST_F(WindowBuilding, AWebViewRecordDroppedOnAWorkerReleasesItsWidgetOnTheUiThread)
{
    auto record = std::make_shared<HostWebView>("loose", "loose", 99, LoopProxy(m_queue));
    WebKitWebView* widget = WEBKIT_WEB_VIEW(webkit_web_view_new());
    // A new widget starts with a floating reference. Sinking it gives the test a reference of its
    // own, which keeps the widget alive until the record has taken one too.
    g_object_ref_sink(widget);
    record->set_widget(widget);
    g_object_unref(widget); // the record holds the last reference
    bool finalised_on_worker = false;
    bool finalised = false;
    // The callback below is a plain C function pointer and cannot capture anything, so its data
    // pointer carries these addresses. The struct has to stay in scope until the widget has gone.
    struct Seen {
        bool* finalised;
        bool* on_worker;
        std::thread::id ui;
    } seen { &finalised, &finalised_on_worker, std::this_thread::get_id() };
    // GObject calls a weak notify on the thread that disposes the object, which is how the test
    // learns where the release took place.
    g_object_weak_ref(
        G_OBJECT(widget),
        [](gpointer data, GObject*) {
            auto* watch = static_cast<Seen*>(data);
            *watch->finalised = true;
            *watch->on_worker = std::this_thread::get_id() != watch->ui;
        },
        &seen);

    // Moving the pointer leaves the worker as sole owner, so the record is destroyed there and not
    // here; `mutable` is needed because reset() changes the captured pointer.
    std::thread([held = std::move(record)]() mutable { held.reset(); }).join();
    // The widget's release has been passed on to this thread and takes place only once its main
    // context is iterated.
    EXPECT_TRUE(iterate_until([&] { return finalised; }));
    EXPECT_FALSE(finalised_on_worker);
}

TEST_F(WindowBuilding, AWebViewThatCannotBeBuiltTakesItsWindowAway)
{
    // This proxy setting is what makes building the web view fail, while the window around it can
    // still be created.
    m_spec.proxy_url = context::parse_url("https://proxy.example:8443").value();
    auto window = create();
    ASSERT_TRUE(window); // the requester is not told
    EXPECT_EQ(m_handle->manager().find_webview("probe"), nullptr);
    auto events = run_queued();
    // Exactly one event: the loop hears of the failure as the destruction of that window and gets
    // nothing else to handle.
    ASSERT_EQ(events.size(), 1u);
    const auto* posted = std::get_if<WindowEvent>(&events[0]);
    ASSERT_NE(posted, nullptr);
    EXPECT_EQ(posted->native_id, window->native_id());
    EXPECT_TRUE(std::holds_alternative<Destroyed>(posted->kind));
}

} // namespace
} // namespace corvane::host
