#pragma once

#include "bridge/command/arg_reader.hpp"
#include "bridge/resources/resource.hpp"
#include "context/support/result.hpp"

#include <cstdint>
#include <variant>
#include <vector>

namespace corvane::bridge {

// Pixels given inline: { "rgba": [bytes], "width", "height" }, 4 bytes per pixel.
struct RgbaPixels {
    std::vector<std::uint8_t> rgba;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    friend bool operator==(const RgbaPixels&, const RgbaPixels&) = default;
};

// An image argument: the resource id of an image the page made with the image group, or its
// pixels inline.
using IconArg = std::variant<ResourceId, RgbaPixels>;

template <> struct ArgReader<IconArg> {
    static Result<IconArg> read(const nlohmann::json& value);
};

} // namespace corvane::bridge
