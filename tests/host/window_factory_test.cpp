/*
 * Checks what request_window() does on the calling thread before any GTK work: validating the
 * label, creating the data directory, numbering the window and posting the build to the loop. The
 * test thread only plays the UI thread and never runs the posted task, so windows remain unbuilt
 * handles. Requests go through request(), which makes the call on a short-lived worker and hands
 * its result back. Refusals are checked by their message and, while the loop is open, by an empty
 * queue.
 */
#include "context/config/build_context.hpp"
#include "host/loop/ui_thread.hpp"
#include "host/shell_manager.hpp"
#include "host/window/host_window.hpp"
#include "host/window/window_factory.hpp"

#include <glib.h>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace corvane::host {
namespace {

// The checks a window request makes before any GTK work, so no display is needed. The requests
// come from a thread that is not the UI thread, the way a command group would make them.
class WindowRequest : public ::testing::Test {
protected:
    void SetUp() override
    {
        record_ui_thread(); // the test plays the UI thread; requests come from another one
        auto built = context::build_context();
        ASSERT_TRUE(built.has_value()) << built.error().message;
        auto shell_context = std::make_shared<const context::ShellContext>(std::move(built).value());
        m_queue = std::make_shared<LoopQueue>();
        m_handle.emplace(std::make_shared<ShellManager>(shell_context, LoopProxy(m_queue), nullptr));

        char* made = g_dir_make_tmp("corvane-factory-XXXXXX", nullptr);
        ASSERT_NE(made, nullptr);
        // The path makes its own copy of the string, so GLib's buffer can be freed right after.
        m_root = made;
        g_free(made);
        m_spec = context::main_window_spec();
        m_spec.data_directory = m_root / "data"; // never the real per-user directory
    }
    // Also runs after a test has failed, so the temporary tree does not pile up.
    void TearDown() override { std::filesystem::remove_all(m_root); }

    Result<std::shared_ptr<HostWindow>> request(const context::WindowSpec& spec)
    {
        // Empty until the worker fills it in, since there is no result to start from.
        std::optional<Result<std::shared_ptr<HostWindow>>> result;
        // Joining at once keeps the captured references valid and makes the result readable here.
        // No one empties the queue meanwhile, so a request that waited for the loop would hang at
        // this point.
        std::thread([&] { result.emplace(request_window(*m_handle, spec, WebviewHooks {})); }).join();
        return std::move(*result);
    }

    std::shared_ptr<LoopQueue> m_queue;
    // Optional because the handle needs the context and the queue, which exist only once SetUp()
    // has made them.
    std::optional<ShellHandle> m_handle;
    std::filesystem::path m_root;
    context::WindowSpec m_spec;
};

TEST_F(WindowRequest, IsPostedToTheLoopAndAnsweredWithTheHandleAtOnce)
{
    auto window = request(m_spec);
    ASSERT_TRUE(window.has_value()) << window.error().message;
    EXPECT_EQ((*window)->label(), "main");
    EXPECT_EQ((*window)->gtk_window(), nullptr); // built when the loop runs the request
    EXPECT_TRUE(std::filesystem::is_directory(m_root / "data"));
    auto posted = m_queue->pop();
    ASSERT_TRUE(posted.has_value());
    // The single queued event is the build task, still waiting to be run.
    EXPECT_TRUE(std::holds_alternative<UiTask>(*posted));
    EXPECT_TRUE(m_queue->empty());
}

TEST_F(WindowRequest, EveryRequestTakesANewWindowNumber)
{
    auto first = request(m_spec);
    // A label of its own keeps the second request from being refused as a duplicate, so the test
    // is about numbers only.
    m_spec.label = "second";
    auto second = request(m_spec);
    ASSERT_TRUE(first.has_value() && second.has_value());
    EXPECT_NE((*first)->id(), (*second)->id());
}

TEST_F(WindowRequest, FailsWhenTheLoopHasEnded)
{
    m_queue->close();
    auto window = request(m_spec);
    ASSERT_FALSE(window.has_value());
    EXPECT_EQ(window.error().message, "failed to send message to the webview");
}

TEST_F(WindowRequest, RefusesAMalformedLabel)
{
    // The space is the one character that the rule does not allow.
    m_spec.label = "main window";
    auto window = request(m_spec);
    ASSERT_FALSE(window.has_value());
    EXPECT_EQ(window.error().message,
        "Window labels must only include alphanumeric characters, `-`, `/`, `:` and `_`.");
    // The refusal came before anything was posted, so the loop has no build to run for it.
    EXPECT_TRUE(m_queue->empty());
}

TEST_F(WindowRequest, RefusesALabelInUse)
{
    // Registers a window directly under the label that m_spec already has, without going through
    // the factory or GTK.
    ASSERT_TRUE(m_handle->manager().add_window(std::make_shared<HostWindow>("main", 99), "main").has_value());
    auto window = request(m_spec);
    ASSERT_FALSE(window.has_value());
    EXPECT_EQ(window.error().message, "a window with label `main` already exists");
    EXPECT_TRUE(m_queue->empty());
}

TEST_F(WindowRequest, FailsNamingTheDataDirectoryThatCannotBeMade)
{
    // The temporary stream is closed at the end of this statement, so the file is in place before
    // the request.
    std::ofstream(m_root / "occupied") << "a file where the directory should go";
    // The parent is now a regular file, so making a directory below it fails with ENOTDIR, the
    // error text expected in the message.
    m_spec.data_directory = m_root / "occupied" / "data";
    auto window = request(m_spec);
    ASSERT_FALSE(window.has_value());
    EXPECT_EQ(window.error().message,
        "cannot create the data directory " + m_spec.data_directory->string() + ": " + g_strerror(ENOTDIR));
    EXPECT_TRUE(m_queue->empty());
}

} // namespace
} // namespace corvane::host
