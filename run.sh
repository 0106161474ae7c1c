#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the game. With --web: builds the web files and
# serves them on 127.0.0.1, printing the address to open.
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = "--web" ]; then
  scripts/setup.sh
  scripts/setup-web.sh
  scripts/build-web.sh --no-tests
  exec scripts/serve-web.sh
fi
scripts/setup.sh
scripts/build.sh
exec scripts/play.sh "$@"
