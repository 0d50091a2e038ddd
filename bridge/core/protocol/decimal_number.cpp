#include "bridge/core/protocol/decimal_number.hpp"

namespace corvane::bridge {

std::optional<std::uint32_t> parse_decimal_u32(std::string_view text, PlusSign plus)
{
    if (plus == PlusSign::Accepted && !text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    std::uint64_t number = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        number = number * 10 + static_cast<std::uint64_t>(c - '0');
        if (number > 0xFFFFFFFFu)
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(number);
}

} // namespace corvane::bridge
