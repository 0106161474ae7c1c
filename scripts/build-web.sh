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
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DINKDUEL_WEB_TESTS=$tests >/dev/null
cmake --build build-web -j"$jobs"
