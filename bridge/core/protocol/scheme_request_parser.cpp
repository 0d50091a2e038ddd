#include "bridge/core/protocol/scheme_request_parser.hpp"

#include "bridge/core/protocol/decimal_number.hpp"
#include "bridge/core/protocol/media_type.hpp"
#include "context/support/http_text.hpp"
#include "context/support/percent.hpp"
#include "context/support/url.hpp"

#include <optional>

namespace corvane::bridge {

namespace {

constexpr std::string_view k_octet_stream = "application/octet-stream";
constexpr std::string_view k_json = "application/json";

// The texts of one required header: missing, not text, and (for numbers) not a number.
struct HeaderTexts {
    std::string_view name;
    std::string_view missing;
    std::string_view not_text;
    std::string_view not_number = {};
};

constexpr HeaderTexts k_invoke_key_header { "Shell-Invoke-Key", "missing Shell-Invoke-Key header",
    "Shell invoke key header value must be a string" };
constexpr HeaderTexts k_origin_header { "Origin", "missing Origin header",
    "Origin header value must be a string" };
constexpr HeaderTexts k_callback_header { "Shell-Callback", "missing Shell-Callback header",
    "Shell callback header value must be a string", "Shell callback header value must be a numeric string" };
constexpr HeaderTexts k_error_header { "Shell-Error", "missing Shell-Error header",
    "Shell error header value must be a string", "Shell error header value must be a numeric string" };

Result<std::string_view> text_header(const context::HttpHeaders& headers, const HeaderTexts& texts)
{
    auto value = headers.get(texts.name);
    if (!value)
        return Error(std::string(texts.missing));
    if (!context::is_ascii_field_text(*value))
        return Error(std::string(texts.not_text));
    return *value;
}

Result<std::uint32_t> number_header(const context::HttpHeaders& headers, const HeaderTexts& texts)
{
    std::string_view text = CORVANE_TRY(text_header(headers, texts));
    auto number = parse_decimal_u32(text);
    if (!number)
        return Error(std::string(texts.not_number));
    return *number;
}

std::string command_key(const std::string& uri)
{
    if (auto segment = context::simple_path_segment(uri))
        return context::percent_decode_utf8_lossy(*segment);
    auto url = context::parse_url(uri);
    if (!url || url->path.empty())
        return {};
    return context::percent_decode_utf8_lossy(std::string_view(url->path).substr(1));
}

// The Origin header's address, parsed and normalised. A page sends all its commands with one
// Origin, so its parse is remembered.
Result<std::string> origin_url(std::string_view origin)
{
    auto url = context::parse_url_remembered(origin);
    if (!url)
        return Error("Origin header is not a valid URL");
    return std::move(url->text);
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

Result<BridgeBody> read_body(
    std::string_view content_type, std::string_view given_type, std::vector<std::uint8_t> body)
{
    if (content_type == k_octet_stream)
        return BridgeBody(std::move(body));
    if (content_type == k_json) {
        if (body.empty())
            return BridgeBody(nlohmann::json::object());
        return BridgeBody(CORVANE_TRY(PageJsonText::check(std::move(body))));
    }
    return Error("content type " + std::string(given_type) + " is not implemented");
}

} // namespace

Result<BridgeRequest> parse_scheme_request(context::SchemeRequest request)
{
    BridgeRequest parsed;
    parsed.cmd = command_key(request.uri);

    std::optional<std::string> essence;
    std::string_view content_type = k_octet_stream;
    std::string_view given_type = k_octet_stream;
    if (auto value = request.headers.get("Content-Type"); value && context::is_ascii_field_text(*value)) {
        essence = media_type_essence(*value);
        if (!essence)
            return Error("unknown content type");
        content_type = *essence;
        given_type = trimmed(*value);
    }

    parsed.invoke_key = std::string(CORVANE_TRY(text_header(request.headers, k_invoke_key_header)));

    std::string_view origin = CORVANE_TRY(text_header(request.headers, k_origin_header));
    parsed.url = CORVANE_TRY(origin_url(origin));

    parsed.callback = CORVANE_TRY(number_header(request.headers, k_callback_header));
    parsed.error = CORVANE_TRY(number_header(request.headers, k_error_header));

    parsed.body = CORVANE_TRY(read_body(content_type, given_type, std::move(request.body)));
    parsed.headers = std::move(request.headers);
    return parsed;
}

} // namespace corvane::bridge
