#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::context {

// Replaces every "%XX" (two hex digits, either case) by its byte. A "%" not followed by two hex
// digits stays as it is, and "+" is not a space: this is URL-path decoding, not form decoding.
std::vector<std::uint8_t> percent_decode(std::string_view text);

// percent_decode, then utf8_lossy: the decoded text as valid UTF-8.
std::string percent_decode_utf8_lossy(std::string_view text);

// The bytes as UTF-8 text; each maximal ill-formed subsequence becomes one U+FFFD, the rule of
// the Unicode standard (and of browsers' TextDecoder), so the replacement count is predictable.
std::string utf8_lossy(std::span<const std::uint8_t> bytes);
std::string utf8_lossy(std::string_view bytes);

// Percent-encodes every byte outside A-Z a-z 0-9 - _ . ! ~ * ' ( ), the set that the page's
// encodeURIComponent leaves alone, with upper-case hex digits.
std::string percent_encode_component(std::string_view text);

} // namespace corvane::context
