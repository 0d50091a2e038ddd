// Feeds arbitrary ipc-scheme requests to the request parser and renders what it accepts; the
// command key it reads must be the one the full address parse gives, and an address of the simple
// shape must parse.
//
// Input: the URI path on the first line, then header lines "name:value" up to an empty line, then
// the body. Every byte is allowed everywhere, as a hostile page (or a broken WebKit) could send it.
#include "bridge/core/protocol/callback_script.hpp"
#include "bridge/core/protocol/json_text.hpp"
#include "bridge/core/protocol/scheme_answer.hpp"
#include "bridge/core/protocol/scheme_request_parser.hpp"
#include "context/support/percent.hpp"
#include "context/support/url.hpp"
#include "fuzz/fuzz_input.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace corvane;

context::SchemeRequest request_from(std::string_view input)
{
    context::SchemeRequest request;
    request.method = "POST";
    request.uri = "ipc://localhost/" + std::string(fuzz::next_line(input));
    while (!input.empty()) {
        std::string_view line = fuzz::next_line(input);
        if (line.empty())
            break;
        std::size_t colon = line.find(':');
        request.headers.append(std::string(line.substr(0, colon)),
            colon == std::string_view::npos ? std::string() : std::string(line.substr(colon + 1)));
    }
    request.body.assign(input.begin(), input.end());
    return request;
}

// The command key as the full address parse gives it, for comparing with the parser's.
std::string parsed_path_key(const std::string& uri)
{
    auto url = context::parse_url(uri);
    if (!url || url->path.empty())
        return {};
    return context::percent_decode_utf8_lossy(std::string_view(url->path).substr(1));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    context::SchemeRequest request = request_from(fuzz::input_text(data, size));
    // An address of the simple shape must parse (its key is checked against the parse below).
    if (context::simple_path_segment(request.uri) && !context::parse_url(request.uri))
        __builtin_trap();
    const std::string expected_key = parsed_path_key(request.uri);
    auto parsed = bridge::parse_scheme_request(std::move(request));
    if (parsed && parsed->cmd != expected_key)
        __builtin_trap();
    if (!parsed) {
        (void)bridge::scheme_failure(500, parsed.error().message);
        return 0;
    }
    bridge::build_json_tree(parsed->body);
    if (const auto* json = std::get_if<nlohmann::json>(&parsed->body)) {
        std::string text = bridge::compact_json(*json);
        (void)bridge::json_callback_script(parsed->callback, parsed->error, text);
        (void)bridge::scheme_answer(bridge::BridgeResponse::json(std::move(text)));
    }
    return 0;
}
