/*
 * Checks what a SchemeResponder hands to its callback: a response when it is answered, an empty
 * optional when it is destroyed or overwritten while pending, and nothing after leave_unanswered.
 * The tests take responders from an Outcomes recorder, answer, move or abandon them, and then look
 * at what was recorded. The recorder is declared before the responder because the responder's end
 * may still call back into it.
 */
#include "host/web/scheme_responder.hpp"
#include "tests/support/log_guard.hpp"

#include <glib.h>

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace corvane::host {
namespace {

// Records every outcome the transport would see.
struct Outcomes {
    // An element without a value stands for a dropped request, so the size counts outcomes and
    // has_value tells an answer from a drop.
    std::vector<std::optional<context::SchemeResponse>> seen;

    // The callback holds a pointer to this recorder, which must therefore stay in place until the
    // responder is gone.
    SchemeResponder responder()
    {
        return SchemeResponder(
            [this](std::optional<context::SchemeResponse> response) { seen.push_back(std::move(response)); });
    }
};

context::SchemeResponse teapot()
{
    context::SchemeResponse response;
    response.status = 418;
    response.headers.append("Content-Type", "text/plain");
    response.body = { 't', 'e', 'a' };
    return response;
}

TEST(SchemeResponder, DeliversTheResponseOnce)
{
    Outcomes outcomes;
    {
        // The inner scope destroys the responder before the checks, so an outcome sent by the
        // destructor would be counted as well.
        SchemeResponder responder = outcomes.responder();
        std::move(responder).respond(teapot());
        EXPECT_FALSE(responder.pending());
    }
    ASSERT_EQ(outcomes.seen.size(), 1u);
    ASSERT_TRUE(outcomes.seen[0].has_value());
    EXPECT_EQ(outcomes.seen[0]->status, 418);
    EXPECT_EQ(outcomes.seen[0]->body, (std::vector<std::uint8_t> { 't', 'e', 'a' }));
}

TEST(SchemeResponder, ASecondAnswerIsNotSent)
{
    testing::ExpectedLog log(G_LOG_LEVEL_CRITICAL);
    Outcomes outcomes;
    SchemeResponder responder = outcomes.responder();
    std::move(responder).respond(teapot());
    std::move(responder).respond(
        context::SchemeResponse {}); // NOLINT(bugprone-use-after-move): the point of the test
    ASSERT_EQ(outcomes.seen.size(), 1u);
    EXPECT_EQ(outcomes.seen[0]->status, 418);
    // The responder is still alive here, so the one critical comes from the second answer and not
    // from its destruction.
    EXPECT_EQ(log.messages().size(), 1u);
}

TEST(SchemeResponder, AForgottenRequestIsReportedAsDropped)
{
    testing::ExpectedLog log(G_LOG_LEVEL_CRITICAL);
    Outcomes outcomes;
    {
        SchemeResponder responder = outcomes.responder();
    }
    ASSERT_EQ(outcomes.seen.size(), 1u);
    EXPECT_FALSE(outcomes.seen[0].has_value());
    EXPECT_EQ(log.messages(), std::vector<std::string> { "custom-scheme request dropped without an answer" });
}

TEST(SchemeResponder, LeavingUnansweredOnPurposeSendsNothing)
{
    // Nor does it report a drop: that critical would fail the test (tests/support/log_guard.hpp).
    Outcomes outcomes;
    {
        SchemeResponder responder = outcomes.responder();
        std::move(responder).leave_unanswered();
        EXPECT_FALSE(responder.pending());
    }
    EXPECT_TRUE(outcomes.seen.empty());
}

TEST(SchemeResponder, MovingHandsOverTheAnswerWithoutAnsweringTwice)
{
    Outcomes outcomes;
    SchemeResponder first = outcomes.responder();
    SchemeResponder second = std::move(first);
    EXPECT_FALSE(first.pending()); // NOLINT(bugprone-use-after-move)
    EXPECT_TRUE(second.pending());
    std::move(second).respond(teapot());
    EXPECT_EQ(outcomes.seen.size(), 1u);
}

TEST(SchemeResponder, AssigningOverAPendingResponderDropsIt)
{
    testing::ExpectedLog drop_reported(G_LOG_LEVEL_CRITICAL);
    Outcomes overwritten;
    Outcomes kept;
    SchemeResponder target = overwritten.responder();
    // Assigning ends the request that target held, seen in overwritten as an empty outcome; from
    // here on target answers into kept.
    target = kept.responder();
    ASSERT_EQ(overwritten.seen.size(), 1u);
    EXPECT_FALSE(overwritten.seen[0].has_value());
    std::move(target).respond(teapot());
    ASSERT_EQ(kept.seen.size(), 1u);
    EXPECT_TRUE(kept.seen[0].has_value());
}

TEST(SchemeResponder, CanAnswerFromAnotherThread)
{
    Outcomes outcomes;
    SchemeResponder responder = outcomes.responder();
    // The lambda is mutable because a captured responder is const otherwise and could not be moved
    // from to answer.
    std::thread worker(
        [responder = std::move(responder)]() mutable { std::move(responder).respond(teapot()); });
    // Joining orders the worker's push_back before the reads below; the recorder has no lock of
    // its own.
    worker.join();
    ASSERT_EQ(outcomes.seen.size(), 1u);
    EXPECT_TRUE(outcomes.seen[0].has_value());
}

} // namespace
} // namespace corvane::host
