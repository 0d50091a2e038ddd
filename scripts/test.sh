#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine and runs the test suite. Fails on any failure.
#
#   scripts/test.sh           everything: the plain build's suite (unit tests, display and
#                             whole-program tests, the package and its checks), the same tests built
#                             with AddressSanitizer and UndefinedBehaviorSanitizer, and every fuzz
#                             target for a bounded time
#   scripts/test.sh --quick   the plain build's suite only, for daily work
#
# Display and whole-program tests run side by side, each in a session of its own (private loopback
# network, display and bus: tests/support/launchers/isolated_session.sh), so no xvfb-run is needed.
set -euo pipefail
cd "$(dirname "$0")/.."

quick=false
case "${1:-}" in
  --quick) quick=true ;;
  "") ;;
  *) echo "usage: $0 [--quick]" >&2; exit 2 ;;
esac

# Each phase's wall time, printed at the end.
timings=()
phase() {
  local name="$1" start=$SECONDS
  shift
  echo "== ${name}"
  "$@"
  timings+=("$(printf '%-24s %4d s' "$name" $((SECONDS - start)))")
}
report() {
  echo "== wall time per phase"
  printf '  %s\n' "${timings[@]}"
}
trap report EXIT

phase "set-up" scripts/setup-deps.sh
export WEBKIT_DISABLE_DMABUF_RENDERER=1

phase "plain build" bash -c 'cmake --preset ci -G Ninja >/dev/null && cmake --build --preset ci'
phase "plain suite" ctest --preset ci
$quick && exit 0

# The same tests under the sanitizers (packaging is checked once, above): a report from the shell
# or a test fails its test. The fuzz targets are built in the same tree.
phase "sanitizer build" bash -c 'cmake --preset asan -G Ninja >/dev/null && cmake --build --preset asan'
phase "sanitizer suite" ctest --preset asan
phase "fuzzing" scripts/fuzz.sh
