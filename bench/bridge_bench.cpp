#include "bridge/core/command/new_image_args.hpp"
#include "bridge/core/events/event_audience.hpp"
#include "bridge/core/events/event_scripts.hpp"
#include "bridge/core/events/listener_record.hpp"
#include "bridge/core/protocol/bounded_json.hpp"
#include "bridge/core/protocol/callback_script.hpp"
#include "bridge/core/protocol/channel_message.hpp"
#include "bridge/core/protocol/scheme_request_parser.hpp"

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <string>

// Live bytes allocated through operator new, and their peak, so the benchmarks of large arguments
// can report what reading them costs in memory. Each block's size is taken back from the
// allocator on delete.
namespace heap {

std::atomic<std::int64_t> g_live { 0 };
std::atomic<std::int64_t> g_peak { 0 };

void note(std::int64_t change)
{
    const std::int64_t now = g_live.fetch_add(change, std::memory_order_relaxed) + change;
    std::int64_t peak = g_peak.load(std::memory_order_relaxed);
    while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) { }
}

// Starts a measurement: the peak from here on, above what is live now.
std::int64_t start()
{
    const std::int64_t live = g_live.load(std::memory_order_relaxed);
    g_peak.store(live, std::memory_order_relaxed);
    return live;
}

} // namespace heap

void* operator new(std::size_t size)
{
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block)
        throw std::bad_alloc();
    heap::note(static_cast<std::int64_t>(malloc_usable_size(block)));
    return block;
}

void operator delete(void* block) noexcept
{
    if (!block)
        return;
    heap::note(-static_cast<std::int64_t>(malloc_usable_size(block)));
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    operator delete(block);
}

namespace {

using namespace corvane::bridge;

// What the bridge script sends for invoke("plugin:app|version"), as WebKit hands it to the shell.
corvane::context::SchemeRequest version_request(std::string body)
{
    corvane::context::SchemeRequest request;
    request.uri = "ipc://localhost/plugin%3Aapp%7Cversion";
    request.method = "POST";
    request.headers.append("Origin", "https://shop.corvane.example");
    request.headers.append("Content-Type", "application/json");
    request.headers.append("Accept", "*/*");
    request.headers.append("Shell-Callback", "3735928559");
    request.headers.append("Shell-Error", "305419896");
    request.headers.append("Shell-Invoke-Key", "rf=*Hm1b!w9R6gA%Xb3D");
    request.body.assign(body.begin(), body.end());
    return request;
}

// Every custom-scheme request of a page goes through this on the UI thread.
void BM_ParseSchemeRequest(benchmark::State& state)
{
    const corvane::context::SchemeRequest request = version_request("{}");
    for (auto _ : state) {
        auto parsed = parse_scheme_request(request);
        if (!parsed)
            state.SkipWithError(parsed.error().message.c_str());
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK(BM_ParseSchemeRequest)->Unit(benchmark::kMicrosecond);

// The same with an emit's arguments: a typical small JSON payload.
void BM_ParseSchemeRequestWithArguments(benchmark::State& state)
{
    const corvane::context::SchemeRequest request = version_request(
        R"({"event":"cart-updated","payload":{"items":[{"sku":"A-1042","quantity":2},{"sku":"B-7","quantity":1}],"total":"59.90"}})");
    for (auto _ : state)
        benchmark::DoNotOptimize(parse_scheme_request(request));
}
BENCHMARK(BM_ParseSchemeRequestWithArguments)->Unit(benchmark::kMicrosecond);

// The 4 MiB image of the whole-program benchmark as its page sends it: invoke("plugin:image|new",
// { rgba: 4,194,304 numbers, width: 1024, height: 1024 }), about 15 MiB of JSON.
corvane::context::SchemeRequest image_request()
{
    static const std::string text = [] {
        std::string arguments = "{\"rgba\":[";
        for (std::size_t i = 0; i < 4 * 1024 * 1024; ++i) {
            arguments += std::to_string(i & 0xff);
            arguments += ',';
        }
        arguments.back() = ']';
        return arguments + ",\"width\":1024,\"height\":1024}";
    }();
    auto request = version_request(text);
    request.uri = "ipc://localhost/plugin%3Aimage%7Cnew";
    return request;
}

// The request parsed and the image's arguments read, from the JSON text or from a tree built of
// it (as the message channel hands them over); the peak of the heap above the request itself.
template <bool BuildTree> void read_image_arguments(benchmark::State& state)
{
    std::int64_t peak = 0;
    std::int64_t body_size = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto request = image_request();
        body_size = static_cast<std::int64_t>(request.body.size());
        const std::int64_t before = heap::start();
        state.ResumeTiming();

        auto parsed = parse_scheme_request(std::move(request));
        if (!parsed) {
            state.SkipWithError(parsed.error().message.c_str());
            break;
        }
        if (BuildTree)
            build_json_tree(parsed->body);
        auto args = read_new_image_args("new", parsed->body);
        if (!args || args->rgba.size() != 4u * 1024 * 1024) {
            state.SkipWithError("the image's arguments were not read");
            break;
        }
        benchmark::DoNotOptimize(args);

        state.PauseTiming();
        peak = std::max(peak, heap::g_peak.load(std::memory_order_relaxed) - before);
        if (auto* tree = std::get_if<nlohmann::json>(&parsed->body))
            release_page_json(*tree);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * body_size);
    state.counters["peak_heap_MiB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
}

// The custom scheme's road: the pixels stream from the text into bytes.
void BM_ReadImageArgumentsFromText(benchmark::State& state)
{
    read_image_arguments<false>(state);
}
BENCHMARK(BM_ReadImageArgumentsFromText)->Unit(benchmark::kMillisecond);

// The same arguments as a tree first: a JSON value per pixel byte.
void BM_ReadImageArgumentsFromTree(benchmark::State& state)
{
    read_image_arguments<true>(state);
}
BENCHMARK(BM_ReadImageArgumentsFromTree)->Unit(benchmark::kMillisecond);

// Every message-channel request of a page (the fallback when the custom scheme is blocked).
void BM_ParseChannelMessage(benchmark::State& state)
{
    const std::string text = R"({"cmd":"plugin:app|version","callback":3735928559,"error":305419896,)"
                             R"("options":{"customProtocolIpcBlocked":true},"payload":{},)"
                             R"("__SHELL_INVOKE_KEY__":"rf=*Hm1b!w9R6gA%Xb3D"})";
    for (auto _ : state) {
        auto parsed = parse_channel_message(text, "https://shop.corvane.example/cart");
        if (!parsed)
            state.SkipWithError(parsed.error().message.c_str());
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK(BM_ParseChannelMessage)->Unit(benchmark::kMicrosecond);

// The answer to a message-channel request: the result checked as JSON and written into a script.
void BM_RenderCallbackScript(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(json_callback_script(3735928559u, 305419896u, R"("1.0.3")"));
}
BENCHMARK(BM_RenderCallbackScript)->Unit(benchmark::kMicrosecond);

// An 8 KiB object, the largest result the channel inlines.
void BM_RenderCallbackScriptLargestInline(benchmark::State& state)
{
    std::string json = "{\"text\":\"" + std::string(8191 - 11, 'x') + "\"}";
    for (auto _ : state)
        benchmark::DoNotOptimize(json_callback_script(3735928559u, 305419896u, json));
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(json.size()));
}
BENCHMARK(BM_RenderCallbackScriptLargestInline)->Unit(benchmark::kMicrosecond);

// One emit reaching a page with 1,000 listeners of the event: matching every target against the
// audience and rendering the one dispatch script with all their ids.
void BM_MatchAndDispatchToListeners(benchmark::State& state)
{
    const auto listeners = static_cast<std::uint32_t>(state.range(0));
    const EventTarget targets[] = { EventTarget::any(), EventTarget::window("main"),
        EventTarget::webview("main"), EventTarget::any_label("settings"), EventTarget::app() };
    ListenerRecord record;
    for (std::uint32_t id = 0; id < listeners; ++id)
        record.add(PageListener { "main", "cart-updated", targets[id % std::size(targets)], id },
            [](const PageListener&) {});
    const EventAudience audience = EventAudience::of(EventTarget::window("main"));
    for (auto _ : state) {
        record.dispatch("cart-updated", audience, [](const ListenerRecord::Delivery& delivery) {
            benchmark::DoNotOptimize(dispatch_script("cart-updated", R"({"items":3})", delivery.ids));
        });
    }
}
BENCHMARK(BM_MatchAndDispatchToListeners)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Target matching alone: one listener target against one sending target.
void BM_MatchEventTarget(benchmark::State& state)
{
    const EventAudience audience = EventAudience::of(EventTarget::any_label("main"));
    const EventTarget listener = EventTarget::webview_window("main");
    for (auto _ : state)
        benchmark::DoNotOptimize(audience.reaches(listener));
}
BENCHMARK(BM_MatchEventTarget);

} // namespace
