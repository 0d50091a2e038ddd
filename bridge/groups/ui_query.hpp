#pragma once

#include "bridge/core/command/answer.hpp"
#include "host/loop/worker_pool.hpp"

#include <memory>

namespace corvane::bridge {

// Answers a command from a worker of the shell's pool: `compute` runs there (it may ask the UI
// thread with host::ui::ask_in_loop_order) and its result or error goes to the page.
template <typename Compute> void answer_on_worker(CommandResponder responder, Compute compute)
{
    auto pending = std::make_shared<CommandResponder>(std::move(responder));
    auto work = std::make_shared<Compute>(std::move(compute));
    host::WorkerPool::shared().run([pending, work] { answer(std::move(*pending), *work); });
}

} // namespace corvane::bridge
