#include "context/assets/asset_scheme.hpp"
#include "context/assets/brotli_codec.hpp"
#include "tests/support/bytes.hpp"
#include "tools/brotli_encoder/brotli_encoder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace corvane::context {
namespace {

using ::testing::Pair;
using ::testing::UnorderedElementsAre;

constexpr std::string_view k_origin = "https://store.example";

using testing::bytes_of;

std::string text_of(const std::vector<std::uint8_t>& bytes)
{
    return { bytes.begin(), bytes.end() };
}

SchemeResponse answer(const AssetTable& table, std::string uri)
{
    SchemeRequest request;
    request.uri = std::move(uri);
    return answer_asset_request(table, request, k_origin);
}

// Built on first use and then shared as const, so one test cannot change the files another sees.
// Entries go in compressed because the table decompresses on lookup.
const AssetTable& test_table()
{
    static const AssetTable table = [] {
        AssetTable::Entries entries;
        entries.emplace(
            "/index.html", tools::brotli_compress(bytes_of("<!doctype html><title>home</title>")));
        entries.emplace("/a b", tools::brotli_compress(bytes_of("spaced")));
        entries.emplace("/x", tools::brotli_compress(bytes_of("x")));
        entries.emplace("/theme.less", tools::brotli_compress(bytes_of("@c: red;")));
        // A PNG signature under a .txt name. The type test expects image/png for it, so here the
        // content outweighs the extension.
        entries.emplace("/x.txt", tools::brotli_compress(bytes_of("\x89PNG\r\n\x1A\n")));
        return AssetTable(std::move(entries));
    }();
    return table;
}

// A failed lookup answers with status 500, not 404, and still carries the origin header.
// UnorderedElementsAre also fails on an extra header, so these two are the full set.
void expect_not_found(const SchemeResponse& response, std::string_view body)
{
    EXPECT_EQ(response.status, 500);
    EXPECT_THAT(response.headers.fields(),
        UnorderedElementsAre(
            Pair("Content-Type", "text/plain"), Pair("Access-Control-Allow-Origin", k_origin)));
    EXPECT_EQ(text_of(response.body), body);
}

TEST(AnswerAssetRequest, TheRootOfTheEmptyTableIsNotFound)
{
    for (const char* uri : { "app://localhost", "app://localhost/" }) {
        SCOPED_TRACE(uri);
        expect_not_found(answer(*AssetTable::production(), uri), "asset not found: index.html");
    }
}

TEST(AnswerAssetRequest, ARouteFallsBackAndReportsTheNormalisedPath)
{
    // The error body shows the path after normalising: "/shop/" has lost both its leading and its
    // trailing slash.
    expect_not_found(answer(*AssetTable::production(), "app://localhost/shop/"), "asset not found: shop");
    // With an index.html present, the same route is served the single-page front end.
    const auto response = answer(test_table(), "app://localhost/shop/");
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(text_of(response.body), "<!doctype html><title>home</title>");
}

TEST(AnswerAssetRequest, QueryAndFragmentAreCutBeforeDecoding)
{
    expect_not_found(
        answer(*AssetTable::production(), "app://localhost/a%20b?x=1&y=%2F#part"), "asset not found: a b");
    expect_not_found(
        answer(*AssetTable::production(), "app://localhost/a%20b#frag?not-a-query"), "asset not found: a b");

    const auto response = answer(test_table(), "app://localhost/a%20b?x=1#part");
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(text_of(response.body), "spaced");
    // The "?" here belongs to the fragment, so "x#a?b" must give "/x" and not a path that still
    // holds "#a".
    EXPECT_EQ(text_of(answer(test_table(), "app://localhost/x#a?b").body), "x");
}

TEST(AnswerAssetRequest, AnAddressOutsideTheRootIsLookedUpAsIndexHtml)
{
    // The first three addresses end in "/x", and test_table() has an "/x" entry. Getting the home
    // page instead of "x" proves that scheme and host are checked before the path is used.
    for (const char* uri : { "https://store.example/x", "ipc://localhost/x", "app://other/x", "" }) {
        SCOPED_TRACE(uri);
        expect_not_found(answer(*AssetTable::production(), uri), "asset not found: index.html");
        const auto response = answer(test_table(), uri);
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(text_of(response.body), "<!doctype html><title>home</title>");
    }
}

TEST(AnswerAssetRequest, AFoundFileCarriesItsTypeAndTheOrigin)
{
    const auto response = answer(test_table(), "app://localhost/theme.less");
    EXPECT_EQ(response.status, 200);
    EXPECT_THAT(response.headers.fields(),
        UnorderedElementsAre(
            Pair("Content-Type", "text/css"), Pair("Access-Control-Allow-Origin", k_origin)));
    EXPECT_EQ(text_of(response.body), "@c: red;");

    EXPECT_EQ(answer(test_table(), "app://localhost/x.txt").headers.get("Content-Type"), "image/png");
    EXPECT_EQ(answer(test_table(), "app://localhost/").headers.get("Content-Type"), "text/html");
}

TEST(AnswerAssetRequest, UsesTheOriginOfTheAskingWebView)
{
    SchemeRequest request;
    request.uri = "app://localhost/missing.js";
    // The origin argument is echoed as given, here the literal text "null", and it is set on the
    // error response too.
    const auto response = answer_asset_request(*AssetTable::production(), request, "null");
    EXPECT_EQ(response.status, 500);
    EXPECT_EQ(response.headers.get("Access-Control-Allow-Origin"), "null");
    EXPECT_EQ(text_of(response.body), "asset not found: missing.js");
}

TEST(AnswerAssetRequest, ServesAPolicyHeaderOnlyWhenOneIsConfigured)
{
    SchemeRequest request;
    request.uri = "app://localhost/index.html";
    EXPECT_FALSE(
        answer_asset_request(test_table(), request, k_origin).headers.contains("Content-Security-Policy"));

    // Completion is Allowed, yet the header is expected to equal the configured text exactly, with
    // nothing added.
    const AssetSecurityPolicy policy { "default-src 'self'", AssetSecurityPolicy::Completion::Allowed, {} };
    const auto response = answer_asset_request(test_table(), request, k_origin, policy);
    EXPECT_EQ(response.headers.get("Content-Security-Policy"), "default-src 'self'");
}

} // namespace
} // namespace corvane::context
