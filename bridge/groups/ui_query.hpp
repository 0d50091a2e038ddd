#pragma once

#include "bridge/core/command/answer.hpp"
#include "host/loop/loop_queue.hpp"
#include "host/loop/ui_tasks.hpp"
#include "host/loop/worker_pool.hpp"

#include <functional>
#include <memory>
#include <string>
#include <utility>

// Where a command's work runs, for the groups whose work may not run on the calling thread. Each
// takes the responder and a `compute` returning a Result, as `answer` does.

namespace corvane::bridge {

// Answers a command from a worker of the shell's pool: `compute` runs there (it may ask the UI
// thread with host::ui::ask_in_loop_order) and its result or error goes to the page.
template <typename Compute> void answer_on_worker(CommandResponder responder, Compute compute)
{
    auto pending = std::make_shared<CommandResponder>(std::move(responder));
    auto work = std::make_shared<Compute>(std::move(compute));
    host::WorkerPool::shared().run([pending, work] { answer(std::move(*pending), *work); });
}

// Answers a command on the UI thread, for work on GTK objects: at once when called there, else in
// loop order behind what the loop already holds. Without a loop, or once it has ended, the page
// gets host::ui::k_loop_closed.
template <typename Compute>
void answer_on_ui(const host::LoopProxy* loop, CommandResponder responder, Compute compute)
{
    if (host::is_ui_thread()) {
        answer(std::move(responder), std::move(compute));
        return;
    }
    auto pending
        = std::make_shared<std::pair<CommandResponder, Compute>>(std::move(responder), std::move(compute));
    if (!loop || !host::ui::run_in_loop_order(*loop, [pending] {
            answer(std::move(pending->first), std::ref(pending->second));
        }))
        std::move(pending->first).fail(std::string(host::ui::k_loop_closed));
}

} // namespace corvane::bridge
