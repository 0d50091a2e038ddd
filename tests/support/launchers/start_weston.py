#!/usr/bin/env python3
"""Starts weston's headless back-end and returns once it accepts clients.

    start_weston.py <socket name> [weston options...]

Weston announces readiness through the service manager's notify protocol (its systemd-notify
module): this script listens on a datagram socket of its own, hands it to weston as NOTIFY_SOCKET
and waits for "READY=1", an event rather than a timer. It prints weston's process id and leaves
it running; a weston that exits or stays silent for 30 s fails the start.
"""
import os
import socket
import subprocess
import sys
import tempfile


def main() -> int:
    name, options = sys.argv[1], sys.argv[2:]
    runtime_dir = os.environ["XDG_RUNTIME_DIR"]
    notify_path = os.path.join(tempfile.mkdtemp(dir=runtime_dir), "notify")
    with socket.socket(socket.AF_UNIX, socket.SOCK_DGRAM) as notify:
        notify.bind(notify_path)
        notify.settimeout(30)
        weston = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", f"--socket={name}", "--idle-time=0",
             "--modules=systemd-notify.so", *options],
            env={**os.environ, "NOTIFY_SOCKET": notify_path},
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            while b"READY=1" not in notify.recv(4096).split(b"\n"):
                pass
        except socket.timeout:
            weston.kill()
            print("start_weston: weston did not become ready", file=sys.stderr)
            return 1
    os.unlink(notify_path)
    os.rmdir(os.path.dirname(notify_path))
    print(weston.pid)
    return 0


if __name__ == "__main__":
    sys.exit(main())
