#include "bridge/core/protocol/channel_delivery.hpp"

#include "bridge/core/protocol/callback_script.hpp"

#include <type_traits>
#include <variant>

namespace corvane::bridge {

namespace {

constexpr std::size_t k_inline_bytes_below = 1024;
constexpr std::size_t k_inline_json_up_to = 8191;

std::string fetch_script(std::uint32_t data_id, std::uint32_t callback)
{
    return "window.__SHELL_INTERNALS__.invoke('plugin:__SHELL_CHANNEL__|fetch', null, { headers: { "
           "'Shell-Channel-Id': '"
        + std::to_string(data_id) + "' } }).then((response) => window.__SHELL_INTERNALS__.runCallback("
        + std::to_string(callback) + ", response)).catch(console.error)";
}

bool is_container(std::string_view json)
{
    return !json.empty() && (json.front() == '{' || json.front() == '[');
}

} // namespace

std::string channel_answer_script(
    BridgeResponse response, const ChannelReply& reply, ChannelDataQueue& queue, ChannelDataOwner owner)
{
    auto park = [&](BridgeResponse parked) {
        return fetch_script(queue.store(std::move(parked), std::move(owner)), reply.callback);
    };
    if (auto* json = std::get_if<BridgeResponse::Json>(&response.value())) {
        if (!reply.channel_allowed || !is_container(json->text) || json->text.size() <= k_inline_json_up_to)
            return json_callback_script(reply.callback, reply.error, json->text);
        return park(std::move(response));
    }
    if (auto* raw = std::get_if<BridgeResponse::Raw>(&response.value())) {
        if (!reply.channel_allowed)
            return byte_array_callback_script(reply.callback, raw->bytes);
        if (raw->bytes.size() < k_inline_bytes_below)
            return callback_script(
                reply.callback, "new Uint8Array(" + json_byte_array(raw->bytes) + ").buffer");
        return park(std::move(response));
    }
    return json_callback_script(
        reply.error, reply.error, std::get<BridgeResponse::Error>(response.value()).json);
}

} // namespace corvane::bridge
