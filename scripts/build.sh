#!/usr/bin/env bash
# Configures and builds the Release tree in build/, warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DINKDUEL_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build -j"$jobs"
