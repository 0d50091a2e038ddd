#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace corvane::bridge {

enum class PlusSign { Refused, Accepted };

// A decimal unsigned 32-bit number: digits only (after an optional "+" when accepted), no
// whitespace, at most 4294967295.
std::optional<std::uint32_t> parse_decimal_u32(std::string_view text, PlusSign plus = PlusSign::Refused);

} // namespace corvane::bridge
