#pragma once

#include "context/config/shell_context.hpp"
#include "context/config/window_spec.hpp"
#include "context/support/glib_ptr.hpp"
#include "host/loop/loop_queue.hpp"
#include "host/shell_manager.hpp"
#include "host/window/host_window.hpp"
#include "tests/support/temporary_directory.hpp"
#include "tests/support/test_store.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

// The harness of the tests that build GTK and WebKit objects in the test process. Such a test file
// is named *_display_test.cpp: the suite runs it under a display (Xvfb, then weston), one test per
// process, each in a session of its own.

namespace corvane::testing {

// A test that needs GTK: SetUp starts GTK for the process (once) on the test's thread, which it
// records as the UI thread, and fails the test when there is no display.
class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override;

    // The process's one GtkApplication, registered: GTK starts up an application once per process.
    static GtkApplication* application();
};

// A shell in this process: its manager with a loop queue the test runs itself, a temporary
// directory, and the definition of a window to create, `main` on about:blank with its data in the
// directory. TearDown destroys every window the shell still has.
class ShellDisplayTest : public DisplayTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The context the shell is made with: the compiled one unless the fixture gives another.
    virtual Result<context::ShellContext> make_shell_context();

    host::ShellHandle& handle() { return *m_handle; }
    host::ShellManager& manager() { return m_handle->manager(); }

    // Creates the window of m_spec through the window factory; null (and a failure) when it fails.
    std::shared_ptr<host::HostWindow> create_window();

    // Runs the UI tasks on the loop's queue, as the loop would; returns the other events, in order.
    std::vector<host::LoopEvent> run_queued();

    // Iterates the main context, running the queue's UI tasks too (other events stay queued), until
    // `condition` holds or `bound` has passed.
    bool iterate_until(
        const std::function<bool()>& condition, std::chrono::milliseconds bound = k_wait_bound);

    std::shared_ptr<host::LoopQueue> m_queue = std::make_shared<host::LoopQueue>();
    std::optional<host::ShellHandle> m_handle;
    std::optional<TemporaryDirectory> m_directory;
    context::WindowSpec m_spec;
};

// One WebKit web view in a window of its own, without a shell. A fixture that needs a web context
// of its own gives it in web_context() before this SetUp runs.
class WebViewDisplayTest : public DisplayTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The web context the view is made with; null for WebKit's default one.
    virtual WebKitWebContext* web_context() { return nullptr; }

    // Loads and waits until the load has finished; a failure when it did not within the bound.
    void load_html_and_wait(const std::string& html, const std::string& base_uri);
    void load_uri_and_wait(const std::string& uri);

    // Runs `script` in the page and returns its value as JSON (nullopt on a script error).
    std::optional<nlohmann::json> evaluate(const std::string& script);

    GtkWidget* m_window = nullptr;
    GtkWidget* m_box = nullptr; // the window's child, holding the web view
    WebKitWebView* m_view = nullptr; // owned by m_window; cleared when the widget goes

private:
    void load_and_wait(const std::function<void()>& start_loading);
};

} // namespace corvane::testing
