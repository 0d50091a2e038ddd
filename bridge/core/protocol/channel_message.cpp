#include "bridge/core/protocol/channel_message.hpp"

#include "bridge/core/command/arg_reader.hpp"
#include "bridge/core/protocol/bounded_json.hpp"
#include "bridge/core/protocol/json_text.hpp"
#include "context/support/http_text.hpp"

namespace corvane::bridge {

namespace {

Error missing_field(std::string_view name)
{
    return Error("missing field `" + std::string(name) + "`");
}

// A required member of `object`, read by its ArgReader.
template <typename T> Result<T> required_member(const nlohmann::json& object, std::string_view name)
{
    auto found = object.find(name);
    if (found == object.end())
        return missing_field(name);
    return ArgReader<T>::read(*found);
}

const nlohmann::json* optional_member(const nlohmann::json& object, std::string_view name)
{
    auto found = object.find(name);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

Result<context::HttpHeaders> read_headers(const nlohmann::json& value)
{
    if (!value.is_object())
        return Error(invalid_type(value, "a map"));
    context::HttpHeaders headers;
    for (const auto& [name, entry] : value.items()) {
        std::string text = CORVANE_TRY(ArgReader<std::string>::read(entry));
        if (!context::is_http_token(name) || !context::is_http_field_value(text))
            return Error("invalid header `" + name + "` `" + text + "`");
        headers.append(name, std::move(text));
    }
    return headers;
}

} // namespace

Result<ChannelMessage> parse_channel_message(std::string_view text, std::string page_url)
{
    nlohmann::json message = CORVANE_TRY(parse_page_json(text));
    if (!message.is_object())
        return Error(invalid_type(message, "an invoke message"));

    ChannelMessage parsed;
    BridgeRequest& request = parsed.request;
    request.cmd = CORVANE_TRY(required_member<std::string>(message, "cmd"));
    request.callback = CORVANE_TRY(required_member<std::uint32_t>(message, "callback"));
    request.error = CORVANE_TRY(required_member<std::uint32_t>(message, "error"));
    auto payload = message.find("payload");
    if (payload == message.end())
        return missing_field("payload");
    request.invoke_key = CORVANE_TRY(required_member<std::string>(message, "__SHELL_INVOKE_KEY__"));

    if (const nlohmann::json* options = optional_member(message, "options")) {
        if (!options->is_object())
            return Error(invalid_type(*options, "options"));
        if (const nlohmann::json* headers = optional_member(*options, "headers"))
            request.headers = CORVANE_TRY(read_headers(*headers));
        if (const nlohmann::json* blocked = optional_member(*options, "customProtocolIpcBlocked"))
            parsed.custom_protocol_ipc_blocked = CORVANE_TRY(ArgReader<bool>::read(*blocked));
    }

    request.body = std::move(*payload);
    request.url = std::move(page_url);
    return parsed;
}

} // namespace corvane::bridge
