#!/usr/bin/env bash
# Builds the Debian package of the production shell (the https store address) on Debian 12:
# installs what is missing, configures the release preset into build-deb with Debian's standard
# build flags (hardening included, from dpkg-buildflags) and runs CPack.
# The result: build-deb/corvane-ecommerce_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/.."

readonly build_dir=build-deb

scripts/setup-deps.sh
# As Debian's own CMake packages get them: CMake reads no CPPFLAGS, so those go into the compile
# flags. They take effect when the build directory is configured for the first time.
cppflags=$(dpkg-buildflags --get CPPFLAGS)
CFLAGS="$(dpkg-buildflags --get CFLAGS) $cppflags"
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $cppflags"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CFLAGS CXXFLAGS LDFLAGS
cmake --preset release -G Ninja -B "$build_dir"
cmake --build "$build_dir" --target package
ls "$build_dir"/*.deb
