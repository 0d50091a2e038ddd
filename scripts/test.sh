#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the shell against the loopback test store
# and runs every test (unit and GUI) under Xvfb with a session bus, then the same suite built with
# AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzz targets for a bounded time. Fails
# on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-deps.sh
cmake --preset ci -G Ninja
cmake --build --preset ci
export WEBKIT_DISABLE_DMABUF_RENDERER=1

# A preset's whole suite: the unit tests two at a time, then the display and whole-program tests
# one at a time (they share the display, the session bus and the test store's port).
run_suite() {
  xvfb-run -a -s "-screen 0 1600x1200x24" dbus-run-session -- ctest --preset "$1" -L '^unit$' -j2
  xvfb-run -a -s "-screen 0 1600x1200x24" dbus-run-session -- ctest --preset "$1" -L '^gui$'
}

run_suite ci
# The whole suite again under the sanitizers: a report from the shell or a test fails its test.
cmake --preset asan -G Ninja
cmake --build --preset asan
run_suite asan
# Every libFuzzer target, for a bounded time (scripts/fuzz.sh runs longer).
scripts/fuzz.sh
