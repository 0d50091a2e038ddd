#!/usr/bin/env bash
# Tries the shell on this computer without the real store: installs what is missing, builds the
# shell against the demo storefront in examples/demo-store (build dir build-demo, store address
# http://127.0.0.1:47620/), serves that store on loopback with corvane-devserver, starts the shell
# and stops the server when the shell exits. Arguments are passed to the shell (which ignores them).
# Works as root, or as a normal user (setup-deps.sh uses sudo when packages are missing).
set -euo pipefail
cd "$(dirname "$0")/.."

readonly port=47620
readonly build_dir=build-demo
readonly store_dir=examples/demo-store

scripts/setup-deps.sh
cmake -S . -B "$build_dir" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCORVANE_STORE_URL="http://127.0.0.1:${port}/" \
  -DCORVANE_BUILD_TESTS=OFF -DCORVANE_BUILD_BENCHMARKS=OFF
cmake --build "$build_dir" --target corvane-ecommerce corvane-devserver

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display (DISPLAY and WAYLAND_DISPLAY are unset); start it from a desktop session," \
       "or under xvfb-run to try it headless" >&2
  exit 1
fi

server_log=$(mktemp)
"$build_dir/corvane-devserver" --root "$store_dir" --port "$port" >"$server_log" 2>&1 &
server=$!
stop_server() {
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  rm -f "$server_log"
}
trap stop_server EXIT

# The server prints its "Serving" line only once it listens; it exits at once if the port is taken.
for _ in $(seq 1 100); do
  grep -q '^Serving' "$server_log" && break
  if ! kill -0 "$server" 2>/dev/null; then
    cat "$server_log" >&2
    echo "run.sh: the demo store server did not start (is port $port in use?)" >&2
    exit 1
  fi
  sleep 0.1
done
grep -q '^Serving' "$server_log" || { echo "run.sh: the demo store server did not come up" >&2; exit 1; }
cat "$server_log"

status=0
"$build_dir/corvane-ecommerce" "$@" || status=$?
exit "$status"
