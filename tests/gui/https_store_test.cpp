// The shell as customers run it: its store over https at the default port, with a certificate from
// the test session's own authority (support/launchers/isolated_session.sh). The bridge answers the
// https origin, and the store's Secure, HttpOnly and SameSite cookies come back after the shell is
// closed, terminated or killed.
#include "tests/support/https_shell_test.hpp"
#include "tests/support/test_environment.hpp"
#include "tests/support/wait.hpp"

#include <cerrno>
#include <csignal>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace corvane::testing {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

class HttpsStoreTest : public HttpsShellTest { };

TEST_F(HttpsStoreTest, TheBridgeAnswersPagesOfTheHttpsStore)
{
    store().add_handler(
        "/", [](const StoreRequest&) { return StoreResponse::redirect("/https/bridge.html"); });
    ShellProcess* shell = launch_https();
    ASSERT_NE(shell, nullptr);
    auto report = report_from(*shell, "https-bridge");
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report_text(*report, "href"), https_store_url() + "https/bridge.html");
    EXPECT_EQ((*report)["secureContext"], true);
    const nlohmann::json& answers = (*report)["answers"];
    EXPECT_EQ(answers["name"], nlohmann::json({ { "resolved", "Corvane E-Commerce" } })) << answers.dump();
    EXPECT_EQ(answers["version"], nlohmann::json({ { "resolved", "1.0.3" } })) << answers.dump();
    EXPECT_EQ(answers["title"], nlohmann::json({ { "resolved", "Corvane E-Commerce" } })) << answers.dump();
    EXPECT_EQ(answers["listen"], nlohmann::json({ { "resolved", "number" } })) << answers.dump();
}

// The store's sign-in cookies as a real store sets them over https: all Secure, the session one
// HttpOnly and SameSite=Strict, the cart one readable by the page and Lax.
constexpr std::string_view k_https_session_cookie = "__Host-session=signed-in-42";
constexpr std::string_view k_https_cart_cookie = "cart=3-items";
constexpr std::string_view k_https_consent_cookie = "consent=given";

enum class Ending { Close, Sigterm, Sigkill };

class HttpsCookieTest : public HttpsStoreTest, public ::testing::WithParamInterface<Ending> {
protected:
    // The first visit of the store root sets the cookies; later ones get the page as it is.
    void set_cookies_on_the_first_visit()
    {
        store().add_handler("/", [this](const StoreRequest&) {
            StoreResponse page = store().file_response("/index.html").value();
            if (store().request_count("/") == 1) {
                page.headers = {
                    { "Set-Cookie",
                        std::string(k_https_session_cookie)
                            + "; Secure; HttpOnly; SameSite=Strict; Path=/; Max-Age=86400" },
                    { "Set-Cookie",
                        std::string(k_https_cart_cookie) + "; Secure; SameSite=Lax; Path=/; Max-Age=86400" },
                    { "Set-Cookie",
                        std::string(k_https_consent_cookie)
                            + "; Secure; HttpOnly; SameSite=Lax; Path=/; Max-Age=86400" },
                };
            }
            return page;
        });
    }

    // Ends the shell as the test's parameter says and waits for it and its helpers to be gone.
    void end_shell(ShellProcess& shell)
    {
        if (GetParam() == Ending::Close) {
            auto ended = close_and_wait(shell);
            ASSERT_TRUE(ended.has_value());
            EXPECT_TRUE(ended->exited_with(0)) << ended->describe() << output_of(shell);
            return;
        }
        const int signal_number = GetParam() == Ending::Sigterm ? SIGTERM : SIGKILL;
        ASSERT_EQ(::kill(shell.pid(), signal_number), 0);
        auto ended = shell.wait_for_exit(k_wait_bound);
        ASSERT_TRUE(ended.has_value()) << "the shell outlived signal " << signal_number << output_of(shell);
        const pid_t group = shell.pid();
        EXPECT_TRUE(wait_until([group] { return ::kill(-group, 0) != 0 && errno == ESRCH; }, k_wait_bound))
            << "processes of the ended shell are still running";
    }
};

TEST_P(HttpsCookieTest, SecureHttpOnlyAndSameSiteCookiesComeBackInTheNextRun)
{
    set_cookies_on_the_first_visit();
    ShellProcess* first = launch_https();
    ASSERT_NE(first, nullptr);
    auto page = wait_for_page("/");
    ASSERT_TRUE(page.has_value()) << output_of(*first);
    // The page reads what is not HttpOnly.
    EXPECT_EQ(report_text(*page, "cookie"), k_https_cart_cookie);
    ASSERT_NO_FATAL_FAILURE(end_shell(*first));

    ShellProcess* next = launch_https();
    ASSERT_NE(next, nullptr);
    auto again = wait_for_page("/");
    ASSERT_TRUE(again.has_value()) << output_of(*next);
    EXPECT_EQ(report_text(*again, "cookie"), k_https_cart_cookie);
    auto requests = store().requests("/");
    ASSERT_EQ(requests.size(), 2U);
    EXPECT_THAT(requests.back().header("cookie"),
        AllOf(HasSubstr(k_https_session_cookie), HasSubstr(k_https_cart_cookie),
            HasSubstr(k_https_consent_cookie)));
    EXPECT_THAT(requests.front().header("cookie"), Not(HasSubstr("=")));
}

INSTANTIATE_TEST_SUITE_P(Endings, HttpsCookieTest,
    ::testing::Values(Ending::Close, Ending::Sigterm, Ending::Sigkill),
    [](const ::testing::TestParamInfo<Ending>& param_info) {
        switch (param_info.param) {
        case Ending::Close:
            return std::string("Close");
        case Ending::Sigterm:
            return std::string("Sigterm");
        case Ending::Sigkill:
            return std::string("Sigkill");
        }
        return std::string("Unknown");
    });

} // namespace
} // namespace corvane::testing
