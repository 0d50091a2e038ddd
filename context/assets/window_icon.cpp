#include "context/assets/window_icon.hpp"

#include <array>

namespace corvane::context {

namespace {

constexpr std::uint32_t k_icon_size = 32;

// Generated from packaging/icons/icon.svg by scripts/generate-icons.sh; do not edit by hand.
constexpr std::array<std::uint8_t, std::size_t { k_icon_size }* k_icon_size* 4> k_default_icon_pixels = {
#include "context/assets/default_icon_pixels.inc"
};

constinit const WindowIcon k_default_icon { k_default_icon_pixels, k_icon_size, k_icon_size };

} // namespace

const WindowIcon& default_window_icon()
{
    return k_default_icon;
}

} // namespace corvane::context
