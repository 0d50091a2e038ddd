// Feeds arbitrary JSON to the reader of window definitions, and the window addresses it accepts
// to the address resolution and origin rules. A definition that reads must write back to JSON
// that reads as the same definition, and an address that parses must serialise to text that
// parses to the same address.
//
// Input: JSON text (parsed with the bridge's bounded parser, so that nesting the JSON library
// itself cannot copy or destroy without deep recursion stays out of the way).
#include "bridge/core/protocol/bounded_json.hpp"
#include "context/config/front_end.hpp"
#include "context/config/window_address.hpp"
#include "context/config/window_spec_json.hpp"
#include "context/support/url.hpp"
#include "fuzz/fuzz_input.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace {

using namespace corvane;
using namespace corvane::context;

void check_url(const Url& url)
{
    Result<Url> again = parse_url(url.text);
    fuzz::require(again && *again == url, "a parsed address reads back from its text");
}

void check_address(const WindowAddress& address)
{
    if (const auto* external = std::get_if<ExternalAddress>(&address))
        check_url(external->url);
    if (const auto* custom = std::get_if<CustomSchemeAddress>(&address))
        check_url(custom->url);

    static const FrontEnd remote = *parse_url("http://127.0.0.1:47615/shop/");
    static const FrontEnd packaged = FrontEndDirectory { "dist" };
    for (const FrontEnd* front_end : { &remote, &packaged }) {
        if (Result<std::string> resolved = resolve_window_address(address, *front_end))
            (void)window_origin(*resolved);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Result<nlohmann::json> json = bridge::parse_page_json(fuzz::input_text(data, size));
    if (!json)
        return 0;
    Result<WindowSpec> spec = window_spec_from_json(*json);
    if (!spec)
        return 0;

    Result<WindowSpec> again
        = window_spec_from_json(nlohmann::json::parse(window_spec_to_json(*spec).dump()));
    fuzz::require(again && *again == *spec, "a window definition reads back from the JSON it writes");
    check_address(spec->url);
    if (spec->proxy_url)
        check_url(*spec->proxy_url);
    return 0;
}
