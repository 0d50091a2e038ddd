#pragma once

#include "bridge/core/menus/channel_handler.hpp"
#include "bridge/core/protocol/channel_data_queue.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::bridge {

// The channels pages gave with their menu items, by item id: each activation of that id sends
// the id to the page, numbered per channel from 0. When the shell drops a channel (its item is
// gone, a new channel replaced it, its window went) the page gets the end message with the next
// number, and the channel's entry goes. Any thread; owned by a shared pointer (the leases it hands
// out hold it weakly).
class MenuChannels : public std::enable_shared_from_this<MenuChannels> {
public:
    // Parks a JSON message too large for a script for the page it goes to; answers its data id.
    using Park = std::function<std::uint32_t(std::string json, ChannelDataOwner owner)>;
    // Evaluates a channel's script in the web view labelled `webview_label`.
    using Send = std::function<void(const std::string& webview_label, std::string script)>;

    MenuChannels(Park park, Send send)
        : m_park(std::move(park))
        , m_send(std::move(send))
    {
    }

    // Records `handler` as the channel of the item `item_id`, given by the page `owner` of the
    // window `window_label`: only that page receives its messages. A channel recorded for the id
    // before is dropped. The channel lasts as long as the lease answered: the item keeps it
    // (MenuEntry::keep_while_alive), so the channel ends with the item.
    [[nodiscard]] std::shared_ptr<void> record(
        const std::string& item_id, ChannelDataOwner owner, std::string window_label, ChannelHandler handler);

    struct Delivery {
        std::string webview_label;
        std::string script;
    };
    // The script that sends `item_id` over its channel, taking the channel's next number; none
    // when no channel was recorded for it.
    std::optional<Delivery> activation(const std::string& item_id);

    // The window `window_label` has gone with its web views: their channels are dropped.
    void drop_window(std::string_view window_label);

    std::size_t size() const;

private:
    struct Channel {
        ChannelDataOwner owner;
        std::string window_label;
        ChannelHandler handler;
        std::uint32_t next_index = 0;
        std::uint64_t serial = 0; // tells a channel from the one that replaced it
    };
    class Lease;

    // Drops the channel of `item_id` when it still is the one recorded as `serial`.
    void drop(const std::string& item_id, std::uint64_t serial);
    // Sends each dropped channel's end message; called without the lock.
    void end(const std::vector<Channel>& dropped) const;

    Park m_park;
    Send m_send;
    mutable std::mutex m_mutex;
    std::map<std::string, Channel, std::less<>> m_channels;
    std::uint64_t m_next_serial = 0;
};

// The script that hands one channel message (JSON text) with its number to the page callback:
// inline up to 8191 bytes, otherwise through the channel fetch of a parked message.
std::string channel_message_script(std::uint32_t callback, std::uint32_t index, const std::string& json,
    const ChannelDataOwner& owner, const MenuChannels::Park& park);

// The script that tells the page callback its channel has ended, numbered after its last message.
std::string channel_end_script(std::uint32_t callback, std::uint32_t index);

} // namespace corvane::bridge
