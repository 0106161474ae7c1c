#!/usr/bin/env bash
# The web stage of the tests: builds the web tree, runs the engine and data tests under node and the
# browser tests in headless Chromium (the parity test also needs the native build in build/).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-web.sh
(cd build-web && ctest --output-on-failure)
(cd web && node --test --test-concurrency=1 tests/)
