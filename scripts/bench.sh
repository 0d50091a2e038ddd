#!/usr/bin/env bash
# Measures the shell against the floor (a bare GTK window with a WebKitWebView, web content in
# WebKit's sandbox, bench/floor) side by side: builds both optimised with the bench preset (store
# address http://127.0.0.1:47630/, the benchmark page), then runs them interleaved for ROUNDS rounds
# (default 11) under Xvfb, each with the start-up probe preloaded (bench/probe), and prints, for
# each figure, the shell's median, the floor's median, their ratio and, where the figure has a
# target, whether it was met. Also runs on a fresh Debian 12 machine (setup-deps.sh installs what
# is missing). A missed target is reported, not a failure: the command fails only when it cannot
# build or run.
set -euo pipefail
cd "$(dirname "$0")/.."

readonly port=47630
readonly rounds="${ROUNDS:-11}"
readonly build_dir=build-bench

scripts/setup-deps.sh
cmake --preset bench -G Ninja >/dev/null
cmake --build --preset bench -j2 --target corvane-ecommerce corvane-bench-floor corvane-bench-probe corvane-bench

xvfb-run -a -s "-screen 0 1600x1200x24" dbus-run-session -- \
  "$build_dir/corvane-bench" --shell "$build_dir/corvane-ecommerce" --floor "$build_dir/corvane-bench-floor" \
  --probe "$build_dir/libcorvane-bench-probe.so" \
  --page bench/page --port "$port" --rounds "$rounds"
