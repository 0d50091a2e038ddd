#pragma once

#include "context/support/result.hpp"
#include "host/loop/loop_queue.hpp"
#include "host/loop/ui_thread.hpp"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// The only ways onto the UI thread. Each name says two things.
//
// When the task runs:
// - `in_loop_order`: queued on the event loop's queue behind every event already there (window
//   events, menu activations, earlier tasks) and run in the loop's queue phase, one per step. Never
//   inline, even on the UI thread. For window, web view and menu operations, which must keep their
//   order with what the loop delivers.
// - `now_or_soon`: at once when called on the UI thread; from any other thread, as soon as the UI
//   thread's main context gets to it, at a GLib priority, not behind the loop's queue. For answers a
//   page is waiting for and for releases.
// - `later`: always posted to the main context, even from the UI thread, so it runs after what the
//   UI thread is doing now (a GTK signal that must finish first, a window that needs an iteration).
//
// Whether the caller waits: `run_*` hands the task over and returns; `ask_*` blocks until the task
// has answered.
//
// A task posted to the main context (`now_or_soon` from elsewhere, `later`) runs through
// guard_c_boundary, so what it lets escape is reported and never crosses into GLib; it is destroyed
// on the UI thread after it ran, or with its source if the main context goes first. A task in loop
// order is run and dropped by the loop, or dropped unrun when the loop closes with it queued.
namespace corvane::host::ui {

// Where a task posted to the main context stands among GTK's own work.
enum class Priority {
    Default, // G_PRIORITY_DEFAULT: beside input and WebKit's events
    BeforeDrawing, // G_PRIORITY_HIGH_IDLE: after pending events, before GTK lays out and draws
    Idle, // G_PRIORITY_DEFAULT_IDLE: after input and drawing
};

// Queues `task` for the loop. False when the loop has ended; the task is then dropped unrun.
bool run_in_loop_order(const LoopProxy& loop, std::function<void()> task);

// Posts `task` to GLib's default main context, which the UI thread iterates, even when called on
// the UI thread.
void run_later(std::function<void()> task, Priority priority);

// Runs `task` at once on the UI thread, else posts it at `priority`. A template, so that the common
// case, already on the UI thread, does not wrap the task in a std::function first.
template <typename Task> void run_now_or_soon(Task&& task, Priority priority = Priority::Default)
{
    if (is_ui_thread()) {
        std::forward<Task>(task)();
        return;
    }
    run_later(std::function<void()>(std::forward<Task>(task)), priority);
}

inline constexpr std::string_view k_loop_closed = "runtime error: the event loop has been closed";
inline constexpr std::string_view k_no_reply = "runtime error: failed to receive message from webview";

// Runs `query` in loop order and waits for its answer: for workers, which must not touch GTK. On
// the UI thread the query runs at once, since waiting there for the loop would never end. A loop
// that has ended answers k_loop_closed; a query the loop drops unrun (it closed with the query
// queued) answers k_no_reply.
template <typename T> Result<T> ask_in_loop_order(const LoopProxy& loop, std::function<Result<T>()> query)
{
    if (is_ui_thread())
        return query();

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
    // Replies when the last copy of the queued task goes, run or not.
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
    if (!run_in_loop_order(loop, [request] { request->exchange->give(request->query()); }))
        return Error(std::string(k_loop_closed));
    request.reset();

    std::unique_lock lock(exchange->mutex);
    exchange->replied.wait(lock, [&] { return exchange->reply.has_value(); });
    return std::move(*exchange->reply);
}

} // namespace corvane::host::ui
