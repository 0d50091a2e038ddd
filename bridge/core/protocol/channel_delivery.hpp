#pragma once

#include "bridge/core/protocol/bridge_response.hpp"
#include "bridge/core/protocol/channel_data_queue.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane::bridge {

// The command key of the bridge's own fetch of a parked result.
inline constexpr std::string_view k_channel_fetch_key = "plugin:__SHELL_CHANNEL__|fetch";

// Where a message-channel answer goes in the page.
struct ChannelReply {
    std::uint32_t callback = 0;
    std::uint32_t error = 0;
    // False for the fetch command itself and for a page whose custom scheme is blocked: then
    // every result is inlined into its callback script.
    bool channel_allowed = true;
};

// The script that delivers `response` to the page over the message channel: a callback script
// with the result inline, or, for a result too large for that, a script that makes the page fetch
// it after it has been parked in `queue` for `owner`.
std::string channel_answer_script(
    BridgeResponse response, const ChannelReply& reply, ChannelDataQueue& queue, ChannelDataOwner owner);

} // namespace corvane::bridge
