/*
 * Keeps the shell's listeners in one vector, in registration order, behind a mutex. Adding and
 * removing change the vector under the lock; an emit picks its matching handlers under the lock
 * and calls them after releasing it.
 */
#include "bridge/core/events/shell_listeners.hpp"

#include <algorithm>
#include <utility>

namespace corvane::bridge {

void ShellListeners::add(std::uint32_t id, std::string event, EventTarget target, ShellEventHandler handler)
{
    std::lock_guard lock(m_mutex);
    m_listeners.push_back(Listener { id, std::move(event), std::move(target),
        std::make_shared<const ShellEventHandler>(std::move(handler)) });
}

bool ShellListeners::remove(std::uint32_t id)
{
    std::lock_guard lock(m_mutex);
    auto found = std::find_if(
        m_listeners.begin(), m_listeners.end(), [id](const Listener& listener) { return listener.id == id; });
    if (found == m_listeners.end())
        return false;
    m_listeners.erase(found);
    return true;
}

void ShellListeners::emit(
    std::string_view event, const EventAudience& audience, std::string_view payload) const
{
    // The shared pointers keep each picked handler alive if another handler removes its listener
    // during the calls. A listener removed that way still gets this event, and one added meanwhile
    // does not.
    std::vector<std::pair<std::uint32_t, std::shared_ptr<const ShellEventHandler>>> reached;
    {
        std::lock_guard lock(m_mutex);
        for (const Listener& listener : m_listeners) {
            if (listener.event == event && audience.reaches(listener.target))
                reached.emplace_back(listener.id, listener.handler);
        }
    }
    for (const auto& [id, handler] : reached)
        (*handler)(EventMessage { event, payload, id });
}

} // namespace corvane::bridge
