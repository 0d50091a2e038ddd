/*
 * One mutex guards the event deque, the redraw ids and the closed flag, so a producer's check of
 * the flag and its append are one step. Producers wake the main context after releasing the lock;
 * pop and take_redraw never wait for work but answer nullopt when there is none. LoopProxy turns
 * its weak pointer into a shared one for the length of a call, so the queue can't be freed halfway
 * through it.
 */
#include "host/loop/loop_queue.hpp"

#include <glib.h>

namespace corvane::host {

bool LoopQueue::push(LoopEvent event)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_closed)
            return false;
        m_events.push_back(std::move(event));
    }
    g_main_context_wakeup(nullptr);
    return true;
}

std::optional<LoopEvent> LoopQueue::pop()
{
    std::lock_guard lock(m_mutex);
    if (m_events.empty())
        return std::nullopt;
    LoopEvent event = std::move(m_events.front());
    m_events.pop_front();
    return event;
}

bool LoopQueue::empty() const
{
    std::lock_guard lock(m_mutex);
    return m_events.empty();
}

void LoopQueue::close()
{
    std::deque<LoopEvent> dropped;
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
        dropped.swap(m_events);
        m_redraws.clear();
        m_pending_redraws.clear();
    }
    // Released outside the lock: the last reference to a window in a dropped task destroys it, and
    // its "destroy" handler posts to this queue (refused now, but through the same mutex).
}

bool LoopQueue::closed() const
{
    std::lock_guard lock(m_mutex);
    return m_closed;
}

void LoopQueue::request_redraw(std::uint32_t native_id)
{
    {
        std::lock_guard lock(m_mutex);
        // The set holds the ids still waiting in m_redraws: asking twice for window 7 before the
        // loop takes it queues one redraw.
        if (m_closed || !m_pending_redraws.insert(native_id).second)
            return;
        m_redraws.push_back(native_id);
    }
    g_main_context_wakeup(nullptr);
}

std::optional<std::uint32_t> LoopQueue::take_redraw()
{
    std::lock_guard lock(m_mutex);
    if (m_redraws.empty())
        return std::nullopt;
    std::uint32_t id = m_redraws.front();
    m_redraws.pop_front();
    // Forgotten as it is handed out, so a request made while this redraw is handled queues a new
    // one.
    m_pending_redraws.erase(id);
    return id;
}

bool LoopProxy::post(LoopEvent event) const
{
    auto queue = m_queue.lock();
    return queue && queue->push(std::move(event));
}

void LoopProxy::request_redraw(std::uint32_t native_id) const
{
    if (auto queue = m_queue.lock())
        queue->request_redraw(native_id);
}

} // namespace corvane::host
