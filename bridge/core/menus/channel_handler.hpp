#pragma once

#include "bridge/core/command/arg_reader.hpp"
#include "context/support/result.hpp"

#include <cstdint>
#include <string_view>

namespace corvane::bridge {

inline constexpr std::string_view k_channel_prefix = "__CHANNEL__:";

// A page callback that receives a stream of numbered messages: "__CHANNEL__:" and the callback
// id in decimal.
struct ChannelHandler {
    std::uint32_t callback = 0;
    friend bool operator==(const ChannelHandler&, const ChannelHandler&) = default;
};

// "__CHANNEL__:1234" (an optional "+" before the digits); anything else fails with
// "invalid channel value `{text}`, expected a string in the `__CHANNEL__:ID` format".
Result<ChannelHandler> parse_channel_handler(std::string_view text);

template <> struct ArgReader<ChannelHandler> {
    static Result<ChannelHandler> read(const nlohmann::json& value);
};

} // namespace corvane::bridge
