#pragma once

#include <cstdint>
#include <vector>

namespace corvane::context {

// An image as pages give it and menus show it: RGBA pixels, 8 bits per channel, rows top to
// bottom, with the size it was given (checked against the pixels by whoever reads it).
struct RgbaImage {
    std::vector<std::uint8_t> rgba;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    friend bool operator==(const RgbaImage&, const RgbaImage&) = default;
};

} // namespace corvane::context
