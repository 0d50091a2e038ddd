#include "bridge/core/protocol/bridge_response.hpp"

#include "bridge/core/protocol/json_text.hpp"

namespace corvane::bridge {

BridgeResponse BridgeResponse::error_message(std::string_view message)
{
    return BridgeResponse(Error { json_string(message) });
}

} // namespace corvane::bridge
