#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) in the sanitizer tree (the asan preset: clang, build-asan/)
# and runs each one for a bounded time over its committed seed corpus. Fails when a target finds a
# crash, a leak or a hang.
#
#   scripts/fuzz.sh                        20 seconds per target (part of scripts/test.sh)
#   FUZZ_SECONDS=3600 scripts/fuzz.sh      a longer run
#   scripts/fuzz.sh url_pattern            only the targets named
#
# A fuzzer keeps one core busy, so the targets run side by side, as many at once as there are cores
# (FUZZ_JOBS to choose): each gets its whole time, and the run ends sooner. A target's output goes
# to build-asan/fuzz-logs/<target>.log; its final figures are shown, all of it when it fails.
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
jobs="${FUZZ_JOBS:-$(nproc)}"
mkdir -p "${build}/fuzz-logs"

fuzz() {
  local target="$1"
  mkdir -p "${build}/corpus/${target}"
  "${build}/fuzz/${target}_fuzzer" -max_total_time="${seconds}" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="${build}/artifacts/" -print_final_stats=1 \
    "${build}/corpus/${target}" "fuzz/corpus/${target}" >"${build}/fuzz-logs/${target}.log" 2>&1
}

# Reports how a finished target ended; its pid is the key of `running`.
declare -A running=()
failed=()
collect() {
  local pid status=0
  wait -n -p pid "${!running[@]}" || status=$?
  local target="${running[$pid]}"
  unset "running[$pid]"
  if [ "$status" -eq 0 ]; then
    echo "fuzzed ${target}: $(awk '/^stat::number_of_executed_units:/ { runs = $2 }
      /^stat::new_units_added:/ { added = $2 } END { print runs " runs, " added " new inputs" }' \
      "${build}/fuzz-logs/${target}.log")"
  else
    echo "fuzzing ${target} failed (exit ${status}):"
    tail -n 80 "${build}/fuzz-logs/${target}.log"
    failed+=("$target")
  fi
}

for target in "${targets[@]}"; do
  while [ "${#running[@]}" -ge "$jobs" ]; do collect; done
  echo "fuzzing ${target} for ${seconds} s"
  fuzz "$target" &
  running[$!]="$target"
done
while [ "${#running[@]}" -gt 0 ]; do collect; done

if [ "${#failed[@]}" -gt 0 ]; then
  echo "fuzzing found a failure in: ${failed[*]} (inputs in ${build}/artifacts/)" >&2
  exit 1
fi
