#pragma once

#include <atomic>
#include <cstdint>

namespace corvane::bridge {

// Hands out listener ids, counting up from 0. The values only need to be unique, so a relaxed
// increment is enough.
class ListenerIds {
public:
    std::uint32_t next() { return m_next.fetch_add(1, std::memory_order_relaxed); }

private:
    std::atomic<std::uint32_t> m_next { 0 };
};

// The process's one counter, shared by page listeners and the shell's own listeners.
ListenerIds& listener_ids();

} // namespace corvane::bridge
