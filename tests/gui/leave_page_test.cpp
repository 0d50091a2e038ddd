// Closing the window asks the page first: a page with unsaved work (a beforeunload handler) has
// WebKit put its leave-page question to the customer, who stays or leaves; a page that does not
// answer at all (its script hangs) does not keep the customer from closing the window.
#include "tests/support/shell_test.hpp"
#include "tests/support/wait.hpp"

#include <gtest/gtest.h>
#include <string>

namespace corvane::testing {
namespace {

// The page's background over the whole view (tests/gui/store/close/unsaved.html).
constexpr Rgb k_unsaved_page_colour { 200, 60, 20 };

class LeavePageTest : public ShellTest {
protected:
    // Whether the middle of the window, where WebKit puts its question, shows the page itself.
    bool shows_only_the_page(XWindowId window)
    {
        auto shot = display()->screenshot(window);
        return shot && shot->width > 0
            && shot->pixel(shot->width / 2, shot->height / 2) == k_unsaved_page_colour;
    }

    void expect_question(XWindowId window, bool shown)
    {
        EXPECT_TRUE(wait_until([&] { return shows_only_the_page(window) != shown; }, k_wait_bound))
            << (shown ? "no leave-page question came up" : "the leave-page question stayed");
    }

    // A click on the page: WebKit asks before leaving only a page the customer has used.
    void use_page(const RunningShell& shell, int clicks)
    {
        ASSERT_TRUE(display()->click(shell.window, 300, 300, 1));
        auto clicked = report_from(*shell.process, "clicked");
        ASSERT_TRUE(clicked.has_value());
        EXPECT_EQ(clicked->at("clicks"), clicks);
    }

    // Asks the window to close as a window manager does, and waits for the page's beforeunload.
    void close_and_expect_the_question(const RunningShell& shell, int asked)
    {
        ASSERT_TRUE(display()->request_close(shell.window));
        auto before_unload = report_from(*shell.process, "beforeunload");
        ASSERT_TRUE(before_unload.has_value());
        EXPECT_EQ(before_unload->at("asked"), asked);
        ASSERT_NO_FATAL_FAILURE(expect_question(shell.window, true));
    }
};

TEST_F(LeavePageTest, TheCustomerWhoStaysKeepsTheWindowAndTheCustomerWhoLeavesClosesIt)
{
    auto shell = start_showing("/close/unsaved.html");
    ASSERT_TRUE(shell.has_value());
    ASSERT_TRUE(wait_until([&] { return shows_only_the_page(shell->window); }, k_wait_bound));
    ASSERT_NO_FATAL_FAILURE(use_page(*shell, 1));

    // Stay on the page: the question goes, the window and its page are still there.
    ASSERT_NO_FATAL_FAILURE(close_and_expect_the_question(*shell, 1));
    ASSERT_TRUE(display()->press_keys(shell->window, "Escape"));
    ASSERT_NO_FATAL_FAILURE(expect_question(shell->window, false));
    EXPECT_FALSE(shell->process->has_exited());
    ASSERT_NO_FATAL_FAILURE(use_page(*shell, 2));

    // The next close asks again; leaving the page ends the process with 0.
    ASSERT_NO_FATAL_FAILURE(close_and_expect_the_question(*shell, 2));
    ASSERT_TRUE(display()->press_keys(shell->window, "Return"));
    auto ended = shell->process->wait_for_exit(k_wait_bound);
    ASSERT_TRUE(ended.has_value()) << "the shell kept running after the customer chose to leave"
                                   << output_of(*shell->process);
    EXPECT_TRUE(ended->exited_with(0)) << ended->describe() << output_of(*shell->process);
}

// WebKit does not wait for a page that cannot run its beforeunload handlers: the page agrees.
TEST_F(LeavePageTest, AHungPageDoesNotKeepTheWindowOpen)
{
    ShellProcess* shell = launch_at("/close/unsaved.html?scenario=hang");
    ASSERT_NE(shell, nullptr);
    auto window = window_of(*shell);
    ASSERT_TRUE(window.has_value());
    ASSERT_TRUE(report_from(*shell, "hanging").has_value());

    ASSERT_TRUE(display()->request_close(*window));
    auto ended = shell->wait_for_exit(k_wait_bound);
    ASSERT_TRUE(ended.has_value()) << "a hung page kept the window open" << output_of(*shell);
    EXPECT_TRUE(ended->exited_with(0)) << ended->describe() << output_of(*shell);
}

} // namespace
} // namespace corvane::testing
