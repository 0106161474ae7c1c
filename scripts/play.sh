#!/usr/bin/env bash
# Starts the built game: in a window when a display is present, headless otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/apps/inkduel/inkduel
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && "$bin" --has-window 2>/dev/null; then
  exec "$bin" "$@"
fi
mkdir -p build/run
echo "run: no desktop window here; running headless for 60 frames"
"$bin" --headless --frames 60 --data-dir build/run/data --dump-state build/run/state.json \
  --screenshot build/run/screenshot.png "$@"
cat build/run/state.json
echo
echo "run: screenshot of the last frame: build/run/screenshot.png"
