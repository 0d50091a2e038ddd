#!/usr/bin/env bash
# Runs a program on a machine without bubblewrap, as far as the program can tell: in a mount
# namespace of its own, /dev/null is mounted over /usr/bin/bwrap, which can then not be run.
#
#   without_bwrap.sh <program> [args...]
set -euo pipefail
exec unshare --mount -- bash -c 'mount --bind /dev/null /usr/bin/bwrap && exec "$@"' bash "$@"
