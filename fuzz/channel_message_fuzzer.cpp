// Feeds arbitrary message-channel texts to the invoke-message parser, and the same bytes to the
// callback-script renderer, which must reject what is not JSON and escape what is.
#include "bridge/core/protocol/callback_script.hpp"
#include "bridge/core/protocol/channel_delivery.hpp"
#include "bridge/core/protocol/channel_message.hpp"
#include "bridge/core/protocol/json_text.hpp"
#include "fuzz/fuzz_input.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text = fuzz::input_text(data, size);
    (void)bridge::json_callback_script(1, 2, text);

    auto parsed = bridge::parse_channel_message(text, "http://127.0.0.1:47615/");
    if (!parsed) {
        (void)bridge::json_string(parsed.error().message);
        return 0;
    }
    bridge::ChannelDataQueue queue;
    const auto& request = parsed->request;
    std::string payload = bridge::compact_json(std::get<nlohmann::json>(request.body));
    bridge::ChannelReply reply { request.callback, request.error, !parsed->custom_protocol_ipc_blocked };
    (void)bridge::channel_answer_script(bridge::BridgeResponse::json(std::move(payload)), reply, queue,
        bridge::ChannelDataOwner::for_page("main", request.url));
    return 0;
}
