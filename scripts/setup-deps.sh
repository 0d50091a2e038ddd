#!/usr/bin/env bash
# Installs the Debian 12 packages needed to build, run and test the shell.
# Works as root, or as a normal user with sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtk-3-dev libwebkit2gtk-4.1-dev libsoup-3.0-dev libglib2.0-dev
  libbrotli-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libx11-dev libxtst-dev libgdk-pixbuf-2.0-dev
  xvfb xauth weston dbus dbus-x11 webkit2gtk-driver xdotool
  dpkg-dev desktop-file-utils appstream lintian
  clang libclang-rt-14-dev clang-format
  iproute2 util-linux openssl ca-certificates libgnutls28-dev ccache mold
  python3 node-typescript
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
"${sudo[@]}" apt-get update -qq
# Recommended packages too (Mesa drivers, fonts, the desktop portal): the machines the shell and
# its tests are exercised on have them, and WebKit renders under Xvfb through Mesa.
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
