/*
 * Keeps page listeners grouped by event name, in the order they were added. Each method holds one
 * mutex for its whole run, callbacks included, so what a callback sees cannot change under it.
 * Callbacks should therefore be short.
 */
#include "bridge/core/events/listener_record.hpp"

#include <algorithm>

namespace corvane::bridge {

void ListenerRecord::add(PageListener listener, const std::function<void(const PageListener&)>& announce)
{
    std::lock_guard lock(m_mutex);
    // Runs before the listener is moved into the map; if it throws, nothing has been recorded.
    announce(listener);
    // A copy serves as the key, because the stored listener keeps its own event name.
    std::string event = listener.event;
    m_by_event[std::move(event)].push_back(std::move(listener));
}

bool ListenerRecord::remove(std::string_view event, std::uint32_t id)
{
    std::lock_guard lock(m_mutex);
    auto found = m_by_event.find(event);
    if (found == m_by_event.end())
        return false;
    auto& listeners = found->second;
    auto listener = std::find_if(
        listeners.begin(), listeners.end(), [id](const PageListener& entry) { return entry.id == id; });
    if (listener == listeners.end())
        return false;
    listeners.erase(listener);
    // Dropping the emptied entry keeps names without listeners from piling up in the map.
    if (listeners.empty())
        m_by_event.erase(found);
    return true;
}

void ListenerRecord::dispatch(std::string_view event, const EventAudience& audience,
    const std::function<void(const Delivery&)>& deliver) const
{
    std::lock_guard lock(m_mutex);
    auto found = m_by_event.find(event);
    if (found == m_by_event.end())
        return;
    // Groups the reached ids by web view. Listeners 3 in main, 4 in side and 7 in main give two
    // deliveries: main with 3 and 7, side with 4.
    std::vector<Delivery> deliveries;
    for (const PageListener& listener : found->second) {
        if (!audience.reaches(listener.target))
            continue;
        auto delivery = std::find_if(deliveries.begin(), deliveries.end(),
            [&](const Delivery& entry) { return entry.webview_label == listener.webview_label; });
        // insert returns an iterator to the new element, so it is valid even if the vector has
        // reallocated.
        if (delivery == deliveries.end())
            delivery = deliveries.insert(deliveries.end(), Delivery { listener.webview_label, {} });
        delivery->ids.push_back(listener.id);
    }
    for (const Delivery& delivery : deliveries)
        deliver(delivery);
}

bool ListenerRecord::any_of(
    std::string_view event, const std::function<bool(const PageListener&)>& wanted) const
{
    std::lock_guard lock(m_mutex);
    auto found = m_by_event.find(event);
    return found != m_by_event.end() && std::any_of(found->second.begin(), found->second.end(), wanted);
}

std::size_t ListenerRecord::size() const
{
    std::lock_guard lock(m_mutex);
    std::size_t count = 0;
    for (const auto& [event, listeners] : m_by_event)
        count += listeners.size();
    return count;
}

} // namespace corvane::bridge
