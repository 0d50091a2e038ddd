#pragma once

// What the fuzz targets share: carving one input into the pieces a target needs, and reporting a
// broken promise of the code under test as a crash, so that libFuzzer keeps the input.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace corvane::fuzz {

// The bytes libFuzzer hands over, as text (any byte allowed).
inline std::string_view input_text(const std::uint8_t* data, std::size_t size)
{
    return { reinterpret_cast<const char*>(data), size };
}

// The first line of `rest` (without its "\n"); `rest` keeps what follows.
inline std::string_view next_line(std::string_view& rest)
{
    std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return line;
}

// The first byte of `rest` as a choice among `count` cases (0 for empty input); `rest` loses it.
inline std::size_t take_choice(std::string_view& rest, std::size_t count)
{
    if (rest.empty())
        return 0;
    auto byte = static_cast<unsigned char>(rest.front());
    rest.remove_prefix(1);
    return byte % count;
}

// Stops the run when `holds` is false: the input shows a fault even though nothing crashed.
inline void require(bool holds, const char* promise)
{
    if (!holds) {
        std::fprintf(stderr, "broken promise: %s\n", promise);
        std::abort();
    }
}

} // namespace corvane::fuzz
