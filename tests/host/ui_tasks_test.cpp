/*
 * Exercises the ways of handing work to the UI thread: in loop order through a LoopQueue, inline
 * or by priority through GLib's main context, and as a question whose answer a worker blocks for.
 * The fixture's thread is both UI thread and event loop, so queued work runs only where a test
 * pops it or iterates the main context. Workers are joined before their results are read, which
 * lets plain captured variables carry them without locks. Closing the queue stands for the end of
 * the loop, after which requests are expected to be refused or answered with an error.
 */
#include "host/loop/loop_queue.hpp"
#include "host/loop/ui_tasks.hpp"
#include "tests/support/main_context.hpp"

#include <glib.h>

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace corvane::host {
namespace {

// The test's thread plays the UI thread: it iterates GLib's default main context and, standing in
// for the event loop, runs the tasks it takes from the loop's queue.
class UiTasks : public ::testing::Test {
protected:
    // Has to come before the test body, because whether a task runs inline depends on the thread
    // recorded here.
    void SetUp() override { record_ui_thread(); }

    // Waits (bounded) until a producer on another thread has queued something.
    bool wait_until_queued() const
    {
        // The steady clock keeps the bound at ten seconds even if the system time is changed
        // meanwhile.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (m_queue->empty() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        // Asks the queue again instead of reporting the timeout, so an event that arrives at the
        // last moment still counts.
        return !m_queue->empty();
    }

    // Declared before m_loop: members are initialised in declaration order, and the proxy is built
    // from this queue.
    std::shared_ptr<LoopQueue> m_queue = std::make_shared<LoopQueue>();
    LoopProxy m_loop { m_queue };
};

TEST_F(UiTasks, ATaskInLoopOrderRunsBetweenTheEventsQueuedBeforeAndAfterIt)
{
    // Queued from the UI thread itself: still not run inline.
    std::vector<std::string> seen;
    ASSERT_TRUE(m_loop.post(MenuActivation { "before" }));
    ASSERT_TRUE(ui::run_in_loop_order(m_loop, [&] { seen.push_back("task"); }));
    ASSERT_TRUE(m_loop.post(MenuActivation { "after" }));
    EXPECT_TRUE(seen.empty()) << "the task ran inline";
    // The loop ends when pop() returns an empty optional. Activation ids and the task's own mark
    // go into one list, so the list shows the order across both event types.
    while (auto event = m_queue->pop()) {
        if (auto* activation = std::get_if<MenuActivation>(&*event))
            seen.push_back(activation->id);
        else if (auto* task = std::get_if<UiTask>(&*event))
            task->run();
    }
    EXPECT_EQ(seen, (std::vector<std::string> { "before", "task", "after" }));
}

TEST_F(UiTasks, ALoopThatHasEndedRefusesATaskInLoopOrderAndDropsIt)
{
    // Works as a probe for the task's lifetime: a count of 1 is the test's own pointer, while 2
    // would mean a copy of the lambda still exists.
    auto captured = std::make_shared<int>(0);
    m_queue->close();
    EXPECT_FALSE(ui::run_in_loop_order(m_loop, [captured] {}));
    EXPECT_EQ(captured.use_count(), 1) << "the refused task is still held";
}

TEST_F(UiTasks, ATaskNowOrSoonRunsInlineOnTheUiThread)
{
    for (auto priority : { ui::Priority::Default, ui::Priority::BeforeDrawing, ui::Priority::Idle }) {
        bool ran = false;
        ui::run_now_or_soon([&] { ran = true; }, priority);
        EXPECT_TRUE(ran) << "priority " << static_cast<int>(priority);
    }
}

TEST_F(UiTasks, ATaskNowOrSoonFromAWorkerRunsOnTheUiThreadAheadOfIdleWorkPostedEarlier)
{
    // An answer a page waits for must not queue behind releases and notices posted before it.
    std::vector<std::string> ran;
    std::vector<std::thread::id> ran_on;
    // The idle task is posted first, so first-in first-out would give "idle", "default"; the
    // reverse order expected below can only come from the priorities.
    std::thread([&] {
        ui::run_now_or_soon(
            [&] {
                ran.push_back("idle");
                ran_on.push_back(std::this_thread::get_id());
            },
            ui::Priority::Idle);
        ui::run_now_or_soon([&] {
            ran.push_back("default");
            ran_on.push_back(std::this_thread::get_id());
        });
    }).join();
    EXPECT_TRUE(ran.empty()) << "ran on the worker";
    ASSERT_TRUE(corvane::testing::iterate_until([&] { return ran.size() == 2; }, std::chrono::seconds(5)));
    EXPECT_EQ(ran, (std::vector<std::string> { "default", "idle" }));
    EXPECT_EQ(
        ran_on, (std::vector<std::thread::id> { std::this_thread::get_id(), std::this_thread::get_id() }));
}

TEST_F(UiTasks, ATaskForLaterWaitsForTheMainContextEvenOnTheUiThreadAndGoesByPriority)
{
    std::vector<std::string> ran;
    // Posted from the least to the most urgent, so the expected result is the exact reverse of the
    // posting order.
    ui::run_later([&] { ran.push_back("idle"); }, ui::Priority::Idle);
    ui::run_later([&] { ran.push_back("before drawing"); }, ui::Priority::BeforeDrawing);
    ui::run_later([&] { ran.push_back("default"); }, ui::Priority::Default);
    EXPECT_TRUE(ran.empty()) << "a task ran inline";
    ASSERT_TRUE(corvane::testing::iterate_until([&] { return ran.size() == 3; }, std::chrono::seconds(5)));
    EXPECT_EQ(ran, (std::vector<std::string> { "default", "before drawing", "idle" }));
}

TEST_F(UiTasks, AWorkerAskingInLoopOrderGetsWhatTheQueryAnsweredOnTheUiThread)
{
    const std::vector<Result<int>> answers { 42, Error("runtime error: window not found") };
    // One success and one error, to show that both kinds of result cross back to the worker
    // unchanged.
    for (const auto& given : answers) {
        std::thread::id asked_on;
        std::optional<Result<int>> answer;
        std::thread worker([&] {
            answer.emplace(ui::ask_in_loop_order<int>(m_loop, [&]() -> Result<int> {
                asked_on = std::this_thread::get_id();
                return given;
            }));
        });
        // The loop's turn. Whatever else happens, the queued query goes, which answers the worker.
        if (wait_until_queued()) {
            auto event = m_queue->pop();
            if (auto* task = std::get_if<UiTask>(&*event))
                task->run();
        } else {
            // Nothing arrived in time: with the queue closed, a late query is refused instead of
            // waiting, so the join below can return.
            m_queue->close();
        }
        worker.join();
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(asked_on, std::this_thread::get_id());
        // Fatal on a mismatch, because the branch below picks value() or error() by looking at
        // `given` alone.
        ASSERT_EQ(answer->has_value(), given.has_value());
        if (given.has_value())
            EXPECT_EQ(answer->value(), given.value());
        else
            EXPECT_EQ(answer->error(), given.error());
    }
}

TEST_F(UiTasks, AskingInLoopOrderOnTheUiThreadAnswersAtOnce)
{
    // Waiting for the loop there would never end: the loop runs on this thread.
    auto answer = ui::ask_in_loop_order<int>(m_loop, []() -> Result<int> { return 7; });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, 7);
    // The query never went through the queue, so no stale copy is left for the loop to run later.
    EXPECT_TRUE(m_queue->empty());
}

TEST_F(UiTasks, AWorkerAskingALoopThatHasEndedIsToldSo)
{
    m_queue->close();
    std::optional<Result<int>> answer;
    std::thread([&] {
        answer.emplace(ui::ask_in_loop_order<int>(m_loop, []() -> Result<int> { return 1; }));
    }).join();
    ASSERT_TRUE(answer && !answer->has_value());
    EXPECT_EQ(answer->error().message, ui::k_loop_closed);
}

TEST_F(UiTasks, AWorkerWhoseQueryTheLoopDroppedUnrunIsToldSo)
{
    bool ran = false;
    std::optional<Result<int>> answer;
    std::thread worker([&] {
        answer.emplace(ui::ask_in_loop_order<int>(m_loop, [&]() -> Result<int> {
            ran = true;
            return 1;
        }));
    });
    EXPECT_TRUE(wait_until_queued());
    m_queue->close(); // the loop ends with the query still queued
    // Returns only if dropping the query wakes the worker that is blocked on it.
    worker.join();
    EXPECT_FALSE(ran);
    ASSERT_TRUE(answer && !answer->has_value());
    // This query was accepted and then lost, unlike the one in the test above, which met a closed
    // queue and expects k_loop_closed.
    EXPECT_EQ(answer->error().message, ui::k_no_reply);
}

} // namespace
} // namespace corvane::host
