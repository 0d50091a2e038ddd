#pragma once

#include "bridge/core/protocol/page_json_text.hpp"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <variant>
#include <vector>

namespace corvane::bridge {

// The arguments of a page command: a JSON value, raw bytes sent as "application/octet-stream"
// (binary payloads travel without JSON encoding), or the checked JSON text of a custom-scheme
// request, which becomes a value only for the commands that want one.
using BridgeBody = std::variant<nlohmann::json, std::vector<std::uint8_t>, PageJsonText>;

// Replaces JSON text with the value it holds; a value or bytes are left as they are.
void build_json_tree(BridgeBody& body);

} // namespace corvane::bridge
