#!/usr/bin/env python3
"""Fails when a source of the shell includes a header of a layer above its own.

The layers, lowest first: context/, host/, bridge/core/ (pure), the rest of bridge/, app/. Each may
include the ones below it and never one above. Inside host/ the headers stack too, in this order:
compat.hpp, loop/, desktop/, web/, window/, menu/, policies/, then the shell manager at the top; a host
header includes only from its own level and below (a host .cpp file may reach across host/), and a
new folder of host/ fails the check until it has its place in that order.

    scripts/check-layers.py            # the tree this script is in
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
LAYERS = ["context/", "host/", "bridge/core/", "bridge/", "app/"]
HOST_LEVELS = ["host/compat.hpp", "host/loop/", "host/desktop/", "host/web/", "host/window/", "host/menu/", "host/policies/", "host/"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def level(path, levels):
    """The index of the first entry of `levels` that `path` starts with, or None."""
    return next((i for i, prefix in enumerate(levels) if path.startswith(prefix)), None)


def faults(relative, text):
    if relative.startswith("host/") and relative.count("/") > 1 and level(relative, HOST_LEVELS[:-1]) is None:
        yield f"{relative}: host/{relative.split('/')[1]}/ has no place in the order of host's folders"
    own_layer = level(relative, LAYERS)
    own_host = level(relative, HOST_LEVELS) if relative.endswith(".hpp") else None
    for number, line in enumerate(text.splitlines(), 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        included = match.group(1)
        layer = level(included, LAYERS)
        if layer is not None and layer > own_layer:
            yield f"{relative}:{number}: includes {included}, of {LAYERS[layer]}, above {LAYERS[own_layer]}"
        host = level(included, HOST_LEVELS)
        if own_host is not None and host is not None and host > own_host:
            yield (f"{relative}:{number}: a header of {HOST_LEVELS[own_host]} includes {included}, "
                   f"of {HOST_LEVELS[host]}, above it")


def main():
    found = []
    for layer in ("context", "host", "bridge", "app"):
        for path in sorted((ROOT / layer).rglob("*")):
            if path.suffix in (".cpp", ".hpp"):
                relative = path.relative_to(ROOT).as_posix()
                found.extend(faults(relative, path.read_text(encoding="utf-8")))
    for fault in found:
        print(fault, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
