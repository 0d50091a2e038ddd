/*
 * Measures how long answering an asset request takes, once for a compressed page that is in the
 * table and once for a path the production table lacks. Tables and requests are made before the
 * timed loops, so only answer_asset_request and the release of its response are timed.
 */
#include "context/assets/asset_scheme.hpp"
#include "context/assets/brotli_codec.hpp"
#include "tools/brotli_encoder/brotli_encoder.hpp"

#include <benchmark/benchmark.h>
#include <string>

namespace corvane::context {
namespace {

// A page of realistic size: repetitive markup compresses much like a real front-end bundle.
AssetTable table_with_page(std::size_t size)
{
    std::string page = "<!doctype html><html><head><title>Store</title></head><body>";
    // Each line carries the page's length so far, so no two lines are equal. The loop stops at the
    // first line that reaches the size, so the page runs over by less than one line plus the 14
    // closing bytes.
    while (page.size() < size)
        page += "<div class=\"product\"><h2>Item " + std::to_string(page.size())
            + "</h2><p>In stock</p></div>\n";
    page += "</body></html>";
    AssetTable::Entries entries;
    entries.emplace("/index.html",
        tools::brotli_compress(std::span(reinterpret_cast<const std::uint8_t*>(page.data()), page.size())));
    return AssetTable(std::move(entries));
}

// Compression happens in the set-up and is not timed. The page is stored as /index.html while the
// request asks for the root path.
void BM_AnswerCompressedPage(benchmark::State& state)
{
    const AssetTable table = table_with_page(static_cast<std::size_t>(state.range(0)));
    SchemeRequest request;
    request.uri = "app://localhost/";
    for (auto _ : state) {
        SchemeResponse response = answer_asset_request(table, request, "https://store.example");
        benchmark::DoNotOptimize(response.body.data());
    }
    // Throughput counts the requested page size before compression, not the stored bytes or the
    // slight overrun.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
// Pages of 4 KiB, 64 KiB and 1 MiB.
BENCHMARK(BM_AnswerCompressedPage)->Arg(4 << 10)->Arg(64 << 10)->Arg(1 << 20);

// The answer every request gets in this build: the empty table and all three fallbacks.
void BM_AnswerNotFound(benchmark::State& state)
{
    const auto table = AssetTable::production();
    SchemeRequest request;
    request.uri = "app://localhost/shop/cart?item=1";
    for (auto _ : state) {
        SchemeResponse response = answer_asset_request(*table, request, "https://store.example");
        benchmark::DoNotOptimize(response.body.data());
    }
}
BENCHMARK(BM_AnswerNotFound);

} // namespace
} // namespace corvane::context
