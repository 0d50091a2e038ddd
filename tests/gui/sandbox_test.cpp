// Web content in WebKit's sandbox: every web process of a running shell has a mount namespace of
// its own and a seccomp filter, a store page cannot read the customer's files, and a machine
// where the sandbox cannot start still gets a working shell that says why once.
#include "tests/support/process_table.hpp"
#include "tests/support/shell_test.hpp"
#include "tests/support/test_environment.hpp"
#include "tests/support/wait.hpp"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

constexpr const char* k_seccomp_filter = "2";

class SandboxTest : public ShellTest { };

TEST_F(SandboxTest, EveryWebProcessHasItsOwnMountNamespaceAndASeccompFilter)
{
    auto shell = start_showing_store();
    ASSERT_TRUE(shell.has_value());
    const pid_t shell_pid = shell->process->pid();

    const std::vector<pid_t> web_processes = web_processes_of(shell_pid);
    ASSERT_FALSE(web_processes.empty()) << "no web process of the shell found";
    const std::string shell_namespace = mount_namespace(shell_pid);
    ASSERT_FALSE(shell_namespace.empty());
    for (pid_t web_process : web_processes) {
        EXPECT_NE(mount_namespace(web_process), shell_namespace) << "web process " << web_process;
        EXPECT_EQ(status_field(web_process, "Seccomp"), k_seccomp_filter) << "web process " << web_process;
    }
    // The sandboxed page still reaches the shell.
    EXPECT_EQ(report_text(shell->page, "internals"), "object");
}

TEST_F(SandboxTest, AStorePageCannotReadAFileOfTheHomeFolder)
{
    const fs::path secret = home() / "orders.txt";
    std::ofstream(secret) << "order 1042: 3 lamps";

    ShellProcess* shell = launch_at("/sandbox/home-file.html?file=" + secret.string());
    ASSERT_NE(shell, nullptr);
    auto report = report_from(*shell, "home-file");
    ASSERT_TRUE(report.has_value());
    for (const char* way : { "fetch", "request" })
        EXPECT_EQ(report_text(*report, way), "refused") << way;
}

// Downloads are written by WebKit's network process, outside the web content's sandbox.
TEST_F(SandboxTest, AReceiptThePageDownloadsLandsInTheDownloadsFolder)
{
    // The customer's desktop names a downloads folder, as xdg-user-dirs does.
    fs::create_directories(home() / ".config");
    fs::create_directories(home() / "Downloads");
    std::ofstream(home() / ".config" / "user-dirs.dirs") << "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n";
    const std::string receipt = "order 1042: 3 lamps, paid";
    store().add_handler("/sandbox/receipt", [receipt](const StoreRequest&) {
        return StoreResponse { .content_type = "text/plain",
            .body = receipt,
            .headers = { { "Content-Disposition", "attachment; filename=\"receipt.txt\"" } } };
    });

    auto shell = start_showing("/sandbox/download.html");
    ASSERT_TRUE(shell.has_value());
    const fs::path downloaded = home() / "Downloads" / "receipt.txt";
    auto text_of = [](const fs::path& file) {
        std::ifstream stream(file);
        return std::string(std::istreambuf_iterator<char>(stream), {});
    };
    EXPECT_TRUE(
        wait_until([&] { return fs::exists(downloaded) && text_of(downloaded) == receipt; }, k_wait_bound))
        << "nothing downloaded to " << downloaded << output_of(*shell->process);
}

// WebKit ends the whole program when bubblewrap cannot run; the shell looks first and shows the
// store unsandboxed instead, saying why once.
TEST_F(SandboxTest, WithoutBubblewrapTheShellSaysSoOnceAndShowsTheStoreUnsandboxed)
{
    auto shell = start_showing_store({ .args = { shell_binary() },
        .binary = source_directory() / "tests/support/launchers/without_bwrap.sh" });
    ASSERT_TRUE(shell.has_value());
    EXPECT_EQ(report_text(shell->page, "internals"), "object");

    const std::string warning = "web content runs without WebKit's sandbox: /usr/bin/bwrap (Debian package "
                                "bubblewrap) cannot be run";
    const std::string output = shell->process->stderr_text();
    EXPECT_THAT(output, HasSubstr(warning));
    EXPECT_EQ(output.find(warning), output.rfind(warning)) << "said more than once";
    const std::vector<pid_t> web_processes = web_processes_of(shell->process->pid());
    ASSERT_FALSE(web_processes.empty());
    for (pid_t web_process : web_processes)
        EXPECT_NE(status_field(web_process, "Seccomp"), k_seccomp_filter) << "web process " << web_process;
}

} // namespace
} // namespace corvane::testing
