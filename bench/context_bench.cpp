#include "context/config/build_context.hpp"
#include "context/config/window_spec_json.hpp"

#include <benchmark/benchmark.h>

namespace {

// The whole start-up context: window, settings, identity, the expanded permission table, icon and
// asset table. Runs once per process on the context thread, so this is the shell's fixed start-up cost.
void BM_BuildContext(benchmark::State& state)
{
    for (auto _ : state) {
        auto context = corvane::context::build_context();
        if (!context)
            state.SkipWithError(context.error().message.c_str());
        benchmark::DoNotOptimize(context);
    }
}
BENCHMARK(BM_BuildContext)->Unit(benchmark::kMicrosecond);

// Reading one window definition in its serialised form (every key present).
void BM_WindowSpecFromJson(benchmark::State& state)
{
    const nlohmann::json serialised = nlohmann::json::parse(
        corvane::context::window_spec_to_json(corvane::context::main_window_spec()).dump());
    for (auto _ : state)
        benchmark::DoNotOptimize(corvane::context::window_spec_from_json(serialised));
}
BENCHMARK(BM_WindowSpecFromJson)->Unit(benchmark::kMicrosecond);

} // namespace
