#include "bridge/core/protocol/bridge_body.hpp"

namespace corvane::bridge {

void build_json_tree(BridgeBody& body)
{
    if (const auto* text = std::get_if<PageJsonText>(&body))
        body = text->tree();
}

} // namespace corvane::bridge
