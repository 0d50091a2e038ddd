#pragma once

#include "bridge/core/protocol/bridge_body.hpp"
#include "context/support/http_message.hpp"

#include <string>

namespace corvane::bridge {

// One page command as a group receives it: the command's name within its group, its arguments,
// the request's headers and where it came from.
struct CommandCall {
    std::string command;
    BridgeBody body;
    context::HttpHeaders headers;
    std::string window_label; // window of the calling web view
    std::string webview_label; // the calling web view
    std::string url; // the page address the request is attributed to
};

} // namespace corvane::bridge
