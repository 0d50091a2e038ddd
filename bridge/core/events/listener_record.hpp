#pragma once

#include "bridge/core/events/event_audience.hpp"
#include "bridge/core/events/event_target.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::bridge {

// One listener a page registered with "plugin:event|listen".
struct PageListener {
    std::string webview_label;
    std::string event;
    EventTarget target;
    std::uint32_t id = 0;
    // The document of the web view that registered it, counted by the web view's page loads.
    std::uint64_t document = 0;
    friend bool operator==(const PageListener&, const PageListener&) = default;
};

// The listeners that pages registered, as the shell knows them. A page's reload does not remove
// its entries: only unlisten does, so the record grows with listeners that pages never remove.
// Every operation holds the record's lock, including the callbacks it runs, so what a page is
// told (the listen script, a dispatch script) is ordered like the record's changes.
class ListenerRecord {
public:
    // The web views an event reaches, each with the ids of its matching listeners (in the order
    // they were registered).
    struct Delivery {
        std::string webview_label;
        std::vector<std::uint32_t> ids;
    };

    // Runs `announce` and then records the listener, with the lock held throughout.
    void add(PageListener listener, const std::function<void(const PageListener&)>& announce);
    // Removes the listener with that event name and id; false when there is none.
    bool remove(std::string_view event, std::uint32_t id);
    // Calls `deliver` for every web view with listeners of `event` that `audience` reaches, with
    // the lock held. Web views come in the order of their first matching listener.
    void dispatch(std::string_view event, const EventAudience& audience,
        const std::function<void(const Delivery&)>& deliver) const;
    // Whether a listener of `event` satisfies `wanted`.
    bool any_of(std::string_view event, const std::function<bool(const PageListener&)>& wanted) const;
    std::size_t size() const;

private:
    mutable std::mutex m_mutex;
    std::map<std::string, std::vector<PageListener>, std::less<>> m_by_event;
};

} // namespace corvane::bridge
