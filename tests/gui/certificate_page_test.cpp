// A store whose certificate fails the check: the shell shows a page of its own that says the
// store's identity could not be checked, what is wrong and that nothing was sent, offers only to
// try again, and tries again by itself until the certificate is mended. The page is read through
// WebDriver (the shell started by WebKitWebDriver), which shows it under X11 and Wayland alike.
#include "tests/support/https_shell_test.hpp"
#include "tests/support/sanitizer_report.hpp"
#include "tests/support/test_environment.hpp"
#include "tests/support/wait.hpp"
#include "tests/support/webdriver_service.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace corvane::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr std::string_view k_certificate_heading = "The store\u2019s identity can\u2019t be checked";

// What the page shown says and offers, and whether it is still the document that `mark()` marked.
constexpr std::string_view k_read_page = R"(
    const message = document.querySelector("p");
    return {
        title: document.title,
        message: message ? message.textContent : "",
        controls: Array.from(document.querySelectorAll("button, a, input, select, form"))
            .map((control) => control.textContent),
        marked: window.corvaneTestMark === true,
    };)";
// Marks the document shown, then presses its button once the script has answered.
constexpr std::string_view k_mark_and_press = R"(
    window.corvaneTestMark = true;
    setTimeout(() => document.querySelector("button").click(), 0);
    return true;)";

class CertificatePageTest : public HttpsShellTest {
protected:
    void TearDown() override
    {
        // The driver's process group holds the shell it started: both end here.
        if (m_driver)
            end_expecting_no_sanitizer_report(m_driver->process());
        m_driver.reset();
        HttpsShellTest::TearDown();
    }

    // Has WebKitWebDriver start the https test shell, with New Session's `capabilities` (by
    // default those that name the shell); the session's path ("/session/<id>").
    std::string start_driven_shell(std::optional<nlohmann::json> capabilities = std::nullopt)
    {
        auto driver = WebDriverService::start(home(), "true");
        if (!driver) {
            ADD_FAILURE() << driver.error().message;
            return {};
        }
        m_driver = std::move(driver).value();
        auto created = m_driver->call("POST", "/session",
            capabilities.value_or(WebDriverService::session_capabilities(https_shell_binary())));
        const std::string id = WebDriverService::value_of(created).value("sessionId", "");
        if (id.empty())
            ADD_FAILURE() << "no session: " << (created ? created->body : created.error().message)
                          << output_of(m_driver->process());
        return "/session/" + id;
    }

    nlohmann::json run_script(const std::string& session, std::string_view script)
    {
        return WebDriverService::value_of(m_driver->call("POST", session + "/execute/sync",
            nlohmann::json { { "script", script }, { "args", nlohmann::json::array() } }));
    }

    // Waits for the certificate page, a document other than a marked one; empty (and a failed
    // test, with the last page read) when it does not come.
    std::optional<nlohmann::json> wait_for_certificate_page(const std::string& session)
    {
        nlohmann::json page;
        const bool shown = wait_until(
            [&] {
                page = run_script(session, k_read_page);
                return page.is_object() && page.value("title", "") == k_certificate_heading
                    && page.value("marked", true) == false;
            },
            k_wait_bound);
        if (!shown) {
            ADD_FAILURE() << "no certificate page; the page shown: " << page.dump()
                          << output_of(m_driver->process());
            return std::nullopt;
        }
        return page;
    }

    std::unique_ptr<WebDriverService> m_driver;
};

struct FaultCase {
    CertificateFault fault;
    const char* words; // what the page says of it
};

void PrintTo(const FaultCase& fault_case, std::ostream* out)
{
    *out << fault_name(fault_case.fault);
}

class CertificateFaultTest : public CertificatePageTest, public ::testing::WithParamInterface<FaultCase> { };

TEST_P(CertificateFaultTest, ShowsTheCertificatePageNamingTheFaultAndSendsNothing)
{
    ASSERT_NO_FATAL_FAILURE(serve_https(GetParam().fault));
    const std::string session = start_driven_shell();
    ASSERT_FALSE(HasFailure());
    auto page = wait_for_certificate_page(session);
    ASSERT_TRUE(page.has_value());
    const std::string message = page->value("message", "");
    EXPECT_THAT(message, HasSubstr(std::string("Its certificate ") + GetParam().words + "."));
    EXPECT_THAT(message, HasSubstr("Nothing was sent to the store."));
    // Trying again is all it offers: there is no way past the fault.
    EXPECT_THAT((*page)["controls"], ElementsAre("Try again"));

    // Its button checks the certificate again, which fails again.
    EXPECT_EQ(run_script(session, k_mark_and_press), true);
    ASSERT_TRUE(wait_for_certificate_page(session).has_value());
    // No request ever got past the handshake.
    EXPECT_EQ(store().total_request_count(), 0U);
}

INSTANTIATE_TEST_SUITE_P(Faults, CertificateFaultTest,
    ::testing::Values(
        FaultCase { CertificateFault::Untrusted, "was not issued by an authority this computer trusts" },
        FaultCase { CertificateFault::Expired, "has expired" },
        FaultCase { CertificateFault::WrongName, "belongs to another site" }),
    [](const ::testing::TestParamInfo<FaultCase>& param_info) {
        return std::string(fault_name(param_info.param.fault));
    });

TEST_F(CertificatePageTest, TheStoreOpensByItselfOnceItsCertificateIsMended)
{
    ASSERT_NO_FATAL_FAILURE(serve_https(CertificateFault::Expired));
    const std::string session = start_driven_shell();
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(wait_for_certificate_page(session).has_value());
    ASSERT_EQ(store().total_request_count(), 0U);

    ASSERT_NO_FATAL_FAILURE(serve_https(CertificateFault::None));
    // No one touches the shell: its next attempt, half a minute after the first, finds the store.
    auto store_page = wait_for_page("/");
    ASSERT_TRUE(store_page.has_value()) << output_of(m_driver->process());
    EXPECT_EQ(report_text(*store_page, "href"), https_store_url());
    // The certificate page stood in for the store's address: the store replaced it in the history.
    EXPECT_EQ((*store_page)["historyLength"], 1);
}

// WebDriver's "acceptInsecureCerts" asks WebKit to ignore certificate faults: a driven shell keeps
// to its page all the same.
TEST_F(CertificatePageTest, ADriverThatAcceptsInsecureCertificatesGetsThePageToo)
{
    ASSERT_NO_FATAL_FAILURE(serve_https(CertificateFault::Untrusted));
    nlohmann::json capabilities = WebDriverService::session_capabilities(https_shell_binary());
    capabilities["capabilities"]["alwaysMatch"]["acceptInsecureCerts"] = true;
    const std::string session = start_driven_shell(capabilities);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(wait_for_certificate_page(session).has_value());
    EXPECT_EQ(run_script(session, k_mark_and_press), true);
    ASSERT_TRUE(wait_for_certificate_page(session).has_value());
    EXPECT_EQ(store().total_request_count(), 0U);
}

} // namespace
} // namespace corvane::testing
