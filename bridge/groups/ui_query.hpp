#pragma once

#include "bridge/command/answer.hpp"
#include "host/loop/loop_queue.hpp"
#include "host/loop/worker_pool.hpp"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

namespace corvane::bridge {

inline constexpr std::string_view k_loop_closed = "runtime error: the event loop has been closed";
inline constexpr std::string_view k_no_reply = "runtime error: failed to receive message from webview";

// Runs `query` on the UI thread and waits for its reply. Meant for workers: GTK is only touched
// on the UI thread, and the worker answers the page once the UI thread has replied. A query that
// the loop drops unrun (it closed with the query queued) replies "failed to receive".
template <typename T> Result<T> ask_ui(const host::LoopProxy& loop, std::function<Result<T>()> query)
{
    struct Exchange {
        std::mutex mutex;
        std::condition_variable replied;
        std::optional<Result<T>> reply;

        void give(Result<T> value)
        {
            {
                std::lock_guard lock(mutex);
                if (reply)
                    return;
                reply.emplace(std::move(value));
            }
            replied.notify_all();
        }
    };
    // Replies when the last copy of the posted task goes, run or not.
    struct Request {
        Request(std::shared_ptr<Exchange> shared, std::function<Result<T>()> asked)
            : exchange(std::move(shared))
            , query(std::move(asked))
        {
        }
        Request(const Request&) = delete;
        Request& operator=(const Request&) = delete;
        ~Request() { exchange->give(Error(std::string(k_no_reply))); }

        std::shared_ptr<Exchange> exchange;
        std::function<Result<T>()> query;
    };

    auto exchange = std::make_shared<Exchange>();
    auto request = std::make_shared<Request>(exchange, std::move(query));
    if (!loop.run_on_ui([request] { request->exchange->give(request->query()); }))
        return Error(std::string(k_loop_closed));
    request.reset();

    std::unique_lock lock(exchange->mutex);
    exchange->replied.wait(lock, [&] { return exchange->reply.has_value(); });
    return std::move(*exchange->reply);
}

// Answers a command from a worker of the shell's pool: `compute` runs there (it may ask the UI
// thread with ask_ui) and its result or error goes to the page.
template <typename Compute> void answer_on_worker(CommandResponder responder, Compute compute)
{
    auto pending = std::make_shared<CommandResponder>(std::move(responder));
    auto work = std::make_shared<Compute>(std::move(compute));
    host::WorkerPool::shared().run([pending, work] { answer(std::move(*pending), *work); });
}

} // namespace corvane::bridge
