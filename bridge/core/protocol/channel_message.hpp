#pragma once

#include "bridge/core/protocol/bridge_request.hpp"
#include "context/support/result.hpp"

#include <string>
#include <string_view>

namespace corvane::bridge {

// An invoke message that came over the ipc message channel.
struct ChannelMessage {
    BridgeRequest request;
    // Set by a page whose custom-scheme requests fail: its answers must come inline.
    bool custom_protocol_ipc_blocked = false;
};

// Reads the text a page posted to the message channel. `page_url` is the web view's current
// address, to which the request is attributed. A failure's text goes to the page's console.
Result<ChannelMessage> parse_channel_message(std::string_view text, std::string page_url);

} // namespace corvane::bridge
