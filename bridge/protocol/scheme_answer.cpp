/*
 * Builds the HTTP answers of the ipc scheme: a command's result, a plain-text failure and the
 * reply to OPTIONS. Each passes through with_access_headers last, so pages can read it across
 * origins. A command that ran into an error still gets status 200; the Shell-Response header tells
 * the two outcomes apart.
 */
#include "bridge/protocol/scheme_answer.hpp"

#include <type_traits>
#include <variant>

namespace corvane::bridge {

namespace {

context::SchemeResponse with_access_headers(context::SchemeResponse response)
{
    response.headers.set("Access-Control-Allow-Origin", "*");
    // Scripts reading a cross-origin response see only a few standard headers unless others are
    // exposed, so without this line the page could not read Shell-Response.
    response.headers.set("Access-Control-Expose-Headers", "Shell-Response");
    return response;
}

std::vector<std::uint8_t> bytes_of(std::string_view text)
{
    return { text.begin(), text.end() };
}

} // namespace

context::SchemeResponse scheme_answer(BridgeResponse response)
{
    context::SchemeResponse answer;
    answer.status = 200;
    std::visit(
        [&answer](auto& value) {
            using Kind = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Kind, BridgeResponse::Json>) {
                answer.body = bytes_of(value.text);
                answer.headers.append("Content-Type", "application/json");
                answer.headers.append("Shell-Response", "ok");
            } else if constexpr (std::is_same_v<Kind, BridgeResponse::Raw>) {
                // The bytes are moved, not copied, which is why the visitor takes its value by
                // non-const reference.
                answer.body = std::move(value.bytes);
                answer.headers.append("Content-Type", "application/octet-stream");
                answer.headers.append("Shell-Response", "ok");
            } else {
                // The remaining alternative carries an error as JSON text, so its content type
                // matches that of a JSON success.
                answer.body = bytes_of(value.json);
                answer.headers.append("Content-Type", "application/json");
                answer.headers.append("Shell-Response", "error");
            }
        },
        response.value());
    return with_access_headers(std::move(answer));
}

context::SchemeResponse scheme_failure(std::uint16_t status, std::string_view text)
{
    context::SchemeResponse answer;
    answer.status = status;
    answer.headers.append("Content-Type", "text/plain");
    answer.body = bytes_of(text);
    return with_access_headers(std::move(answer));
}

context::SchemeResponse scheme_options_answer()
{
    context::SchemeResponse answer;
    answer.status = 200;
    answer.headers.append("Access-Control-Allow-Headers", "*");
    return with_access_headers(std::move(answer));
}

} // namespace corvane::bridge
