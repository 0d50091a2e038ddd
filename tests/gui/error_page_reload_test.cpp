// Navigate › Reload on a page that stands in for an address that failed loads that address again:
// on WebKit's own error page (a document of its own, about:blank, which the page's reload would
// reload) and on the shell's certificate page. The menu is driven from the keyboard as a user would
// (F10, then Down to Reload and Return), pages are recognised by screenshots.
#include "host/policies/retry_schedule.hpp"
#include "tests/support/https_shell_test.hpp"
#include "tests/support/keyboard.hpp"
#include "tests/support/test_environment.hpp"

#include <gtest/gtest.h>
#include <string>

namespace corvane::testing {
namespace {

// WebKit's error page: its message on a plain white page.
constexpr Rgb k_webkit_error_page_background { 255, 255, 255 };

class ErrorPageReloadTest : public HttpsShellTest {
protected:
    // Starts the https shell and finds its window.
    void start()
    {
        m_shell = launch_https();
        ASSERT_NE(m_shell, nullptr);
        auto window = window_of(*m_shell);
        ASSERT_TRUE(window.has_value());
        m_window = *window;
    }

    // Navigate › Reload: F10 opens the menu bar, Reload is the third item of its one menu.
    void choose_reload()
    {
        ASSERT_TRUE(open_menu_bar(*display(), m_window, m_shell->pid()));
        ASSERT_TRUE(type_keys({ "Down", "Down", "Down", "Return" }));
    }

    ShellProcess* m_shell = nullptr;
    XWindowId m_window = 0;
};

TEST_F(ErrorPageReloadTest, ReloadOnWebKitsErrorPageLoadsTheAddressThatFailed)
{
    // A page of another site that cannot be reached yet: the store's plain http port, where
    // nothing listens while the store is served over https.
    const std::string elsewhere = TestStore::url("page2.html");
    StoreResponse leaving;
    leaving.body
        = "<!doctype html><link rel=\"stylesheet\" href=\"/store.css\"><script src=\"/report.js\"></script>"
          "<script>document.addEventListener(\"keydown\", (event) => { if (event.key === \"n\") "
          "location.href = \""
        + elsewhere + "\"; });</script><main><h1>Leaving</h1></main>";
    store().add_handler("/", [leaving](const StoreRequest&) { return leaving; });
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(wait_for_page("/").has_value()) << output_of(*m_shell);
    ASSERT_NO_FATAL_FAILURE(expect_page_colour(m_window, k_store_background));
    ASSERT_TRUE(display()->press_keys(m_window, "n"));
    // The store's page stays until WebKit's error page replaces it.
    ASSERT_NO_FATAL_FAILURE(expect_page_colour(m_window, k_webkit_error_page_background));

    auto other_site = TestStore::start();
    ASSERT_TRUE(other_site.has_value()) << other_site.error().message;
    ASSERT_NO_FATAL_FAILURE(choose_reload());
    auto page = (*other_site)->wait_for_report("load", "/page2.html");
    ASSERT_TRUE(page.has_value()) << "Reload did not load " << elsewhere << output_of(*m_shell);
    EXPECT_EQ(report_text(*page, "href"), elsewhere);
}

TEST_F(ErrorPageReloadTest, ReloadOnTheCertificatePageTriesTheStoreAgain)
{
    ASSERT_NO_FATAL_FAILURE(serve_https(CertificateFault::Untrusted));
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(expect_page_colour(m_window, k_shell_page_background));
    ASSERT_EQ(store().total_request_count(), 0U);

    ASSERT_NO_FATAL_FAILURE(serve_https(CertificateFault::None));
    ASSERT_NO_FATAL_FAILURE(choose_reload());
    // Reload's own load, well before the page would try again by itself.
    auto page = store().wait_for_report("load", "/", host::RetrySchedule::k_certificate_fault.first / 2);
    ASSERT_TRUE(page.has_value()) << "Reload did not load the store" << output_of(*m_shell);
    EXPECT_EQ(report_text(*page, "href"), https_store_url());
    EXPECT_EQ((*page)["historyLength"], 1);
}

} // namespace
} // namespace corvane::testing
