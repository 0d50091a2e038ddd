#pragma once

#include "bridge/core/protocol/bridge_response.hpp"
#include "bridge/core/protocol/channel_data_queue.hpp"
#include "context/support/http_message.hpp"

namespace corvane::bridge {

// The bridge's fetch of a parked result: the data id from the Shell-Channel-Id header ("missing
// channel id header" when absent or not a number), the result taken from `queue` for `owner`
// ("data not found" when nothing waits there for it).
BridgeResponse fetch_channel_data(
    ChannelDataQueue& queue, const context::HttpHeaders& headers, const ChannelDataOwner& owner);

} // namespace corvane::bridge
