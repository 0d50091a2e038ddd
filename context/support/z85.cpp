/*
 * Packs each group of four bytes into a big-endian 32-bit number and writes it as five base-85
 * characters.
 */
#include "context/support/z85.hpp"

namespace corvane::context {

namespace {
constexpr char k_alphabet[]
    = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.-:+=^!/*?&<>()[]{}@%$#";
}

std::optional<std::string> z85_encode(std::span<const std::uint8_t> bytes)
{
    // Keeps bytes[i + 3] in range below; empty input passes and gives an empty string.
    if (bytes.size() % 4 != 0)
        return std::nullopt;
    std::string out;
    out.reserve(bytes.size() / 4 * 5);
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        std::uint32_t value = std::uint32_t(bytes[i]) << 24 | std::uint32_t(bytes[i + 1]) << 16
            | std::uint32_t(bytes[i + 2]) << 8 | std::uint32_t(bytes[i + 3]);
        char chunk[5];
        // Remainders come lowest digit first, so the chunk fills from the back: bytes 0, 0, 0, 86
        // give "00011".
        for (int digit = 4; digit >= 0; --digit) {
            chunk[digit] = k_alphabet[value % 85];
            value /= 85;
        }
        out.append(chunk, 5);
    }
    return out;
}

} // namespace corvane::context
