#!/usr/bin/env python3
"""Starts weston's headless back-end and returns once it accepts clients.

    start_weston.py <socket name> [weston options...]

Weston announces readiness through the service manager's notify protocol (its systemd-notify
module): this script listens on a datagram socket of its own, hands it to weston as NOTIFY_SOCKET
and waits for "READY=1", an event rather than a timer. It prints weston's process id and leaves
it running; a weston that exits or stays silent for 30 s fails the start, with weston's output.
"""
import os
import shutil
import socket
import subprocess
import sys
import tempfile


def main() -> int:
    name, options = sys.argv[1], sys.argv[2:]
    runtime_dir = os.environ["XDG_RUNTIME_DIR"]
    work_dir = tempfile.mkdtemp(dir=runtime_dir)
    notify_path = os.path.join(work_dir, "notify")
    log_path = os.path.join(work_dir, "weston.log")
    with socket.socket(socket.AF_UNIX, socket.SOCK_DGRAM) as notify, open(log_path, "wb") as log:
        notify.bind(notify_path)
        weston = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", f"--socket={name}", "--idle-time=0",
             "--modules=systemd-notify.so", *options],
            env={**os.environ, "NOTIFY_SOCKET": notify_path},
            stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        # Waits for the announcement; a weston that ends meanwhile fails the start at once.
        notify.settimeout(0.5)
        waited = 0.0
        ready = False
        while not ready and weston.poll() is None and waited < 30:
            try:
                ready = b"READY=1" in notify.recv(4096).split(b"\n")
            except socket.timeout:
                waited += 0.5
    if not ready:
        if weston.poll() is None:
            weston.kill()
        with open(log_path, errors="replace") as output:
            print("start_weston: weston did not become ready:\n" + output.read(), file=sys.stderr)
        shutil.rmtree(work_dir, ignore_errors=True)
        return 1
    shutil.rmtree(work_dir, ignore_errors=True)
    print(weston.pid)
    return 0


if __name__ == "__main__":
    sys.exit(main())
