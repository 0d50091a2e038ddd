/*
 * Checks the bookkeeping that decides whether a close request goes to the window's pages first or
 * closes the window at once. Requests, agreements and shown questions are fed straight into a
 * CloseAsks, with no GTK or real page behind them. The object remembers an ask between calls, so
 * the order of calls is the point of these tests.
 */
#include "app/close_asks.hpp"

#include <gtest/gtest.h>

namespace corvane::app {
namespace {

using Step = CloseAsks::Step;
const std::vector<std::string> k_main { "main" };

TEST(CloseAsks, TheWindowClosesOnceItsPageAgrees)
{
    CloseAsks asks;
    EXPECT_EQ(asks.request(1, k_main), Step::AskPages);
    EXPECT_TRUE(asks.agreed(1, "main"));
}

TEST(CloseAsks, AWindowWithoutPagesClosesAtOnce)
{
    CloseAsks asks;
    EXPECT_EQ(asks.request(1, {}), Step::Close);
}

TEST(CloseAsks, EveryPageMustAgree)
{
    CloseAsks asks;
    EXPECT_EQ(asks.request(1, { "main", "cart" }), Step::AskPages);
    EXPECT_FALSE(asks.agreed(1, "cart"));
    EXPECT_FALSE(asks.agreed(1, "cart")); // once is enough: the other page is still out
    EXPECT_TRUE(asks.agreed(1, "main"));
}

TEST(CloseAsks, AnUnansweredRequestLetsTheNextOneClose)
{
    CloseAsks asks;
    EXPECT_EQ(asks.request(1, k_main), Step::AskPages);
    // The first ask got neither an agreement nor a question, so a silent page cannot keep the
    // window open.
    EXPECT_EQ(asks.request(1, k_main), Step::Close);
    // The window's ask is over: a late agreement closes nothing more.
    EXPECT_FALSE(asks.agreed(1, "main"));
}

TEST(CloseAsks, TheCustomersLeaveClosesTheWindow)
{
    CloseAsks asks;
    EXPECT_EQ(asks.request(1, k_main), Step::AskPages);
    asks.question_shown(1, "main");
    EXPECT_TRUE(asks.agreed(1, "main"));
}

TEST(CloseAsks, AfterTheCustomerStayedTheNextRequestAsksAgain)
{
    CloseAsks asks;
    EXPECT_EQ(asks.request(1, k_main), Step::AskPages);
    asks.question_shown(1, "main"); // and the customer stays: no agreement comes
    // The question shown counts as a sign of life and buys one more ask. That new ask has had no
    // question yet, so the request after it closes.
    EXPECT_EQ(asks.request(1, k_main), Step::AskPages);
    // A page that then stops answering is closed by the request after.
    EXPECT_EQ(asks.request(1, k_main), Step::Close);
}

TEST(CloseAsks, APageAskingTheCustomerKeepsAnotherPagesAgreementWaiting)
{
    CloseAsks asks;
    EXPECT_EQ(asks.request(1, { "main", "cart" }), Step::AskPages);
    EXPECT_FALSE(asks.agreed(1, "main"));
    asks.question_shown(1, "cart");
    EXPECT_EQ(asks.request(1, { "main", "cart" }), Step::AskPages);
}

TEST(CloseAsks, AnswersOfOtherWindowsOrPagesAreNotCounted)
{
    CloseAsks asks;
    EXPECT_EQ(asks.request(1, k_main), Step::AskPages);
    EXPECT_FALSE(asks.agreed(2, "main"));
    asks.question_shown(1, "elsewhere");
    // Neither window 2's agreement nor a question from a page that was not asked counts as an
    // answer, so the first ask is still unanswered.
    EXPECT_EQ(asks.request(1, k_main), Step::Close);
}

TEST(CloseAsks, AForgottenWindowStartsAfresh)
{
    CloseAsks asks;
    EXPECT_EQ(asks.request(1, k_main), Step::AskPages);
    asks.forget(1);
    EXPECT_EQ(asks.request(1, k_main), Step::AskPages);
}

} // namespace
} // namespace corvane::app
