#pragma once

#include "host/loop/loop_event.hpp"

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

namespace corvane::host {

// The event loop's queue: unbounded, first in first out, any number of producers on any thread,
// one consumer (the UI thread). Every push wakes GLib's default main context, so a loop blocked
// in a GTK iteration returns at once. Once closed, pushes are refused and dropped.
class LoopQueue {
public:
    bool push(LoopEvent event);
    std::optional<LoopEvent> pop();
    bool empty() const;
    void close();
    bool closed() const;

    // Native window ids whose redraw was requested, drained one per loop pass.
    void request_redraw(std::uint32_t native_id);
    std::optional<std::uint32_t> take_redraw();

private:
    mutable std::mutex m_mutex;
    std::deque<LoopEvent> m_events;
    std::deque<std::uint32_t> m_redraws;
    std::set<std::uint32_t> m_pending_redraws;
    bool m_closed = false;
};

// A cheap, copyable handle producers use to reach the loop. It does not keep the queue alive:
// queued events often carry a proxy themselves, and a queue owning itself through its events would
// never be freed. Once the loop's owner has let the queue go, posts are refused as after close().
class LoopProxy {
public:
    LoopProxy() = default;
    explicit LoopProxy(const std::shared_ptr<LoopQueue>& queue)
        : m_queue(queue)
    {
    }

    // Queues an event; false when the loop has ended (the event is dropped).
    bool post(LoopEvent event) const;
    // Tasks for the UI thread go through host/loop/ui_tasks.hpp (ui::run_in_loop_order).
    bool post(UiTask task) const = delete;
    void request_redraw(std::uint32_t native_id) const;

private:
    std::weak_ptr<LoopQueue> m_queue;
};

} // namespace corvane::host
