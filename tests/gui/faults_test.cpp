// The real binary when its surroundings fail: no session bus, a data directory that cannot be
// made, a random source that fails. Each run must end the way the shell promises (the store shown
// and the process ending with 0, or a fatal report naming the cause and status 101), never hang,
// crash or flood standard error with GTK criticals.
#include "context/config/product.hpp"
#include "tests/support/glib_messages.hpp"
#include "tests/support/shell_test.hpp"
#include "tests/support/test_environment.hpp"
#include "tests/support/wait.hpp"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace corvane::testing {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// A store page that calls two granted commands through the bridge and reports the answers.
constexpr const char* k_bridge_page = R"html(<!doctype html>
<html><head><meta charset="utf-8"><title>bridge</title>
<script src="/report.js"></script>
<script>
(async function () {
    "use strict";
    const invoke = window.__SHELL_INTERNALS__.invoke;
    const settle = (promise) => promise.then((value) => ({ resolved: value }), (reason) => ({ rejected: reason }));
    window.corvaneReport("bridge", {
        version: await settle(invoke("plugin:app|version")),
        title: await settle(invoke("plugin:window|title")),
    });
})();
</script></head><body></body></html>)html";

// Names of the threads of a running process (/proc/<pid>/task/*/comm).
std::vector<std::string> thread_names(pid_t pid)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(
             std::filesystem::path("/proc") / std::to_string(pid) / "task", error)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (std::getline(comm, name))
            names.push_back(name);
    }
    return names;
}

// The shell's own: its web processes may print GLib's criticals as the shell ends them.
void expect_no_gtk_criticals(const ShellProcess& shell)
{
    EXPECT_THAT(criticals_of_process(shell.stderr_text(), shell.pid()), IsEmpty()) << output_of(shell);
}

class FaultsTest : public ShellTest {
protected:
    // Waits for the shell to end by itself and checks that it ended with the fatal status.
    void expect_fatal_exit(ShellProcess& shell)
    {
        auto ended = shell.wait_for_exit(k_wait_bound);
        ASSERT_TRUE(ended.has_value()) << "the shell kept running" << output_of(shell);
        EXPECT_TRUE(ended->exited_with(101)) << ended->describe() << output_of(shell);
        EXPECT_THAT(shell.stderr_text(), HasSubstr("fatal error on thread 'main'"));
        expect_no_gtk_criticals(shell);
    }
};

TEST_F(FaultsTest, WithoutASessionBusTheStoreIsShownAndAnswered)
{
    store().add_handler(
        "/", [](const StoreRequest&) { return StoreResponse { .body = k_bridge_page, .headers = {} }; });
    const std::string no_bus = "unix:path=" + (home() / "no-such-bus").string();
    ShellProcess* shell = launch({ .environment = { { "DBUS_SESSION_BUS_ADDRESS", no_bus } } });
    ASSERT_NE(shell, nullptr);
    ASSERT_TRUE(window_of(*shell).has_value());

    auto report = store().wait_for_report("bridge");
    ASSERT_TRUE(report.has_value()) << output_of(*shell);
    EXPECT_EQ((*report)["version"], json({ { "resolved", "1.0.3" } }));
    EXPECT_EQ((*report)["title"], json({ { "resolved", "Corvane E-Commerce" } }));
    // The desktop-theme listener found no bus to listen on: its thread is not running.
    EXPECT_THAT(thread_names(shell->pid()), Not(::testing::Contains("desktop theme")));

    auto ended = close_and_wait(*shell);
    ASSERT_TRUE(ended.has_value());
    EXPECT_TRUE(ended->exited_with(0)) << ended->describe() << output_of(*shell);
    expect_no_gtk_criticals(*shell);
}

// A regular file where the data directory or one of its parents must be made (permission bits do
// not stop root, a file in the way does).
struct BlockedDirectoryCase {
    const char* name;
    std::string blocked; // relative to HOME: the path that is a file
    std::optional<std::string> xdg_data_home; // relative to HOME, when set
    std::string data_home = ".local/share"; // relative to HOME: where the data directory goes
};

void PrintTo(const BlockedDirectoryCase& blocked_case, std::ostream* out)
{
    *out << blocked_case.name;
}

class BlockedDataDirectoryTest : public FaultsTest,
                                 public ::testing::WithParamInterface<BlockedDirectoryCase> { };

TEST_P(BlockedDataDirectoryTest, EndsWithAFatalReportNamingTheDirectoryAndGivingTheOsError)
{
    const BlockedDirectoryCase& blocked_case = GetParam();
    const std::filesystem::path blocker = home() / blocked_case.blocked;
    std::filesystem::create_directories(blocker.parent_path());
    const std::string contents = "the user's own file\n";
    std::ofstream(blocker) << contents;

    EnvironmentChanges environment;
    if (blocked_case.xdg_data_home)
        environment.emplace_back("XDG_DATA_HOME", (home() / *blocked_case.xdg_data_home).string());
    ShellProcess* shell = launch({ .environment = environment });
    ASSERT_NE(shell, nullptr);
    ASSERT_NO_FATAL_FAILURE(expect_fatal_exit(*shell));
    const std::filesystem::path data_directory
        = home() / blocked_case.data_home / context::product::identifier;
    EXPECT_THAT(shell->stderr_text(),
        HasSubstr("Failed to setup app: cannot create the data directory " + data_directory.string() + ": "
            + std::strerror(ENOTDIR)));
    // It stopped before a page was asked for, and left the file in its way alone.
    EXPECT_EQ(store().request_count("/"), 0U);
    std::ifstream kept(blocker);
    std::string first_line;
    std::getline(kept, first_line);
    EXPECT_EQ(first_line + "\n", contents);
}

INSTANTIATE_TEST_SUITE_P(FileInTheWay, BlockedDataDirectoryTest,
    ::testing::Values(BlockedDirectoryCase { "LocalShare", ".local/share", std::nullopt },
        BlockedDirectoryCase { "Local", ".local", std::nullopt },
        BlockedDirectoryCase { "IdentifierDirectory",
            ".local/share/" + std::string(context::product::identifier), std::nullopt },
        BlockedDirectoryCase { "XdgDataHome", "data-home", "data-home", "data-home" }),
    [](const ::testing::TestParamInfo<BlockedDirectoryCase>& param_info) {
        return std::string(param_info.param.name);
    });

// The shell started through tests/support/launchers/failing_random_source, whose seccomp filter
// answers getrandom(2) with `error` ("EIO" or "ENOSYS").
ShellLaunch with_failing_getrandom(const char* error)
{
    return ShellLaunch { .args = { error, shell_binary() }, .binary = failing_random_source_binary() };
}

TEST_F(FaultsTest, AFailingRandomSourceEndsWithAFatalReportGivingItsError)
{
    ShellProcess* shell = launch(with_failing_getrandom("EIO"));
    ASSERT_NE(shell, nullptr);
    ASSERT_NO_FATAL_FAILURE(expect_fatal_exit(*shell));
    EXPECT_THAT(shell->stderr_text(), HasSubstr(std::string("getrandom failed: ") + std::strerror(EIO)));
    EXPECT_EQ(store().request_count("/"), 0U);
}

// Without the system call (kernels before 3.17) the key comes from /dev/urandom.
TEST_F(FaultsTest, WithoutGetrandomTheKeyComesFromUrandomAndTheBridgeWorks)
{
    store().add_handler(
        "/", [](const StoreRequest&) { return StoreResponse { .body = k_bridge_page, .headers = {} }; });
    ShellProcess* shell = launch(with_failing_getrandom("ENOSYS"));
    ASSERT_NE(shell, nullptr);
    auto report = store().wait_for_report("bridge");
    ASSERT_TRUE(report.has_value()) << output_of(*shell);
    EXPECT_EQ((*report)["version"], json({ { "resolved", "1.0.3" } }));

    auto ended = close_and_wait(*shell);
    ASSERT_TRUE(ended.has_value());
    EXPECT_TRUE(ended->exited_with(0)) << ended->describe() << output_of(*shell);
    expect_no_gtk_criticals(*shell);
}

} // namespace
} // namespace corvane::testing
