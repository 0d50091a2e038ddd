#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the shell against the loopback test store
# and runs every test (unit and GUI) under Xvfb with a session bus, twice: in the ci build and in
# the asan build (AddressSanitizer and UndefinedBehaviorSanitizer). Fails on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-deps.sh
cmake --preset ci -G Ninja
cmake --build --preset ci
export WEBKIT_DISABLE_DMABUF_RENDERER=1
xvfb-run -a -s "-screen 0 1600x1200x24" dbus-run-session -- ctest --preset ci
# The parsers of page input under libFuzzer, for a bounded time (scripts/fuzz.sh runs longer).
scripts/fuzz.sh

cmake --preset asan -G Ninja
cmake --build --preset asan
xvfb-run -a -s "-screen 0 1600x1200x24" dbus-run-session -- ctest --preset asan
