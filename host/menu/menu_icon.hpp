#pragma once

#include <cstdint>
#include <vector>

namespace corvane::host {

// An entry's icon: RGBA pixels, 8 bits per channel, rows top to bottom.
struct MenuIcon {
    std::vector<std::uint8_t> rgba;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

} // namespace corvane::host
