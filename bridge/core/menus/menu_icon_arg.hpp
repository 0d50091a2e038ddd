#pragma once

#include "bridge/core/command/arg_reader.hpp"
#include "bridge/core/resources/resource.hpp"
#include "context/support/result.hpp"
#include "context/support/rgba_image.hpp"

#include <variant>

namespace corvane::bridge {

// An image argument: the resource id of an image the page made with the image group, or its
// pixels inline as { "rgba": [bytes], "width", "height" }, 4 bytes per pixel.
using IconArg = std::variant<ResourceId, context::RgbaImage>;

template <> struct ArgReader<IconArg> {
    static Result<IconArg> read(const nlohmann::json& value);
};

} // namespace corvane::bridge
