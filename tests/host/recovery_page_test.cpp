#include "host/policies/recovery_page.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace corvane::host {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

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
    EXPECT_THAT(
        html, HasSubstr(std::string("onclick=\"location.reload()\">") + GetParam().action + "</button>"));
    EXPECT_THAT(html, Not(HasSubstr("@"))); // every placeholder filled
    // Shown without a network: nothing to fetch.
    EXPECT_THAT(html, Not(HasSubstr("src=")));
    EXPECT_THAT(html, Not(HasSubstr("href=")));
}

INSTANTIATE_TEST_SUITE_P(Pages, RecoveryPageTest,
    ::testing::Values(PageCase { RecoveryPage::Unreachable, "The store can\u2019t be reached", "Try again" },
        PageCase { RecoveryPage::Crashed, "The page stopped unexpectedly", "Reload" },
        PageCase { RecoveryPage::Unresponsive, "The page stopped responding", "Reload" },
        PageCase { RecoveryPage::CrashedRepeatedly, "The page stopped unexpectedly", "Reload" }));

TEST(RecoveryPage, OnlyTheCrashedAndUnresponsivePagesSayTheyReloadByThemselves)
{
    EXPECT_THAT(render_recovery_page(RecoveryPage::Crashed), HasSubstr("Reloading the store"));
    EXPECT_THAT(render_recovery_page(RecoveryPage::Unresponsive), HasSubstr("Reloading the store"));
    EXPECT_THAT(render_recovery_page(RecoveryPage::CrashedRepeatedly), Not(HasSubstr("Reloading")));
    EXPECT_THAT(render_recovery_page(RecoveryPage::Unreachable), HasSubstr("opens by itself"));
}

} // namespace
} // namespace corvane::host
