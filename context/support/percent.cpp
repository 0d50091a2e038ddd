/*
 * Decoding works in two passes: percent escapes become raw bytes, then those bytes are checked as
 * UTF-8 and ill-formed parts replaced. The byte-vector form stops after the first pass and so
 * keeps arbitrary binary data, while the text form skips the second pass for pure ASCII. Encoding
 * works byte by byte, so a multi-byte character turns into several escapes.
 */
#include "context/support/percent.hpp"

#include <algorithm>
#include <string_view>

namespace corvane::context {

namespace {

// Returns -1 for a non-digit, so callers must test for >= 0 before doing arithmetic with it.
int hex_value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

constexpr std::string_view k_replacement_character = "\xEF\xBF\xBD";

struct SequenceShape {
    std::size_t length; // 0: the lead byte can never start a sequence
    std::uint8_t second_low; // the second byte's range is narrower than 80..BF for some lead bytes,
    std::uint8_t second_high; // which excludes overlong forms, surrogates and values above U+10FFFF
};

SequenceShape shape_of(std::uint8_t lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return { 2, 0x80, 0xBF };
    if (lead == 0xE0)
        return { 3, 0xA0, 0xBF };
    if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF)
        return { 3, 0x80, 0xBF };
    if (lead == 0xED)
        return { 3, 0x80, 0x9F };
    if (lead == 0xF0)
        return { 4, 0x90, 0xBF };
    if (lead >= 0xF1 && lead <= 0xF3)
        return { 4, 0x80, 0xBF };
    if (lead == 0xF4)
        return { 4, 0x80, 0x8F };
    return { 0, 0, 0 };
}

bool is_continuation(std::uint8_t byte)
{
    return byte >= 0x80 && byte <= 0xBF;
}

template <typename Bytes> Bytes decode_into(std::string_view text)
{
    Bytes bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text, so a trailing "%4" is copied literally. "%2F"
        // gives 2 * 16 + 15 = 47, the byte for "/".
        if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0
            && hex_value(text[i + 2]) >= 0) {
            bytes.push_back(static_cast<typename Bytes::value_type>(
                hex_value(text[i + 1]) * 16 + hex_value(text[i + 2])));
            // Together with the loop's own step this passes the whole escape. Output is never
            // scanned again: "%2541" becomes "%41", not "A".
            i += 2;
        } else {
            bytes.push_back(text[i]);
        }
    }
    return bytes;
}

} // namespace

std::vector<std::uint8_t> percent_decode(std::string_view text)
{
    return decode_into<std::vector<std::uint8_t>>(text);
}

std::string percent_decode_utf8_lossy(std::string_view text)
{
    // Command keys and asset paths decode to ASCII: that text needs no second pass.
    std::string decoded = decode_into<std::string>(text);
    if (std::ranges::all_of(decoded, [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return decoded;
    return utf8_lossy(std::string_view(decoded));
}

std::string utf8_lossy(std::span<const std::uint8_t> bytes)
{
    std::string text;
    // Only a starting size: a replacement takes three bytes, so ill-formed input can make the text
    // longer than its source.
    text.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t lead = bytes[i];
        if (lead < 0x80) {
            text.push_back(static_cast<char>(lead));
            ++i;
            continue;
        }
        const SequenceShape shape = shape_of(lead);
        // How many bytes, from the lead on, form a valid prefix of a sequence.
        std::size_t valid = shape.length == 0 ? 0 : 1;
        // The second byte has its own range; later ones need only be continuation bytes. The count
        // stops at the first misfit or at the end of input.
        if (valid == 1 && i + 1 < bytes.size() && bytes[i + 1] >= shape.second_low
            && bytes[i + 1] <= shape.second_high) {
            valid = 2;
            while (valid < shape.length && i + valid < bytes.size() && is_continuation(bytes[i + valid]))
                ++valid;
        }
        if (shape.length != 0 && valid == shape.length) {
            text.append(reinterpret_cast<const char*>(bytes.data() + i), valid);
            i += valid;
        } else {
            // The valid prefix (at least the lead byte) is the maximal subpart: one replacement for it.
            text.append(k_replacement_character);
            // Skips only what was replaced, so the misfit byte is read again as a lead. E2 82 41
            // gives one replacement, then "A"; ED A0 80 gives three. A byte that cannot lead still
            // advances by one, or the loop would never end.
            i += valid == 0 ? 1 : valid;
        }
    }
    return text;
}

std::string utf8_lossy(std::string_view bytes)
{
    return utf8_lossy(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::string percent_encode_component(std::string_view text)
{
    static constexpr std::string_view unreserved_marks = "-_.!~*'()";
    static constexpr char hex_digits[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        const bool alphanumeric = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (alphanumeric || unreserved_marks.find(c) != std::string_view::npos) {
            encoded.push_back(c);
        } else {
            // Unsigned, because a negative char would shift to a negative index into hex_digits.
            // The bytes C3 A9 come out as "%C3%A9".
            const auto byte = static_cast<unsigned char>(c);
            encoded.push_back('%');
            encoded.push_back(hex_digits[byte >> 4]);
            encoded.push_back(hex_digits[byte & 0x0F]);
        }
    }
    return encoded;
}

} // namespace corvane::context
