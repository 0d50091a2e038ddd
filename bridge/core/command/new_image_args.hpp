#pragma once

#include "bridge/core/protocol/bridge_body.hpp"
#include "context/support/result.hpp"
#include "context/support/rgba_image.hpp"

#include <string_view>

namespace corvane::bridge {

// The arguments of the image group's "new": the pixels (a JSON array of byte values), the width
// and the height, read in that order, so the first that fails gives the page its error.
// From JSON text the pixels stream straight into bytes; a 4 MiB image would otherwise first be a
// tree of four million numbers (64 MiB). From a tree (the message channel) or bytes, the ordinary
// reader. Both give the same errors for the same payload.
Result<context::RgbaImage> read_new_image_args(std::string_view command, const BridgeBody& body);

} // namespace corvane::bridge
