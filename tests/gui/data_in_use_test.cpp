// One shell at a time keeps the customer's data: the running shell holds its data directory for its
// whole life, and a shell in another session of the same user (another session bus, so the desktop
// session's own single instance does not apply) says so in a dialog and leaves the data alone.
#include "context/config/product.hpp"
#include "host/web/data_directory_lock.hpp"
#include "tests/support/file_lock.hpp"
#include "tests/support/sanitizer_report.hpp"
#include "tests/support/shell_test.hpp"
#include "tests/support/test_environment.hpp"
#include "tests/support/wait.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace corvane::testing {
namespace {

class DataInUseTest : public ShellTest {
protected:
    std::filesystem::path data_directory() const
    {
        return home() / ".local" / "share" / context::product::identifier;
    }
    std::filesystem::path lock_file() const { return data_directory() / host::k_data_directory_lock_file; }

    // The shell's dialog: a window of the shell's own title that is not `except`.
    std::optional<XWindowId> wait_for_dialog(const ChildProcess& shell, XWindowId except = 0)
    {
        std::optional<XWindowId> dialog;
        wait_until(
            [&] {
                for (XWindowId window : display()->windows_titled(context::product::name))
                    if (window != except)
                        dialog = window;
                return dialog.has_value();
            },
            k_wait_bound);
        if (!dialog)
            ADD_FAILURE() << "no dialog appeared" << output_of(shell);
        return dialog;
    }

    // Closes the dialog as a window manager would and returns how the shell ended.
    std::optional<ProcessExit> close_dialog(ChildProcess& shell, XWindowId dialog)
    {
        EXPECT_TRUE(display()->request_close(dialog));
        auto ended = shell.wait_for_exit(k_wait_bound);
        if (!ended)
            ADD_FAILURE() << "the shell kept running after its dialog was closed" << output_of(shell);
        return ended;
    }
};

// Every file under `directory` with its content.
std::map<std::string, std::string> contents_of(const std::filesystem::path& directory)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
        std::ostringstream content;
        if (entry.is_regular_file())
            content << std::ifstream(entry.path(), std::ios::binary).rdbuf();
        files[std::filesystem::relative(entry.path(), directory).string()] = content.str();
    }
    return files;
}

TEST_F(DataInUseTest, TheRunningShellHoldsItsDataDirectoryUntilItEnds)
{
    auto shell = start_showing_store();
    ASSERT_TRUE(shell.has_value());
    EXPECT_FALSE(HeldFileLock::is_free(lock_file())) << "the running shell does not hold its data directory";

    shell->process->terminate();
    ASSERT_TRUE(shell->process->wait_for_exit(k_wait_bound).has_value()) << output_of(*shell->process);
    EXPECT_TRUE(HeldFileLock::is_free(lock_file())) << "the data directory stayed held after the shell";
}

TEST_F(DataInUseTest, AShellInAnotherSessionSaysTheDataIsInUseAndEnds)
{
    auto first = start_showing_store();
    ASSERT_TRUE(first.has_value());

    // The same user and home, logged in a second time: a session bus of its own.
    ShellProcess* second = launch({ .args = { "--", shell_binary() },
        .environment = whole_allocation_stacks(),
        .binary = "/usr/bin/dbus-run-session" });
    ASSERT_NE(second, nullptr);
    auto dialog = wait_for_dialog(*second, first->window);
    ASSERT_TRUE(dialog.has_value());
    // The second shell showed no store of its own.
    EXPECT_EQ(display()->windows_titled(context::product::name).size(), 2U);
    EXPECT_EQ(store().request_count("/"), 1U);

    auto ended = close_dialog(*second, *dialog);
    ASSERT_TRUE(ended.has_value());
    EXPECT_TRUE(ended->exited_with(0)) << ended->describe() << output_of(*second);
    // The first shell goes on, its data still its own.
    EXPECT_FALSE(first->process->wait_for_exit(std::chrono::milliseconds(0)).has_value());
    EXPECT_FALSE(HeldFileLock::is_free(lock_file()));
}

TEST_F(DataInUseTest, AShellThatFindsTheDataInUseLeavesItAsItIs)
{
    // What another session's shell keeps there, and its lock.
    std::filesystem::create_directories(data_directory() / "localstorage");
    std::ofstream(data_directory() / "cookies") << "127.0.0.1\tFALSE\t/\tFALSE\t2000000000\tcart\t3-items\n";
    std::ofstream(data_directory() / "localstorage" / "http_127.0.0.1_47615.localstorage") << "saved";
    auto held = HeldFileLock::take(lock_file());
    ASSERT_TRUE(held.has_value()) << held.error().message;
    const auto before = contents_of(data_directory());

    ShellProcess* shell = launch({ .environment = whole_allocation_stacks() });
    ASSERT_NE(shell, nullptr);
    auto dialog = wait_for_dialog(*shell);
    ASSERT_TRUE(dialog.has_value());
    auto ended = close_dialog(*shell, *dialog);
    ASSERT_TRUE(ended.has_value());
    EXPECT_TRUE(ended->exited_with(0)) << ended->describe() << output_of(*shell);

    EXPECT_EQ(contents_of(data_directory()), before);
    EXPECT_EQ(store().request_count("/"), 0U);
}

} // namespace
} // namespace corvane::testing
