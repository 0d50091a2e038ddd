#pragma once

#include "bridge/core/protocol/bridge_body.hpp"
#include "context/support/http_message.hpp"

#include <cstdint>
#include <string>

namespace corvane::bridge {

// One command request from a page, whichever transport carried it.
struct BridgeRequest {
    std::string cmd; // the command key: "plugin:<group>|<command>", or an application command
    std::uint32_t callback = 0; // the page's callback id for success
    std::uint32_t error = 0; // and for failure
    std::string url; // the page address the request is attributed to
    BridgeBody body;
    context::HttpHeaders headers;
    std::string invoke_key;
};

} // namespace corvane::bridge
