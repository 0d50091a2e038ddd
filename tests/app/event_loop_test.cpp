/*
 * Runs EventLoop against a real LoopQueue with the platform iteration replaced by a callback, so
 * the order of a pass can be checked without a display. Deliveries reach a receiver that turns
 * each one into a line of text, and the callback notes whether the loop asked to block. Each test
 * sets its hooks before calling run, and one of them calls request_exit from inside a delivery,
 * which is what lets run return. The text log is then compared with the expected order.
 */
#include "app/event_loop.hpp"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace corvane::app {
namespace {

using host::LoopQueue;
using host::MenuActivation;

// Records every delivery as text; `on_event_hook` lets a test act in the middle of the loop.
class RecordingReceiver final : public LoopReceiver {
public:
    std::vector<std::string> log;
    // Runs once the entry is in the log, so the delivery that asks for the exit is recorded too.
    // May stay empty.
    std::function<void(const std::string&)> on_delivery;

    void on_start(host::StartCause cause) override
    {
        record(cause == host::StartCause::Poll    ? "start:poll"
                : cause == host::StartCause::Init ? "start:init"
                                                  : "start:wait-cancelled");
    }
    void on_event(host::LoopEvent& event) override
    {
        // A StartNotice from the queue logs as "queued-start", a call to on_start as "start:", so
        // the log tells the two routes apart.
        if (auto* activation = std::get_if<MenuActivation>(&event))
            record("menu:" + activation->id);
        else if (auto* notice = std::get_if<host::StartNotice>(&event))
            record(notice->cause == host::StartCause::Init ? "queued-start:init" : "queued-start");
        else
            record("event");
    }
    void on_queue_drained() override { record("drained"); }
    void on_redraw(std::optional<std::uint32_t> id) override
    {
        record(id ? "redraw:" + std::to_string(*id) : "redraw");
    }
    void on_loop_end(int code) override { record("end:" + std::to_string(code)); }

private:
    void record(std::string entry)
    {
        log.push_back(entry);
        if (on_delivery)
            on_delivery(entry);
    }
};

// Stands in for the platform's iteration: `calls` keeps the blocking mode of each request in
// order, and `on_iterate` plays whatever happens meanwhile. Nothing here sleeps, so a blocking
// request returns at once.
struct Iterations {
    std::vector<Blocking> calls;
    std::function<void(Blocking)> on_iterate;
};

EventLoop make_loop(const std::shared_ptr<LoopQueue>& queue, Iterations& iterations)
{
    // Held by reference: `iterations` must outlive the loop, and a hook set after this call still
    // takes effect.
    return EventLoop(queue, [&iterations](Blocking blocking) {
        iterations.calls.push_back(blocking);
        if (iterations.on_iterate)
            iterations.on_iterate(blocking);
    });
}

TEST(EventLoop, FirstPassPollsThenDeliversQueuedWorkThenDrains)
{
    auto queue = std::make_shared<LoopQueue>();
    queue->push(host::StartNotice { host::StartCause::Init }); // what the application's "activate" queues
    Iterations iterations;
    EventLoop loop = make_loop(queue, iterations);
    RecordingReceiver receiver;
    // Exits in the redraw phase, the last step of a pass, so the log holds one whole pass and the
    // loop never gets to wait.
    receiver.on_delivery = [&](const std::string& entry) {
        if (entry == "redraw")
            loop.request_exit(0);
    };

    EXPECT_EQ(loop.run(receiver), 0);
    EXPECT_EQ(receiver.log,
        (std::vector<std::string> { "start:poll", "queued-start:init", "drained", "redraw", "end:0" }));
    // One non-blocking iteration after every step; the loop never blocked with work pending.
    EXPECT_EQ(iterations.calls, std::vector<Blocking>(4, Blocking::No));
}

TEST(EventLoop, BlocksOnlyWhenWaitingWithAnEmptyQueue)
{
    auto queue = std::make_shared<LoopQueue>();
    Iterations iterations;
    EventLoop loop = make_loop(queue, iterations);
    RecordingReceiver receiver;
    int blocked = 0;
    iterations.on_iterate = [&](Blocking blocking) {
        // The first blocking call returns with the queue still empty. The log shows no entry for
        // it: the loop just blocks again, and the event pushed during the second call starts the
        // next pass.
        if (blocking == Blocking::Yes && ++blocked == 2)
            queue->push(MenuActivation { "wake" }); // as a producer on another thread would
    };
    receiver.on_delivery = [&](const std::string& entry) {
        if (entry == "menu:wake")
            loop.request_exit(0);
    };

    EXPECT_EQ(loop.run(receiver), 0);
    EXPECT_EQ(blocked, 2);
    EXPECT_EQ(receiver.log,
        (std::vector<std::string> {
            "start:poll", "drained", "redraw", "start:wait-cancelled", "menu:wake", "end:0" }));
    EXPECT_EQ(loop.mode(), EventLoop::Mode::Exit);
}

TEST(EventLoop, EventsFromAnotherThreadArriveInQueueOrder)
{
    auto queue = std::make_shared<LoopQueue>();
    Iterations iterations;
    EventLoop loop = make_loop(queue, iterations);
    RecordingReceiver receiver;
    std::thread producer;
    iterations.on_iterate = [&](Blocking blocking) {
        // Starts the producer at the first wait only. Assigning to a std::thread that is still
        // joinable would terminate the process.
        if (blocking == Blocking::Yes && !producer.joinable()) {
            // Keeps pushing while the loop takes events out: the two really run side by side.
            producer = std::thread([queue] {
                for (int i = 0; i < 50; ++i) {
                    queue->push(MenuActivation { std::to_string(i) });
                    std::this_thread::yield();
                }
            });
        }
    };
    receiver.on_delivery = [&](const std::string& entry) {
        // The producer pushes 49 last, so by the time the loop exits and closes the queue, all its
        // pushes have been made.
        if (entry == "menu:49")
            loop.request_exit(0);
    };

    loop.run(receiver);
    producer.join();
    std::vector<std::string> delivered;
    for (const auto& entry : receiver.log) {
        if (entry.starts_with("menu:"))
            delivered.push_back(entry.substr(5));
    }
    // Stops here on a wrong count, since the loop below indexes all 50 entries.
    ASSERT_EQ(delivered.size(), 50u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(delivered[static_cast<std::size_t>(i)], std::to_string(i));
}

TEST(EventLoop, EventsQueuedAfterTheExitDecisionAreNotDelivered)
{
    auto queue = std::make_shared<LoopQueue>();
    queue->push(MenuActivation { "first" });
    queue->push(MenuActivation { "second" });
    Iterations iterations;
    EventLoop loop = make_loop(queue, iterations);
    RecordingReceiver receiver;
    receiver.on_delivery = [&](const std::string& entry) {
        // At the exit decision "second" is already waiting and "third" is added afterwards.
        // Neither is delivered, and the drained and redraw steps are skipped as well.
        if (entry == "menu:first") {
            loop.request_exit(0);
            queue->push(MenuActivation { "third" });
        }
    };

    EXPECT_EQ(loop.run(receiver), 0);
    EXPECT_EQ(receiver.log, (std::vector<std::string> { "start:poll", "menu:first", "end:0" }));
    // After the loop has ended, producers are refused and their events dropped.
    EXPECT_TRUE(queue->closed());
    EXPECT_FALSE(queue->push(MenuActivation { "late" }));
    // Empty although "second" and "third" were never taken out.
    EXPECT_FALSE(queue->pop());
}

TEST(EventLoop, RedrawPhaseTakesOneRequestPerPass)
{
    auto queue = std::make_shared<LoopQueue>();
    queue->request_redraw(7);
    queue->request_redraw(9);
    queue->request_redraw(7); // already pending: not queued twice
    Iterations iterations;
    EventLoop loop = make_loop(queue, iterations);
    RecordingReceiver receiver;
    int redraws = 0;
    receiver.on_delivery = [&](const std::string& entry) {
        if (entry.starts_with("redraw") && ++redraws == 3)
            loop.request_exit(0);
    };
    iterations.on_iterate = [&](Blocking blocking) {
        // Gives every wait something to wake for, so the loop goes on to another pass until three
        // redraws are counted.
        if (blocking == Blocking::Yes)
            queue->push(MenuActivation { "tick" });
    };

    loop.run(receiver);
    std::vector<std::string> redraw_log;
    for (const auto& entry : receiver.log) {
        if (entry.starts_with("redraw"))
            redraw_log.push_back(entry);
    }
    // 7 and 9 come out in request order, one per pass. The third pass has no request left and
    // still redraws, without an id.
    EXPECT_EQ(redraw_log, (std::vector<std::string> { "redraw:7", "redraw:9", "redraw" }));
}

} // namespace
} // namespace corvane::app
