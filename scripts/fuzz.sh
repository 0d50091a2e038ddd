#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) in the sanitizer tree (the asan preset: clang, build-asan/)
# and runs each one for a bounded time over its committed seed corpus. Fails when a target finds a
# crash, a leak or a hang.
#
#   scripts/fuzz.sh                        20 seconds per target (part of scripts/test.sh)
#   FUZZ_SECONDS=3600 scripts/fuzz.sh      a longer run
#   scripts/fuzz.sh url_pattern            only the targets named
#
# New inputs a run discovers are kept in build-asan/corpus/<target>/ (reused by the next run);
# copy the interesting ones into fuzz/corpus/<target>/ to make them seeds. A failing input is
# written to build-asan/artifacts/; replay it with build-asan/fuzz/<target>_fuzzer <file>.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${FUZZ_SECONDS:-20}"
build=build-asan
cmake --preset asan -G Ninja >/dev/null
cmake --build --preset asan --target corvane_fuzzers

mkdir -p "${build}/artifacts"
# Undefined behaviour fails the run like a crash, instead of a line in the log.
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(scheme_request channel_message group_args path_algorithms asset_lookup window_definition url_pattern)
fi
for target in "${targets[@]}"; do
  mkdir -p "${build}/corpus/${target}"
  echo "fuzzing ${target} for ${seconds} s"
  "${build}/fuzz/${target}_fuzzer" -max_total_time="${seconds}" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="${build}/artifacts/" -print_final_stats=1 \
    "${build}/corpus/${target}" "fuzz/corpus/${target}"
done
