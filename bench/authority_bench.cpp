#include "context/permissions/compiled_permissions.hpp"

#include <benchmark/benchmark.h>

namespace {

using corvane::context::CommandAuthority;
using corvane::context::RequestOrigin;

CommandAuthority& compiled_authority()
{
    static CommandAuthority authority = corvane::context::build_compiled_authority().value();
    return authority;
}

void resolve_key(benchmark::State& state, std::string_view key, const RequestOrigin& origin)
{
    const CommandAuthority& authority = compiled_authority();
    for (auto _ : state)
        benchmark::DoNotOptimize(authority.resolve(key, "main", "main", origin));
}

// The common case: a granted key from the store page, one grant copied out.
void BM_ResolveAllowedKey(benchmark::State& state)
{
    resolve_key(state, "plugin:window|inner_size", RequestOrigin::local());
}
BENCHMARK(BM_ResolveAllowedKey)->Unit(benchmark::kMicrosecond);

// A declared but ungranted key: refused after the map lookup.
void BM_ResolveRefusedKey(benchmark::State& state)
{
    resolve_key(state, "plugin:window|set_title", RequestOrigin::local());
}
BENCHMARK(BM_ResolveRefusedKey)->Unit(benchmark::kMicrosecond);

// A granted key from a remote page: found, then refused by the origin check.
void BM_ResolveRemoteOrigin(benchmark::State& state)
{
    resolve_key(state, "plugin:window|inner_size", RequestOrigin::remote("https://elsewhere.example/page"));
}
BENCHMARK(BM_ResolveRemoteOrigin)->Unit(benchmark::kMicrosecond);

void BM_BuildCompiledAuthority(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(corvane::context::build_compiled_authority());
}
BENCHMARK(BM_BuildCompiledAuthority)->Unit(benchmark::kMicrosecond);

} // namespace
