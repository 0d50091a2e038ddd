#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace corvane::bridge {

// A command result parked for a page to fetch over the channel: JSON text or raw bytes.
using ChannelData = std::variant<std::string, std::vector<std::uint8_t>>;

// Results too large to inline into a callback script wait here, keyed by a data id, until the
// page fetches them once.
class ChannelDataQueue {
public:
    std::uint32_t store(ChannelData data)
    {
        std::uint32_t id = m_next_id.fetch_add(1, std::memory_order_relaxed);
        std::lock_guard lock(m_mutex);
        m_entries.insert_or_assign(id, std::move(data));
        return id;
    }

    std::optional<ChannelData> take(std::uint32_t id)
    {
        std::lock_guard lock(m_mutex);
        auto found = m_entries.find(id);
        if (found == m_entries.end())
            return std::nullopt;
        ChannelData data = std::move(found->second);
        m_entries.erase(found);
        return data;
    }

private:
    std::atomic<std::uint32_t> m_next_id { 0 };
    std::mutex m_mutex;
    std::map<std::uint32_t, ChannelData> m_entries;
};

// The access-scope record of the shared state; this shell grants no scopes.
struct AccessScopes {};

}  // namespace corvane::bridge
