#pragma once

#include <string_view>

namespace corvane::context {

// HTTP's text rules, byte by byte. ASCII classes only: the locale GTK sets at start-up never
// widens a token to the letters of an 8-bit character set.

// A token character: a letter, a digit or one of !#$%&'*+-.^_`|~.
constexpr bool is_http_token_char(unsigned char byte)
{
    constexpr std::string_view k_specials = "!#$%&'*+-.^_`|~";
    return (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z')
        || k_specials.find(static_cast<char>(byte)) != std::string_view::npos;
}

// A method or a header name: one token character or more.
constexpr bool is_http_token(std::string_view text)
{
    if (text.empty())
        return false;
    for (char c : text) {
        if (!is_http_token_char(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

// What a header value can carry: no control character but tab. Bytes of 0x80 and above pass, as
// HTTP's obsolete text.
constexpr bool is_http_field_value(std::string_view text)
{
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && byte != '\t') || byte == 0x7F)
            return false;
    }
    return true;
}

// A header value that reads as text without knowing its encoding: tab, space and visible ASCII.
constexpr bool is_ascii_field_text(std::string_view text)
{
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte != '\t' && (byte < 0x20 || byte > 0x7E))
            return false;
    }
    return true;
}

} // namespace corvane::context
