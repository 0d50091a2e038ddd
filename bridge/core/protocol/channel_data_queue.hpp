#pragma once

#include "bridge/core/protocol/bridge_response.hpp"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::bridge {

// Whom a parked result belongs to: the web view and the page origin it was produced for.
struct ChannelDataOwner {
    std::string webview_label;
    std::string origin; // "scheme://host[:port]" of the requesting page

    // The owner of what a page at `page_url` in that web view asks for; an address that does not
    // parse is its own origin.
    static ChannelDataOwner for_page(std::string webview_label, std::string_view page_url);

    friend bool operator==(const ChannelDataOwner&, const ChannelDataOwner&) = default;
};

// Command results too large to inline into a callback script wait here under a data id until the
// page they were produced for fetches them, once. Ids count up from 0 and wrap after as many
// stores as `Id` has values; an id still waiting is skipped, never overwritten. A fetch by
// another web view or origin finds nothing, so a page can only ever read its own results. Any
// thread.
template <typename Id> class BasicChannelDataQueue {
public:
    // Parks a Json or Raw result; returns its data id.
    Id store(BridgeResponse data, ChannelDataOwner owner)
    {
        Entry entry { std::move(data), std::move(owner) };
        std::lock_guard lock(m_mutex);
        for (;;) {
            Id id = m_next_id.fetch_add(1, std::memory_order_relaxed);
            // After a wrap the counter may meet a result that is still waiting: skip its id. (The
            // entry is moved only when it is inserted.)
            if (m_entries.try_emplace(id, std::move(entry)).second)
                return id;
        }
    }

    // Removes and returns the result under `id` when `owner` is the one it was stored for.
    std::optional<BridgeResponse> take(Id id, const ChannelDataOwner& owner)
    {
        std::lock_guard lock(m_mutex);
        auto found = m_entries.find(id);
        if (found == m_entries.end() || !(found->second.owner == owner))
            return std::nullopt;
        BridgeResponse data = std::move(found->second.data);
        m_entries.erase(found);
        return data;
    }

    // Drops every result waiting for `webview_label`: its document has gone (a new one committed,
    // or the web view closed), and nothing else can ever fetch them. Answers how many went.
    std::size_t drop_webview(std::string_view webview_label)
    {
        std::lock_guard lock(m_mutex);
        return std::erase_if(
            m_entries, [&](const auto& entry) { return entry.second.owner.webview_label == webview_label; });
    }

    std::size_t size() const
    {
        std::lock_guard lock(m_mutex);
        return m_entries.size();
    }

private:
    struct Entry {
        BridgeResponse data;
        ChannelDataOwner owner;
    };

    std::atomic<Id> m_next_id { 0 };
    mutable std::mutex m_mutex;
    std::map<Id, Entry> m_entries;
};

// The shell's queue: unsigned 32-bit data ids.
using ChannelDataQueue = BasicChannelDataQueue<std::uint32_t>;

} // namespace corvane::bridge
