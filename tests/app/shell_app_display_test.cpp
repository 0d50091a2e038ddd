/*
 * Runs the whole shell in the test process and checks the order of its events from start to exit.
 * The application callback does two jobs: it writes each event down as a string, and it acts as
 * the user by closing the window or activating the application when the queue is drained. GTK
 * calls have to be made from there, because run_until_exit returns only when the loop is over. The
 * recorded strings are compared after that.
 */
#include "app/shell_builder.hpp"
#include "context/config/build_context.hpp"
#include "host/web/host_webview.hpp"
#include "host/window/host_window.hpp"
#include "tests/support/display/display_test.hpp"
#include "tests/support/finalisation_watch.hpp"
#include "tests/support/main_context.hpp"

#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace corvane::app {
namespace {

// The real shell assembled in this process, its ShellEvents recorded by the application callback.
class ShellAppTest : public corvane::testing::DisplayTest {
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp returns only from that function, so this wrapper is
        // what stops the set-up here as well.
        ASSERT_NO_FATAL_FAILURE(DisplayTest::SetUp());
        // Website data of this run goes to a scratch directory, never the user's.
        auto data_home = corvane::testing::TemporaryDirectory::create("corvane-shell-app-test");
        ASSERT_TRUE(data_home) << data_home.error().message;
        m_data_home.emplace(std::move(data_home).value());
        // Has to be set before a test body calls build_app, as the window's data directory is
        // chosen while the shell creates its window.
        setenv("XDG_DATA_HOME", m_data_home->path().c_str(), 1);
    }

    // Turns an event into text that can be counted and searched for. Kinds without a branch of
    // their own end up as "WebviewNotice", so a new event type would be recorded under that name
    // until it gets one.
    static std::string describe(const host::ShellEvent& event)
    {
        return std::visit(
            [](const auto& value) -> std::string {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, host::LoopResumed>)
                    return "LoopResumed";
                else if constexpr (std::is_same_v<T, host::ShellReady>)
                    return "ShellReady";
                else if constexpr (std::is_same_v<T, host::QueueDrained>)
                    return "QueueDrained";
                else if constexpr (std::is_same_v<T, host::ExitPending>)
                    return "ExitPending";
                else if constexpr (std::is_same_v<T, host::ShellExit>)
                    return "ShellExit";
                else if constexpr (std::is_same_v<T, host::WindowNotice>) {
                    if (std::holds_alternative<host::CloseRequested>(value.kind))
                        return "WindowNotice:" + value.label + ":close-requested";
                    if (std::holds_alternative<host::Destroyed>(value.kind))
                        return "WindowNotice:" + value.label + ":destroyed";
                    // Other window notices, such as moves or focus changes, carry the label alone
                    // and so never add to the close or destroyed counts.
                    return "WindowNotice:" + value.label;
                } else if constexpr (std::is_same_v<T, host::MenuActivated>)
                    return "MenuActivated:" + value.activation.id;
                else
                    return "WebviewNotice";
            },
            event);
    }

    // The shell as the entry function builds it, with the compiled context and no arguments.
    static Result<ShellApp> build_app()
    {
        auto builder = ShellBuilder::create();
        if (!builder)
            return builder.error();
        auto shell_context = context::build_context();
        if (!shell_context)
            return shell_context.error();
        char program[] = "corvane-ecommerce";
        char* argv[] = { program, nullptr };
        return std::move(*builder).build(std::move(*shell_context), context::ShellEnv::capture(1, argv));
    }

    // As the window manager's close button would: GTK's delete-event on the window "main".
    static void request_close(const host::ShellHandle& handle)
    {
        // The event goes through GTK's own dispatch, so the window's delete-event handler runs
        // before this helper returns. That handler only posts a close request; the window is still
        // there afterwards and goes away in a later turn of the loop.
        auto window = handle.manager().find_window("main");
        ASSERT_TRUE(window && window->gtk_window());
        GdkEvent* delete_event = gdk_event_new(GDK_DELETE);
        // gdk_event_free drops a reference on the event's window, so the event needs one of its
        // own. Without g_object_ref the free would take away a reference that belongs to the
        // widget.
        delete_event->any.window
            = GDK_WINDOW(g_object_ref(gtk_widget_get_window(GTK_WIDGET(window->gtk_window()))));
        gtk_main_do_event(delete_event);
        gdk_event_free(delete_event);
    }

    std::optional<corvane::testing::TemporaryDirectory> m_data_home;
};

TEST_F(ShellAppTest, StartsInOrderAndExitsWithZeroWhenTheLastWindowCloses)
{
    auto app = build_app();
    ASSERT_TRUE(app) << app.error().message;

    std::vector<std::string> events;
    // The queue can drain more than once before the window is gone. The flag keeps it to a single
    // delete-event, which the count of one close request below relies on.
    bool close_requested = false;
    std::optional<corvane::testing::FinalisationWatch> window_gone;
    std::optional<corvane::testing::FinalisationWatch> webview_gone;
    int status
        = std::move(*app).run_until_exit([&](const host::ShellHandle& handle, const host::ShellEvent& event) {
              events.push_back(describe(event));
              if (std::holds_alternative<host::QueueDrained>(event) && !close_requested) {
                  close_requested = true;
                  // As the window manager's close button would: GTK's delete-event on the window.
                  auto window = handle.manager().find_window("main");
                  ASSERT_TRUE(window);
                  auto webview = handle.manager().find_webview("main");
                  ASSERT_TRUE(webview);
                  ASSERT_TRUE(window->gtk_window() && webview->widget());
                  // The watches are set while both widgets are alive, before the close is sent.
                  // The local window and webview pointers end with this callback, so they do not
                  // keep anything alive when finalisation is checked.
                  window_gone.emplace(window->gtk_window());
                  webview_gone.emplace(webview->widget());
                  GdkEvent* delete_event = gdk_event_new(GDK_DELETE);
                  delete_event->any.window
                      = GDK_WINDOW(g_object_ref(gtk_widget_get_window(GTK_WIDGET(window->gtk_window()))));
                  gtk_main_do_event(delete_event);
                  gdk_event_free(delete_event);
              }
          });

    EXPECT_EQ(status, 0);
    // Stops the test before the fixed positions below are read: the first two events and the last
    // two.
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events[0], "LoopResumed");
    EXPECT_EQ(events[1], "ShellReady");
    // Gives the index of the first event with that name, or events.size() when there is none. A
    // missing name on the left of EXPECT_LT therefore fails, while one on the right would pass,
    // which is why the counts are checked too.
    auto position = [&](const std::string& name) {
        return std::find(events.begin(), events.end(), name) - events.begin();
    };
    EXPECT_LT(position("ShellReady"), position("QueueDrained"));
    // One close request, then one destroyed window, then the exit decision and the exit itself.
    EXPECT_EQ(std::count(events.begin(), events.end(), "WindowNotice:main:close-requested"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "WindowNotice:main:destroyed"), 1);
    EXPECT_LT(position("WindowNotice:main:close-requested"), position("WindowNotice:main:destroyed"));
    EXPECT_LT(position("WindowNotice:main:destroyed"), position("ExitPending"));
    EXPECT_EQ(events.back(), "ShellExit");
    EXPECT_EQ(events[events.size() - 2], "ExitPending");

    // Nothing keeps the closed window or its web view, though the shell object still exists:
    // releases posted to the UI thread still run.
    ASSERT_TRUE(window_gone && webview_gone);
    // The loop has ended, so releases still waiting in the main context run only because the test
    // iterates it here, up to the time bound.
    corvane::testing::iterate_until([&] { return window_gone->finalised() && webview_gone->finalised(); },
        corvane::testing::k_wait_bound);
    EXPECT_TRUE(window_gone->finalised()) << "the closed window is still held";
    EXPECT_TRUE(webview_gone->finalised()) << "the closed window's web view is still held";
}

TEST_F(ShellAppTest, ALaterActivationKeepsTheWindowsItFinds)
{
    auto app = build_app();
    ASSERT_TRUE(app) << app.error().message;

    // Another launch in the desktop session activates the running application as this does; the
    // queue is drained again only once that activation has been handled.
    std::vector<std::string> events;
    int drained = 0;
    // Holding the pointer keeps the first window's record alive, so a replacement could not turn
    // up at the same address and pass the comparison.
    std::shared_ptr<host::HostWindow> first_window;
    std::vector<GtkWindow*> windows_after;
    int status
        = std::move(*app).run_until_exit([&](const host::ShellHandle& handle, const host::ShellEvent& event) {
              events.push_back(describe(event));
              if (!std::holds_alternative<host::QueueDrained>(event))
                  return;
              ++drained;
              GtkApplication* application = handle.manager().application();
              if (drained == 1) {
                  first_window = handle.manager().find_window("main");
                  g_application_activate(G_APPLICATION(application));
              } else if (drained == 2) {
                  // The list belongs to GTK and is not freed here. Only the number of collected
                  // pointers is used later, as the window itself is destroyed by then.
                  for (GList* item = gtk_application_get_windows(application); item; item = item->next)
                      windows_after.push_back(GTK_WINDOW(item->data));
                  EXPECT_EQ(handle.manager().find_window("main"), first_window);
                  request_close(handle);
              }
          });

    EXPECT_EQ(status, 0);
    // A second activation must not run the start-up again.
    EXPECT_EQ(std::count(events.begin(), events.end(), "ShellReady"), 1);
    ASSERT_TRUE(first_window);
    EXPECT_EQ(windows_after.size(), 1u);
    EXPECT_EQ(std::count(events.begin(), events.end(), "WindowNotice:main:destroyed"), 1);
}

TEST_F(ShellAppTest, AHeldCloseRequestIsFollowedByOneThatClosesTheWindow)
{
    auto app = build_app();
    ASSERT_TRUE(app) << app.error().message;

    // The application asks to hold every close request; the customer closes twice in a row.
    std::vector<std::string> events;
    int requests_sent = 0;
    int requests_heard = 0;
    int status
        = std::move(*app).run_until_exit([&](const host::ShellHandle& handle, const host::ShellEvent& event) {
              events.push_back(describe(event));
              // Only notices that offer a veto are answered and counted.
              if (const auto* notice = std::get_if<host::WindowNotice>(&event); notice && notice->veto) {
                  *notice->veto = true;
                  ++requests_heard;
              }
              // A new request goes out only after the last one was heard. With sent and heard at 0
              // and 0 the first is sent; at 1 and 0 nothing happens; at 1 and 1 the second is
              // sent; at 2 the limit ends it.
              if (std::holds_alternative<host::QueueDrained>(event) && requests_sent == requests_heard
                  && requests_sent < 2) {
                  ++requests_sent;
                  request_close(handle);
              }
          });

    // The first request was held, the second closed the window and the process ended with 0.
    EXPECT_EQ(status, 0);
    // The callback asked to hold the second request as well, so the window closed in spite of that
    // veto.
    EXPECT_EQ(requests_heard, 2);
    auto position = [&](const std::string& name) {
        return std::find(events.begin(), events.end(), name) - events.begin();
    };
    // The search starts one past the first close request: if that is event 5, it looks from event
    // 6 on. Without a second request the result is events.size(), and the comparison below fails.
    auto second_request = std::find(events.begin() + position("WindowNotice:main:close-requested") + 1,
                              events.end(), "WindowNotice:main:close-requested")
        - events.begin();
    EXPECT_LT(second_request, position("WindowNotice:main:destroyed"));
    EXPECT_EQ(std::count(events.begin(), events.end(), "WindowNotice:main:destroyed"), 1);
    EXPECT_EQ(events.back(), "ShellExit");
}

} // namespace
} // namespace corvane::app
