// Feeds arbitrary request addresses to the lookup of packaged front-end files and to the `app`
// scheme handler, over a small table like the build makes, with and without a security policy.
// Checks that served HTML and every error text are UTF-8, that a file always has a media type and
// a policy header only when a policy is configured, and that the handler serves what the lookup
// finds.
//
// Input: the first byte picks the table and policy; the first line after it is the request path
// (below "app://localhost"); the next line, when there is one, is the policy text.
#include "context/assets/asset_lookup.hpp"
#include "context/assets/asset_scheme.hpp"
#include "context/assets/csp_completion.hpp"
#include "context/support/percent.hpp"
#include "fuzz/fuzz_input.hpp"
#include "tools/brotli_encoder/brotli_encoder.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace corvane;
using namespace corvane::context;

std::vector<std::uint8_t> compressed(std::string_view text)
{
    return tools::brotli_compress(std::vector<std::uint8_t>(text.begin(), text.end()));
}

// A single-page front end: fallbacks end at its index.html, which has inline code with hashes.
AssetTable single_page_table()
{
    AssetTable::Entries entries;
    entries.emplace("/index.html", compressed("<!doctype html><script>start()</script><style>p{}</style>"));
    entries.emplace("/about.html", compressed("<p>about \xff\xfe</p>"));
    entries.emplace("/docs/index.html", compressed("<p>docs</p>"));
    entries.emplace("/app.js", compressed("export const x = 1;"));
    entries.emplace("/styles/site.css", compressed("body { margin: 0 }"));
    entries.emplace("/img/logo.png", compressed("\x89PNG\r\n\x1a\n"));
    entries.emplace("/a b", compressed("spaced"));
    entries.emplace("/caf\xc3\xa9.txt", compressed("accented"));
    return AssetTable(std::move(entries), { { CspHash::Kind::Script, "'sha256-global'" } },
        { { "/index.html", { { CspHash::Kind::Style, "'sha256-style'" } } } });
}

// Files without an index.html: a path that matches nothing fails.
AssetTable loose_files_table()
{
    AssetTable::Entries entries;
    entries.emplace("/page.html", compressed("<p>page</p>"));
    entries.emplace("/data.json", compressed("{\"a\":1}"));
    entries.emplace("/dir/", compressed("a key with a trailing slash"));
    return AssetTable(std::move(entries));
}

// (NUL is a valid character here, unlike for g_utf8_validate.)
bool is_utf8(std::string_view text)
{
    return utf8_lossy(text) == text;
}

std::optional<AssetSecurityPolicy> policy_for(std::size_t choice, std::string_view text)
{
    switch (choice) {
    case 0:
        return std::nullopt;
    case 1:
        return AssetSecurityPolicy { std::string(text), AssetSecurityPolicy::Completion::Allowed, {} };
    case 2:
        return AssetSecurityPolicy { std::string(text), AssetSecurityPolicy::Completion::Allowed,
            { "style-src" } };
    default:
        return AssetSecurityPolicy { std::string(text), AssetSecurityPolicy::Completion::Disabled, {} };
    }
}

void check_lookup(
    const AssetTable& table, std::string_view path, const std::optional<AssetSecurityPolicy>& policy)
{
    Result<FoundAsset> found = find_asset(table, path, policy);
    if (!found) {
        fuzz::require(is_utf8(found.error().message), "a lookup error is UTF-8");
        return;
    }
    fuzz::require(!found->mime_type.empty(), "a served file has a media type");
    fuzz::require(!found->content_security_policy || policy, "a policy header only with a configured policy");
    if (found->mime_type.starts_with("text/html"))
        fuzz::require(is_utf8({ reinterpret_cast<const char*>(found->bytes.data()), found->bytes.size() }),
            "served HTML is UTF-8");

    SchemeRequest request;
    request.uri = std::string(k_asset_scheme_root) + std::string(path);
    SchemeResponse response = answer_asset_request(table, request, "app://localhost", policy);
    fuzz::require(response.status == 200 || path.find_first_of("?#") != std::string_view::npos,
        "the scheme serves what the lookup finds");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const AssetTable single_page = single_page_table();
    static const AssetTable loose_files = loose_files_table();

    std::string_view text = fuzz::input_text(data, size);
    std::size_t choice = fuzz::take_choice(text, 8);
    std::string_view path = fuzz::next_line(text);
    std::string_view policy_text = fuzz::next_line(text);

    const AssetTable& table = choice < 4 ? single_page : loose_files;
    check_lookup(table, path, policy_for(choice % 4, policy_text));

    std::array<CspHash, 2> hashes { { { CspHash::Kind::Script, "'sha256-a'" },
        { CspHash::Kind::Style, "'sha256-b'" } } };
    if (auto policy = policy_for(choice % 4, policy_text))
        (void)complete_content_security_policy(*policy, hashes);
    return 0;
}
