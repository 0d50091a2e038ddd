#include "bridge/core/protocol/scheme_answer.hpp"

#include <initializer_list>
#include <type_traits>
#include <utility>
#include <variant>

namespace corvane::bridge {

namespace {

// Every answer's header fields: its own, then the two that let the page's origin read it.
context::HttpHeaders answer_headers(std::initializer_list<std::pair<std::string_view, std::string_view>> own)
{
    std::vector<std::pair<std::string, std::string>> fields;
    fields.reserve(own.size() + 2);
    for (const auto& [name, value] : own)
        fields.emplace_back(name, value);
    fields.emplace_back("Access-Control-Allow-Origin", "*");
    fields.emplace_back("Access-Control-Expose-Headers", "Shell-Response");
    return context::HttpHeaders(std::move(fields));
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
                answer.headers
                    = answer_headers({ { "Content-Type", "application/json" }, { "Shell-Response", "ok" } });
            } else if constexpr (std::is_same_v<Kind, BridgeResponse::Raw>) {
                answer.body = std::move(value.bytes);
                answer.headers = answer_headers(
                    { { "Content-Type", "application/octet-stream" }, { "Shell-Response", "ok" } });
            } else {
                answer.body = bytes_of(value.json);
                answer.headers = answer_headers(
                    { { "Content-Type", "application/json" }, { "Shell-Response", "error" } });
            }
        },
        response.value());
    return answer;
}

context::SchemeResponse scheme_failure(std::uint16_t status, std::string_view text)
{
    context::SchemeResponse answer;
    answer.status = status;
    answer.headers = answer_headers({ { "Content-Type", "text/plain" } });
    answer.body = bytes_of(text);
    return answer;
}

context::SchemeResponse scheme_options_answer()
{
    context::SchemeResponse answer;
    answer.status = 200;
    answer.headers = answer_headers({ { "Access-Control-Allow-Headers", "*" } });
    return answer;
}

} // namespace corvane::bridge
