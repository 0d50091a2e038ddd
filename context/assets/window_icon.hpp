#pragma once

#include <cstdint>
#include <span>

namespace corvane::context {

// An RGBA image: 8 bits per channel, straight alpha, rows top to bottom, each row 4 × width bytes.
// The pixels are borrowed: for the default icon they live in the program's constant data.
struct WindowIcon {
    std::span<const std::uint8_t> pixels;
    std::uint32_t width;
    std::uint32_t height;
};

// The product artwork at 32 × 32, every pixel opaque. Refers to constant data; nothing is copied.
const WindowIcon& default_window_icon();

} // namespace corvane::context
