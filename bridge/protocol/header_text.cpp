/*
 * Judges header names, values and numbers one byte at a time. The two checks on values differ:
 * bytes from 0x80 up fail the test for readable text but pass the test for a valid header field.
 */
#include "bridge/protocol/header_text.hpp"

#include <cctype>

namespace corvane::bridge {

bool is_header_text(std::string_view value)
{
    for (char c : value) {
        auto byte = static_cast<unsigned char>(c);
        if (byte != '\t' && (byte < 0x20 || byte > 0x7E))
            return false;
    }
    return true;
}

bool is_valid_header(std::string_view name, std::string_view value)
{
    static constexpr std::string_view k_specials = "!#$%&'*+-.^_`|~";
    if (name.empty())
        return false;
    for (char c : name) {
        // std::isalnum is undefined for negative values, which a plain char may hold, hence the
        // cast.
        if (!std::isalnum(static_cast<unsigned char>(c)) && k_specials.find(c) == std::string_view::npos)
            return false;
    }
    for (char c : value) {
        auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && byte != '\t') || byte == 0x7F)
            return false;
    }
    return true;
}

std::optional<std::uint32_t> parse_decimal_u32(std::string_view text, PlusSign plus)
{
    if (plus == PlusSign::Accepted && !text.empty() && text.front() == '+')
        text.remove_prefix(1);
    // A lone "+" ends here as well.
    if (text.empty())
        return std::nullopt;
    std::uint64_t number = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // The limit is tested after each digit, so the 64-bit product can't overflow however long
        // the text is: 4294967296 is refused at its last digit.
        number = number * 10 + static_cast<std::uint64_t>(c - '0');
        if (number > 0xFFFFFFFFu)
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(number);
}

} // namespace corvane::bridge
