#pragma once

#include "bridge/core/protocol/bridge_request.hpp"
#include "context/support/http_message.hpp"
#include "context/support/result.hpp"

namespace corvane::bridge {

// Reads a POST of the ipc scheme as a command request, step by step; the first step that fails
// gives the text the page receives with status 500. The body moves into the request unread when
// it is binary, and is checked and kept as text when it is JSON (a tree is built only for the
// commands that want one).
Result<BridgeRequest> parse_scheme_request(context::SchemeRequest request);

} // namespace corvane::bridge
