/*
 * Checks the HTML that the recovery and certificate page renderers return, by searching the text
 * alone; no web view is opened. One parameterised test runs over a table of page kinds for the
 * parts they share, and plain tests cover the wording that differs and the certificate page, which
 * is rendered from a GIO certificate error flag. The tests share no state, so their order does not
 * matter.
 */
#include "host/policies/recovery_page.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace corvane::host {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The heading is expected in both the title and the h1. Both strings must appear exactly as
// written here, so a renderer that turned the curly apostrophe into an entity would fail.
struct PageCase {
    RecoveryPage page;
    const char* heading;
    const char* action;
};

class RecoveryPageTest : public ::testing::TestWithParam<PageCase> { };

TEST_P(RecoveryPageTest, SaysWhatHappenedAndOffersToReload)
{
    const std::string html = render_recovery_page(GetParam().page);
    EXPECT_THAT(html, HasSubstr(std::string("<title>") + GetParam().heading + "</title>"));
    EXPECT_THAT(html, HasSubstr(std::string("<h1>") + GetParam().heading + "</h1>"));
    // The match runs unbroken from the handler to the closing tag: onclick has to stay the last
    // attribute, with no whitespace around the label.
    EXPECT_THAT(
        html, HasSubstr(std::string("onclick=\"location.reload()\">") + GetParam().action + "</button>"));
    EXPECT_THAT(html, Not(HasSubstr("@"))); // every placeholder filled
    // Shown without a network: nothing to fetch.
    EXPECT_THAT(html, Not(HasSubstr("src=")));
    EXPECT_THAT(html, Not(HasSubstr("href=")));
}

// Crashed and CrashedRepeatedly expect the same heading and button, so only the next test tells
// them apart.
INSTANTIATE_TEST_SUITE_P(Pages, RecoveryPageTest,
    ::testing::Values(PageCase { RecoveryPage::Unreachable, "The store can\u2019t be reached", "Try again" },
        PageCase { RecoveryPage::Crashed, "The page stopped unexpectedly", "Reload" },
        PageCase { RecoveryPage::Unresponsive, "The page stopped responding", "Reload" },
        PageCase { RecoveryPage::CrashedRepeatedly, "The page stopped unexpectedly", "Reload" }));

TEST(RecoveryPage, OnlyTheCrashedAndUnresponsivePagesSayTheyReloadByThemselves)
{
    EXPECT_THAT(render_recovery_page(RecoveryPage::Crashed), HasSubstr("Reloading the store"));
    EXPECT_THAT(render_recovery_page(RecoveryPage::Unresponsive), HasSubstr("Reloading the store"));
    // The match is case-sensitive and the button's "Reload" lacks the "ing", so the label does not
    // trip it.
    EXPECT_THAT(render_recovery_page(RecoveryPage::CrashedRepeatedly), Not(HasSubstr("Reloading")));
    EXPECT_THAT(render_recovery_page(RecoveryPage::Unreachable), HasSubstr("opens by itself"));
}

TEST(CertificatePage, SaysTheStoresIdentityCouldNotBeCheckedWhyAndThatNothingWasSent)
{
    const std::string html = render_certificate_page(G_TLS_CERTIFICATE_EXPIRED);
    const std::string heading = "The store\u2019s identity can\u2019t be checked";
    EXPECT_THAT(html, HasSubstr("<title>" + heading + "</title>"));
    EXPECT_THAT(html, HasSubstr("<h1>" + heading + "</h1>"));
    EXPECT_THAT(html, HasSubstr("<p>Its certificate has expired. "));
    EXPECT_THAT(html,
        HasSubstr(" Nothing was sent to the store. It opens by itself as soon as its identity can be "
                  "checked.</p>"));
    EXPECT_THAT(render_certificate_page(G_TLS_CERTIFICATE_BAD_IDENTITY),
        HasSubstr("<p>Its certificate belongs to another site. "));
    EXPECT_THAT(html, Not(HasSubstr("@")));
}

TEST(CertificatePage, OffersOnlyToTryTheSameCheckAgain)
{
    const std::string html = render_certificate_page(G_TLS_CERTIFICATE_UNKNOWN_CA);
    // One control, the reload of the address: no link, no form, no second button to go on anyway.
    EXPECT_THAT(html, HasSubstr("onclick=\"location.reload()\">Try again</button>"));
    // First and last match coincide for one button, but also for none (both npos); the label check
    // above rules out none.
    EXPECT_EQ(html.find("<button"), html.rfind("<button"));
    for (const char* control : { "<a ", "<form", "<input", "href=", "src=" })
        EXPECT_THAT(html, Not(HasSubstr(control))) << control;
}

} // namespace
} // namespace corvane::host
