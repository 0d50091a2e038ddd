#pragma once

#include "bridge/protocol/bridge_body.hpp"
#include "context/support/result.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

namespace corvane::bridge {

// The arguments of the image group's "new": the pixels (a JSON array of byte values), the width
// and the height, read in that order, so the first that fails gives the page its error.
struct NewImageArgs {
    std::vector<std::uint8_t> rgba;
    std::uint32_t width = 0;
    std::uint32_t height = 0;

    // From JSON text the pixels stream straight into bytes; a 4 MiB image would otherwise first be
    // a tree of four million numbers (64 MiB). From a tree (the message channel) or bytes, the
    // ordinary reader. Both give the same errors for the same payload.
    static Result<NewImageArgs> read(std::string_view command, const BridgeBody& body);
};

} // namespace corvane::bridge
