#pragma once

#include "bridge/menus/channel_handler.hpp"
#include "bridge/protocol/channel_data_queue.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace corvane::bridge {

// The channels pages gave with their menu items, by item id: each activation of that id sends
// the id to the page, numbered per channel from 0. Any thread.
class MenuChannels {
public:
    // Parks a JSON message too large for a script for the page it goes to; answers its data id.
    using Park = std::function<std::uint32_t(std::string json, ChannelDataOwner owner)>;

    explicit MenuChannels(Park park)
        : m_park(std::move(park))
    {
    }

    // `owner` is the page that gave the channel: only it receives the messages.
    void record(const std::string& item_id, ChannelDataOwner owner, ChannelHandler handler);

    struct Delivery {
        std::string webview_label;
        std::string script;
    };
    // The script that sends `item_id` over its channel, taking the channel's next number; none
    // when no channel was recorded for it.
    std::optional<Delivery> activation(const std::string& item_id);

private:
    struct Channel {
        ChannelDataOwner owner;
        ChannelHandler handler;
        std::uint32_t next_index = 0;
    };

    Park m_park;
    std::mutex m_mutex;
    std::map<std::string, Channel, std::less<>> m_channels;
};

// The script that hands one channel message (JSON text) with its number to the page callback:
// inline up to 8191 bytes, otherwise through the channel fetch of a parked message.
std::string channel_message_script(std::uint32_t callback, std::uint32_t index, const std::string& json,
    const ChannelDataOwner& owner, const MenuChannels::Park& park);

} // namespace corvane::bridge
