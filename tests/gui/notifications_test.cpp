// Desktop notifications: the store's pages may notify without asking, through the desktop's
// notification server (a stand-in on the test session's bus); pages of another site may not; a
// click on the store's notification brings its window forward.
#include "tests/support/notification_server.hpp"
#include "tests/support/shell_test.hpp"
#include "tests/support/wait.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace corvane::testing {
namespace {

constexpr std::string_view k_notify_page = "/policies/notify.html";

class NotificationsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        m_server = FakeNotificationServer::start();
        ASSERT_TRUE(m_server) << "cannot own the notification server's name on the session bus";
    }

    // The page's report of `kind` with the permission it saw ("permission": found at load,
    // "permission-asked": the answer to its request).
    std::string permission(std::string_view kind, const ShellProcess& shell)
    {
        auto report = store().wait_for_report(kind);
        if (!report) {
            ADD_FAILURE() << "the page reported no " << kind << output_of(shell);
            return {};
        }
        return report_text(*report, "permission");
    }

    // A click on the page, which asks for the permission.
    void ask(XWindowId window) { ASSERT_TRUE(display()->click(window, 600, 400, 1)); }

    std::unique_ptr<FakeNotificationServer> m_server;
};

TEST_F(NotificationsTest, TheStoresNotificationReachesTheDesktopWithoutAsking)
{
    auto shell = start_showing(k_notify_page);
    ASSERT_TRUE(shell);
    EXPECT_EQ(permission("permission", *shell->process), "granted");

    auto shown = m_server->wait_for([](const ReceivedNotification&) { return true; }, k_wait_bound);
    ASSERT_TRUE(shown) << "no notification reached the desktop" << output_of(*shell->process);
    EXPECT_EQ(shown->summary, "Your order has shipped");
    EXPECT_EQ(shown->body, "Order 1042 is on its way.");
}

TEST_F(NotificationsTest, APageOfAnotherSiteIsDenied)
{
    ShellProcess* shell = launch_at(TestStore::other_origin(k_notify_page.substr(1)));
    ASSERT_NE(shell, nullptr);
    auto window = window_of(*shell);
    ASSERT_TRUE(window);
    EXPECT_EQ(permission("permission", *shell), "default");
    ASSERT_NO_FATAL_FAILURE(ask(*window));
    EXPECT_EQ(permission("permission-asked", *shell), "denied");
    EXPECT_TRUE(m_server->received().empty());
}

TEST_F(NotificationsTest, ClickingTheStoresNotificationPresentsItsWindow)
{
    auto shell = start_showing(k_notify_page);
    ASSERT_TRUE(shell);
    // The customer works in another window (before the click below: X refuses a focus given with
    // an earlier time than the last change of focus, and GTK presents with the time of the
    // customer's last input in the shell).
    ASSERT_TRUE(display()->focus_nothing());
    auto shown = m_server->wait_for([](const ReceivedNotification&) { return true; }, k_wait_bound);
    ASSERT_TRUE(shown) << output_of(*shell->process);
    // Asking again changes nothing.
    ASSERT_NO_FATAL_FAILURE(ask(shell->window));
    EXPECT_EQ(permission("permission-asked", *shell->process), "granted");
    ASSERT_NE(display()->input_focus(), shell->window);

    m_server->invoke_action(shown->id, "default");
    EXPECT_TRUE(store().wait_for_report("notification-clicked", k_notify_page).has_value())
        << output_of(*shell->process);
    EXPECT_TRUE(wait_until([&] { return display()->input_focus() == shell->window; }, k_wait_bound))
        << "the window was not brought forward" << output_of(*shell->process);
}

} // namespace
} // namespace corvane::testing
