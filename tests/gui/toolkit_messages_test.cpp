// What GTK and WebKit print by themselves is not the shell's doing: a program with one bare web
// view prints every critical the shell's process prints. Under weston's headless back-end, which gives its
// clients no seat, both print GDK's gdk_seat_get_keyboard criticals.
#include "tests/support/glib_messages.hpp"
#include "tests/support/shell_process.hpp"
#include "tests/support/shell_test.hpp"
#include "tests/support/test_environment.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>

namespace corvane::testing {
namespace {

// The critical messages in `output` as "domain: text", without the program, process id and time
// that start each line; only those of process `pid` when it is given.
std::set<std::string> criticals(const std::string& output, std::optional<pid_t> pid = std::nullopt)
{
    std::set<std::string> found;
    for (const GlibMessage& critical : glib_messages(output, "CRITICAL")) {
        if (!pid || critical.pid == *pid)
            found.insert(critical.domain + ": " + critical.text);
    }
    return found;
}

class ToolkitMessagesTest : public ShellTest { };

TEST_F(ToolkitMessagesTest, EveryCriticalTheShellPrintsABareWebViewPrintsToo)
{
    auto bare = ChildProcess::start({ bare_webview_binary() }, controlled_environment(home(), {}), home());
    ASSERT_TRUE(bare.has_value()) << bare.error().message;
    auto bare_exit = bare.value()->wait_for_exit(k_wait_bound);
    ASSERT_TRUE(bare_exit.has_value())
        << "the bare web view never finished loading" << output_of(*bare.value());
    ASSERT_TRUE(bare_exit->exited_with(0)) << bare_exit->describe() << output_of(*bare.value());

    auto shell = start_showing_store();
    ASSERT_TRUE(shell.has_value());
    shell->process->terminate();
    ASSERT_TRUE(shell->process->wait_for_exit(k_wait_bound).has_value());

    // The shell's own process: its web content processes are WebKit's, and one that the shell's end
    // catches starting prints GLib's criticals as its bus connection closes under it.
    const std::set<std::string> toolkit = criticals(bare.value()->stderr_text());
    for (const std::string& critical : criticals(shell->process->stderr_text(), shell->process->pid()))
        EXPECT_TRUE(toolkit.contains(critical))
            << "the shell's own critical: " << critical << output_of(*shell->process);
    if (display_server() == DisplayServer::Wayland) {
        EXPECT_THAT(toolkit, ::testing::Contains(::testing::HasSubstr("gdk_seat_get_keyboard")));
    }
}

} // namespace
} // namespace corvane::testing
