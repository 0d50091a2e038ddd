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

// The same checks without building the value: succeeds exactly when parse_page_json would, and
// fails with the same text.
Result<void> check_page_json(std::string_view text);

// Empties every array and object inside `value`, innermost first, leaving `value` an empty
// container (a scalar is left as it is). nlohmann's destructor avoids recursion by first moving
// all elements of a container into a stack of its own, so destroying a large page array (the
// 4 MiB "rgba" of an image: four million elements) briefly needs its memory twice over; emptied
// this way, the elements are destroyed where they are. Needs no recursion at any depth.
void release_page_json(nlohmann::json& value);

} // namespace corvane::bridge
