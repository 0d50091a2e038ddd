#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace corvane::bridge {

// Compact JSON text of `value`. Text that is not UTF-8 (a hostile page can send any bytes) is
// written with U+FFFD in place of the bad sequences instead of failing.
std::string compact_json(const nlohmann::json& value);
std::string compact_json(const nlohmann::ordered_json& value);

// `text` as a JSON string literal, compact, with the same replacement rule.
std::string json_string(std::string_view text);

} // namespace corvane::bridge
