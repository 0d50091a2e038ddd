#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <variant>
#include <vector>

namespace corvane::bridge {

// The arguments of a page command: a JSON value, or raw bytes sent as
// "application/octet-stream" (binary payloads travel without JSON encoding).
using BridgeBody = std::variant<nlohmann::json, std::vector<std::uint8_t>>;

} // namespace corvane::bridge
