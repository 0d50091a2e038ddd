// What GTK and WebKit print by themselves is not the shell's doing: a program with one bare web
// view prints every critical the shell prints. Under weston's headless back-end, which gives its
// clients no seat, both print GDK's gdk_seat_get_keyboard criticals.
#include "tests/support/shell_process.hpp"
#include "tests/support/shell_test.hpp"
#include "tests/support/test_environment.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>

namespace corvane::testing {
namespace {

// The critical messages in `output`, without the program, process id and time that start each
// line ("(program:42): Gdk-CRITICAL **: 10:02:03.456: gdk_seat_get_keyboard: ...").
std::set<std::string> criticals(const std::string& output)
{
    std::set<std::string> found;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const auto marker = line.find("-CRITICAL **: ");
        if (marker == std::string::npos)
            continue;
        const auto domain_start = line.rfind(' ', marker);
        std::string message = line.substr(marker + 14);
        const auto after_time = message.find(": ");
        if (after_time != std::string::npos)
            message = message.substr(after_time + 2);
        found.insert(line.substr(domain_start + 1, marker - domain_start - 1) + ": " + message);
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

    const std::set<std::string> toolkit = criticals(bare.value()->stderr_text());
    for (const std::string& critical : criticals(shell->process->stderr_text()))
        EXPECT_TRUE(toolkit.contains(critical))
            << "the shell's own critical: " << critical << output_of(*shell->process);
    if (display_server() == DisplayServer::Wayland) {
        EXPECT_THAT(toolkit, ::testing::Contains(::testing::HasSubstr("gdk_seat_get_keyboard")));
    }
}

} // namespace
} // namespace corvane::testing
