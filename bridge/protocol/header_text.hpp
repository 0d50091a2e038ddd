#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace corvane::bridge {

// Whether a header value can be read as text: every byte a tab or in 0x20..0x7E.
bool is_header_text(std::string_view value);

// Whether a name and value could travel as an HTTP header field: the name a token, the value
// without control characters other than tab.
bool is_valid_header(std::string_view name, std::string_view value);

enum class PlusSign { Refused, Accepted };

// A decimal unsigned 32-bit number: digits only (after an optional "+" when accepted), no
// whitespace, at most 4294967295.
std::optional<std::uint32_t> parse_decimal_u32(std::string_view text, PlusSign plus = PlusSign::Refused);

} // namespace corvane::bridge
