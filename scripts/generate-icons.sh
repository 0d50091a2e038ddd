#!/usr/bin/env bash
# Renders packaging/icons/icon.svg into the packaging icons and the compiled window-icon pixels.
# Run by hand after changing the artwork and commit the results; the build never runs it.
# Needs rsvg-convert (Debian package librsvg2-bin) and python3 (standard library only).
set -euo pipefail
cd "$(dirname "$0")/.."

source_svg=packaging/icons/icon.svg
work_dir=$(mktemp -d)
trap 'rm -rf "$work_dir"' EXIT

# The artwork sits on a 32-pixel grid, so every size here is an exact multiple of it.
for size in 32 64 128 256 512 1024; do
    rsvg-convert --width "$size" --height "$size" --format png "$source_svg" --output "$work_dir/$size.png"
done

python3 scripts/generate-icons.py "$work_dir" packaging/icons context/assets/default_icon_pixels.inc
