#pragma once

#include "bridge/core/command/command_responder.hpp"
#include "context/support/result.hpp"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

namespace corvane::bridge {

// A command's result as the page receives it: JSON (member order kept for ordered_json), raw
// bytes, or a response built by the command itself.
inline void respond_with(CommandResponder responder, const nlohmann::json& value)
{
    std::move(responder).respond_json(value);
}
inline void respond_with(CommandResponder responder, const nlohmann::ordered_json& value)
{
    std::move(responder).respond_json(value);
}
inline void respond_with(CommandResponder responder, std::vector<std::uint8_t> bytes)
{
    std::move(responder).respond(BridgeResponse::raw(std::move(bytes)));
}
inline void respond_with(CommandResponder responder, BridgeResponse response)
{
    std::move(responder).respond(std::move(response));
}

// Runs `compute` (returning a Result of one of the above) and answers with its value, or with its
// error's message as the page's error string. Every command of every group answers this way, here
// or through the runners that take the work elsewhere first (bridge/groups/ui_query.hpp).
template <typename Compute> void answer(CommandResponder responder, Compute compute)
{
    auto result = compute();
    if (!result) {
        std::move(responder).fail(result.error().message);
        return;
    }
    respond_with(std::move(responder), std::move(*result));
}

} // namespace corvane::bridge
