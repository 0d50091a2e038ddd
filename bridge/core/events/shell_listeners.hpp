#pragma once

#include "bridge/core/events/event_audience.hpp"
#include "bridge/core/events/event_target.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::bridge {

// One event as a shell listener receives it: its name, its payload as JSON text and the id of
// the listener it is delivered to.
struct EventMessage {
    std::string_view event;
    std::string_view payload;
    std::uint32_t id = 0;
};

using ShellEventHandler = std::function<void(const EventMessage&)>;

// The shell's own event listeners, reached by the same emits as page listeners.
class ShellListeners {
public:
    void add(std::uint32_t id, std::string event, EventTarget target, ShellEventHandler handler);
    bool remove(std::uint32_t id);
    // Calls the handler of every listener of `event` that `audience` reaches, in registration
    // order. Handlers run without the lock, so they may add or remove listeners.
    void emit(std::string_view event, const EventAudience& audience, std::string_view payload) const;

private:
    struct Listener {
        std::uint32_t id;
        std::string event;
        EventTarget target;
        std::shared_ptr<const ShellEventHandler> handler;
    };

    mutable std::mutex m_mutex;
    std::vector<Listener> m_listeners;
};

} // namespace corvane::bridge
