#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace corvane::testing {

// A text's bytes, for tests of byte-level codecs and tables.
inline std::vector<std::uint8_t> bytes_of(std::string_view text)
{
    return { text.begin(), text.end() };
}

} // namespace corvane::testing
