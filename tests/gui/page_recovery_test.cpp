// What the customer sees when the store cannot be shown: the shell's own page while the store is
// down, the store by itself once it is up again, and a page whose web content process was killed
// reloaded, a bounded number of times.
#include "tests/support/glib_messages.hpp"
#include "tests/support/keyboard.hpp"
#include "tests/support/process_table.hpp"
#include "tests/support/shell_test.hpp"
#include "tests/support/wait.hpp"

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <map>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace corvane::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The accent colour of the shell's pages' button (#1f6f5c).
constexpr Rgb k_button_colour { 31, 111, 92 };

// What the shell says (at debug level) of a page that does not answer: once it counts it as
// unable to run the Reload script, and when it ends it as hung.
constexpr std::string_view k_not_answering = "has kept a probe waiting for over";
constexpr std::string_view k_ended_as_hung = "kept a probe waiting for 10 s";

// How many times a killed page is reloaded by itself within a minute.
constexpr int k_automatic_reloads = 3;

class PageRecoveryTest : public ShellTest {
protected:
    // Kills every web content process of the shell, as a crash would end it.
    void kill_web_processes(const ShellProcess& shell)
    {
        std::vector<pid_t> processes;
        ASSERT_TRUE(wait_until(
            [&] {
                processes = web_processes_of(shell.pid());
                return !processes.empty();
            },
            k_wait_bound))
            << "the shell has no web content process";
        for (pid_t process : processes)
            ASSERT_EQ(::kill(process, SIGKILL), 0) << process;
    }

    // Clicks the button of the shell's page that is showing: the lowest accent-coloured band.
    void click_page_button(XWindowId window)
    {
        auto shot = display()->screenshot(window);
        ASSERT_TRUE(shot.has_value());
        for (unsigned y = shot->height; y-- > 0;) {
            unsigned first = 0;
            unsigned length = 0;
            for (unsigned x = 0; x < shot->width && length < 40; ++x) {
                if (shot->pixel(x, y) != k_button_colour) {
                    length = 0;
                    continue;
                }
                if (length++ == 0)
                    first = x;
            }
            if (length >= 40) {
                // A few rows up from its lower edge, inside its rounded corners.
                ASSERT_TRUE(
                    display()->click(window, static_cast<int>(first + 20), static_cast<int>(y) - 6, 1));
                return;
            }
        }
        FAIL() << "no button on the page";
    }

    // The store's first answer is a page whose script never ends, the next ones the store as usual.
    void serve_hanging_page_first()
    {
        TestStore* test_store = &store();
        auto served = std::make_shared<std::atomic<int>>(0);
        store().add_handler("/", [test_store, served](const StoreRequest&) {
            const char* page = served->fetch_add(1) == 0 ? "/recovery/hang.html" : "/index.html";
            return test_store->file_response(page).value_or(StoreResponse { 404, "text/plain", "", {} });
        });
    }

    static void expect_no_double_answers(const ShellProcess& shell)
    {
        const std::string errors = shell.stderr_text();
        EXPECT_THAT(errors, Not(HasSubstr("answered twice"))) << output_of(shell);
        // The shell's own: a web content process that starts while the test kills its neighbours
        // may print GLib's criticals as its bus connection closes under it, which is WebKit's affair.
        EXPECT_THAT(criticals_of_process(errors, shell.pid()), IsEmpty()) << output_of(shell);
    }
};

TEST_F(PageRecoveryTest, StoreDownAtStartShowsTheOfflinePageThenTheStoreByItself)
{
    stop_store();
    ShellProcess* shell = launch();
    ASSERT_NE(shell, nullptr);
    auto window = window_of(*shell);
    ASSERT_TRUE(window.has_value());
    ASSERT_NO_FATAL_FAILURE(expect_page_colour(*window, k_shell_page_background));

    ASSERT_NO_FATAL_FAILURE(start_store());
    // No one touches the shell: its retries find the store.
    auto page = wait_for_page("/");
    ASSERT_TRUE(page.has_value()) << output_of(*shell);
    EXPECT_EQ(report_text(*page, "href"), TestStore::url());
    // The offline page stood in for the store's address: the store replaced it in the history.
    EXPECT_EQ((*page)["historyLength"], 1);
    EXPECT_NO_FATAL_FAILURE(expect_page_colour(*window, k_store_background));
}

TEST_F(PageRecoveryTest, KilledWebProcessWithCommandsInFlightIsReloadedByItself)
{
    TestStore* test_store = &store();
    store().add_handler("/", [test_store](const StoreRequest&) {
        return test_store->file_response("/recovery/busy.html")
            .value_or(StoreResponse { 404, "text/plain", "", {} });
    });
    auto running = start_showing_store();
    ASSERT_TRUE(running.has_value());
    ASSERT_TRUE(store().wait_for_report("busy").has_value()) << output_of(*running->process);

    ASSERT_NO_FATAL_FAILURE(kill_web_processes(*running->process));

    // The same page again, in a new process, with a bridge that answers.
    auto again = wait_for_page("/");
    ASSERT_TRUE(again.has_value()) << output_of(*running->process);
    auto busy = store().wait_for_report("busy");
    ASSERT_TRUE(busy.has_value()) << output_of(*running->process);
    EXPECT_EQ((*busy)["failed"], 0);
    expect_no_double_answers(*running->process);
}

TEST_F(PageRecoveryTest, APageThatKeepsCrashingIsReloadedOnlyAFewTimes)
{
    auto running = start_showing_store();
    ASSERT_TRUE(running.has_value());

    for (int crash = 1; crash <= k_automatic_reloads; ++crash) {
        ASSERT_NO_FATAL_FAILURE(kill_web_processes(*running->process));
        ASSERT_TRUE(wait_for_page("/").has_value()) << "crash " << crash << output_of(*running->process);
    }

    // One crash too many within the minute: the shell's page stays and waits for the customer. (The
    // store reports loading before it is painted: the last crash page must be gone first.)
    ASSERT_NO_FATAL_FAILURE(expect_page_colour(running->window, k_store_background));
    const std::size_t requests_before = store().request_count("/");
    ASSERT_NO_FATAL_FAILURE(kill_web_processes(*running->process));
    ASSERT_NO_FATAL_FAILURE(expect_page_colour(running->window, k_shell_page_background));
    // Its button reloads the page.
    ASSERT_NO_FATAL_FAILURE(click_page_button(running->window));
    ASSERT_TRUE(wait_for_page("/").has_value()) << output_of(*running->process);
    // The only request for the page after the fourth crash was the customer's.
    EXPECT_EQ(store().request_count("/"), requests_before + 1);
    expect_no_double_answers(*running->process);
}

TEST_F(PageRecoveryTest, APageWhoseScriptLoopsForeverIsEndedAndReloadedByItself)
{
    serve_hanging_page_first();
    ShellProcess* shell = launch();
    ASSERT_NE(shell, nullptr);
    ASSERT_TRUE(store().wait_for_report("hanging").has_value()) << output_of(*shell);

    // No one touches the shell: it notices that the page does not answer and brings it back.
    // (The hanging page may have reported its own load before its loop began.)
    auto again = store().wait_for_report([](const Report& report) {
        return report_text(report, "kind") == "load" && report_text(report, "title") == "Corvane Test Store";
    });
    ASSERT_TRUE(again.has_value()) << output_of(*shell);
    EXPECT_EQ(report_text(*again, "path"), "/");
    EXPECT_EQ(store().request_count("/"), 2u);
}

TEST_F(PageRecoveryTest, ReloadFromTheMenuBringsBackAHungPageAtOnce)
{
    serve_hanging_page_first();
    // The shell's debug messages say when it counts the page as not answering.
    ShellProcess* shell = launch({ .environment = { { "G_MESSAGES_DEBUG", "corvane-host" } } });
    ASSERT_NE(shell, nullptr);
    auto window = window_of(*shell);
    ASSERT_TRUE(window);
    ASSERT_TRUE(store().wait_for_report("hanging").has_value()) << output_of(*shell);
    ASSERT_TRUE(wait_until(
        [&] { return shell->stdout_text().find(k_not_answering) != std::string::npos; }, k_wait_bound))
        << output_of(*shell);

    // Navigate › Reload, the third item.
    ASSERT_TRUE(open_menu_bar(*display(), *window, shell->pid()));
    ASSERT_TRUE(type_keys({ "Down", "Down", "Down", "Return" }));
    auto again = store().wait_for_report([](const Report& report) {
        return report_text(report, "kind") == "load" && report_text(report, "title") == "Corvane Test Store";
    });
    ASSERT_TRUE(again.has_value()) << output_of(*shell);
    // The menu's Reload brought it back, not the end of a hung process after its ten seconds.
    EXPECT_EQ(shell->stdout_text().find(k_ended_as_hung), std::string::npos) << output_of(*shell);
}

} // namespace
} // namespace corvane::testing
