#!/usr/bin/env bash
# Configures and builds the web tree in build-web/ with Debian's emscripten; the page's files end up in
# build-web/site/. Pass --no-tests to leave out the test programs for node.
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian's emscripten needs these two to find its python and its node modules.
export EMSDK_PYTHON=${EMSDK_PYTHON:-/usr/bin/python3}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
tests=ON
[ "${1:-}" = "--no-tests" ] && tests=OFF
jobs=$(nproc 2>/dev/null || echo 2)
# The app icons are painted by a native tool of the game's own, so the native tree builds that first.
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs" --target inkduel-icon
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DINKDUEL_WEB_TESTS=$tests \
  -DINKDUEL_ICON_TOOL="$PWD/build/apps/inkduel-icon/inkduel-icon" >/dev/null
cmake --build build-web -j"$jobs"
