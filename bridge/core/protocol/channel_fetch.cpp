#include "bridge/core/protocol/channel_fetch.hpp"

#include "bridge/core/protocol/decimal_number.hpp"
#include "context/support/http_text.hpp"

namespace corvane::bridge {

BridgeResponse fetch_channel_data(
    ChannelDataQueue& queue, const context::HttpHeaders& headers, const ChannelDataOwner& owner)
{
    auto header = headers.get("Shell-Channel-Id");
    std::optional<std::uint32_t> id;
    if (header && context::is_ascii_field_text(*header))
        id = parse_decimal_u32(*header, PlusSign::Accepted);
    if (!id)
        return BridgeResponse::error_message("missing channel id header");
    auto data = queue.take(*id, owner);
    if (!data)
        return BridgeResponse::error_message("data not found");
    return std::move(*data);
}

} // namespace corvane::bridge
