#pragma once

#include "context/support/result.hpp"

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <utility>

namespace corvane::bridge {

// How deep a page's JSON may nest. The parser itself is iterative, but copying, comparing and
// writing a value recurse once per level, so a page could otherwise send a few megabytes of "["
// that crash the shell as soon as a command touches them.
inline constexpr int k_json_nesting_limit = 128;

// Parses JSON text from a page: the parser's own error text for malformed text, and "recursion
// limit exceeded at line L column C" for text nested deeper than the limit (checked first, in one
// pass over the bytes).
Result<nlohmann::json> parse_page_json(std::string_view text);

} // namespace corvane::bridge
