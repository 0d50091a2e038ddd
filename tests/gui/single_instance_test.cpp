// One shell per desktop session: a second launch hands itself to the running shell, which shows its
// window, and ends; the window names the desktop entry it belongs to.
#include "context/config/product.hpp"
#include "tests/support/shell_test.hpp"
#include "tests/support/test_environment.hpp"
#include "tests/support/wait.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string_view>

namespace corvane::testing {
namespace {

class SingleInstanceTest : public ShellTest { };

TEST_F(SingleInstanceTest, ASecondLaunchPresentsTheRunningWindowAndEnds)
{
    auto first = start_showing_store();
    ASSERT_TRUE(first.has_value());
    // Under Xvfb no window manager gives the window the focus: only presenting it does.
    const bool x11 = display_server() == DisplayServer::X11;
    if (x11) {
        ASSERT_NE(display()->input_focus(), first->window);
    }

    ShellProcess* second = launch();
    ASSERT_NE(second, nullptr);
    auto ended = second->wait_for_exit(k_wait_bound);
    ASSERT_TRUE(ended.has_value()) << "the second launch kept running" << output_of(*second);
    EXPECT_TRUE(ended->exited_with(0)) << ended->describe() << output_of(*second);

    if (x11) {
        EXPECT_TRUE(wait_until([&] { return display()->input_focus() == first->window; }, k_wait_bound))
            << "the running window was not presented" << output_of(*first->process);
        EXPECT_EQ(display()->windows_of(first->process->pid()).size(), 1U);
    }
    // The running shell kept its window and page: nothing loaded the store again.
    EXPECT_FALSE(first->process->wait_for_exit(std::chrono::milliseconds(0)).has_value())
        << output_of(*first->process);
    EXPECT_EQ(store().request_count("/"), 1U);
}

// The last app id the shell's Wayland connection gave a toplevel: WAYLAND_DEBUG=client logs each
// request a client sends, as in `xdg_toplevel@31.set_app_id("com.corvane.ecommerce")`.
std::string last_wayland_app_id(const std::string& protocol_log)
{
    constexpr std::string_view k_request = ".set_app_id(\"";
    std::string last;
    for (auto at = protocol_log.find(k_request); at != std::string::npos;
         at = protocol_log.find(k_request, at + 1)) {
        const auto start = at + k_request.size();
        last = protocol_log.substr(start, protocol_log.find('"', start) - start);
    }
    return last;
}

TEST_F(SingleInstanceTest, TheWindowCarriesTheIdOfItsDesktopEntry)
{
    // The desktop entry is <identifier>.desktop, whose StartupWMClass is the identifier too (the
    // packaging tests check both).
    if (display_server() == DisplayServer::X11) {
        auto shell = start_showing_store();
        ASSERT_TRUE(shell.has_value());
        EXPECT_EQ(display()->application_id(shell->window), std::string(context::product::identifier));
        auto window_class = display()->window_class(shell->window);
        ASSERT_TRUE(window_class.has_value());
        EXPECT_EQ(window_class->instance, context::product::identifier);
        EXPECT_EQ(window_class->class_name, context::product::identifier);
        return;
    }
    // The window is realized, and so named, before its page loads.
    auto shell = start_showing_store({ .environment = { { "WAYLAND_DEBUG", "client" } } });
    ASSERT_TRUE(shell.has_value());
    EXPECT_EQ(last_wayland_app_id(shell->process->stderr_text()), std::string(context::product::identifier));
}

} // namespace
} // namespace corvane::testing
