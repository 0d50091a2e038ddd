#!/usr/bin/env bash
# Runs one test program in a session of its own, so that display and whole-program tests run side
# by side: a private network namespace with only loopback up (every test serves the test store on
# the compiled port, and nothing else listens there), its own display (Xvfb, or weston with
# CORVANE_DISPLAY_SERVER=wayland), its own session bus, and a certificate authority of its own that
# only the session trusts (for the https store). The program runs in a PID namespace, so whatever
# it leaves running (a shell, WebKit's processes, the display, the bus) ends with it, also when
# ctest kills it at its timeout.
#
#   isolated_session.sh <program> [args...]
#
# ctest puts it in front of the display and whole-program test executables (their
# CROSSCOMPILING_EMULATOR); listing an executable's tests needs no session and runs it directly.
set -euo pipefail

for arg in "$@"; do
  [[ "$arg" == --gtest_list_tests ]] && exec "$@"
done

if [[ "${CORVANE_ISOLATED_SESSION:-}" != 1 || $$ -ne 1 ]]; then
  # Root may create the namespaces directly; anyone else gets them inside a user namespace.
  user_namespace=()
  [[ "$(id -u)" -eq 0 ]] || user_namespace=(--map-root-user)
  # Inside the new PID namespace this script runs again as process 1.
  exec env CORVANE_ISOLATED_SESSION=1 \
    unshare "${user_namespace[@]}" --net --mount --pid --fork --kill-child --mount-proc -- "$0" "$@"
fi
unset CORVANE_ISOLATED_SESSION

ip link set lo up

# The session's own certificate authority (test_authority.sh), trusted inside this mount namespace
# only: a copy of the system bundle with the authority added is bind-mounted over the system bundle,
# the file GnuTLS (and so glib-networking and WebKit) reads; the machine's trust store is untouched.
# The authority's key stays in a private tmpfs that goes with the session; CORVANE_TEST_AUTHORITY
# names it for the tests that issue server certificates.
session_dir="$(mktemp -d "${TMPDIR:-/tmp}/corvane-session.XXXXXX")"
mount -t tmpfs -o mode=0700 corvane-session "$session_dir"
"$(dirname "$0")/test_authority.sh" create "$session_dir"
cat /etc/ssl/certs/ca-certificates.crt "$session_dir/authority.crt" >"$session_dir/trusted.crt"
mount --bind "$session_dir/trusted.crt" /etc/ssl/certs/ca-certificates.crt
export CORVANE_TEST_AUTHORITY="$session_dir"

# X11 (the default): the display listens on its abstract socket, which belongs to this network
# namespace, and on a socket file in a /tmp/.X11-unix of this session's own (WebKit's sandboxed web
# processes have a network namespace of their own and reach the display through that file): every
# session has its own display :0, with nothing left in the /tmp that sessions share. Xvfb writes
# the display number to descriptor 3 once it accepts connections: a wait on that event, not on a
# timer.
# Xvfb also compiles its keymap to /var/lib/xkb/server-<display>.xkm and removes it once loaded;
# every session is display :0, so each gets a /var/lib/xkb of its own as well.
start_xvfb() {
  mkdir -p /tmp/.X11-unix
  mount -t tmpfs -o mode=1777 corvane-x11 /tmp/.X11-unix
  mount -t tmpfs -o mode=0755 corvane-xkb /var/lib/xkb
  local ready_pipe display_number log
  ready_pipe="$(mktemp -u "${TMPDIR:-/tmp}/corvane-display.XXXXXX")"
  log="$(mktemp "${TMPDIR:-/tmp}/corvane-xvfb.XXXXXX")"
  mkfifo "$ready_pipe"
  Xvfb :0 -nolock -nolisten tcp -noreset -screen 0 1600x1200x24 -displayfd 3 \
    3>"$ready_pipe" 2>"$log" &
  display_server=$!
  read -r display_number <"$ready_pipe" || display_number=""
  rm -f "$ready_pipe"
  if [[ -z "$display_number" ]]; then
    echo "isolated_session: Xvfb did not start:" >&2
    cat "$log" >&2
    rm -f "$log"
    exit 1
  fi
  rm -f "$log"
  export DISPLAY=":${display_number}"
  unset WAYLAND_DISPLAY
}

# Wayland (CORVANE_DISPLAY_SERVER=wayland): weston's headless back-end with its desktop shell, on a
# socket in a runtime directory of this session's own (not named wayland-0, the name clients fall
# back to without WAYLAND_DISPLAY, so that a test that removes the variable has no display);
# start_weston.py returns once weston has announced that it accepts clients.
start_weston() {
  runtime_dir="$(mktemp -d "${TMPDIR:-/tmp}/corvane-runtime.XXXXXX")"
  mount -t tmpfs -o mode=0700 corvane-runtime "$runtime_dir"
  export XDG_RUNTIME_DIR="$runtime_dir"
  display_server="$("$(dirname "$0")/start_weston.py" corvane-wayland --width=1600 --height=1200)" || {
    echo "isolated_session: weston did not start" >&2
    exit 1
  }
  export WAYLAND_DISPLAY=corvane-wayland GDK_BACKEND=wayland
  unset DISPLAY
}

runtime_dir=""
case "${CORVANE_DISPLAY_SERVER:-x11}" in
  x11) start_xvfb ;;
  wayland) start_weston ;;
  *) echo "isolated_session: unknown CORVANE_DISPLAY_SERVER '${CORVANE_DISPLAY_SERVER}'" >&2; exit 2 ;;
esac

status=0
dbus-run-session -- "$@" || status=$?
kill "$display_server" 2>/dev/null || true
wait "$display_server" 2>/dev/null || true
# The document portal may have left its file system mounted in the runtime directory.
if [[ -n "$runtime_dir" ]]; then
  umount --recursive --lazy "$runtime_dir" 2>/dev/null || true
  rm -rf "$runtime_dir" || true
fi
umount --lazy "$session_dir" 2>/dev/null || true
rmdir "$session_dir" 2>/dev/null || true
exit "$status"
