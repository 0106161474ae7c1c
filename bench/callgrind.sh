#!/usr/bin/env bash
# Counts instructions with callgrind for the stretches of bench/compare/frame_counts: instruction
# counts repeat on a machine too busy for wall-clock figures. Run by hand after a Release build:
#   bench/callgrind.sh [BUILD_DIR] [FRAMES] [RELOADS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
frames=${2:-60}
reloads=${3:-5}
exe="$build/bench/compare/frame_counts"
[ -x "$exe" ] || { echo "callgrind: build $exe first (cmake --build $build --target frame_counts)" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "callgrind: valgrind is missing (scripts/setup.sh installs it)" >&2; exit 2; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Prints "<prefix><name> instructions" for each client-request dump of the given files.
totals() {
  local prefix=$1 f name total
  shift
  for f in "$@"; do
    [ -e "$f" ] || continue
    name=$(sed -n 's/^desc: Trigger: Client Request: //p' "$f")
    total=$(sed -n 's/^totals: //p' "$f" | awk '{print $1}')
    if [ -n "$name" ]; then echo "$prefix$name $total"; fi
  done
}

# Threads are counted apart and only the main thread's dumps (ending in -01) are read: the music made
# on a thread of its own at start-up is not on the way to the home screen.
counts() {
  totals "" "$out/$1".*-01
}

run() {
  local tag=$1
  shift
  valgrind --tool=callgrind --separate-threads=yes --callgrind-out-file="$out/$tag.%p" "$exe" "$@" >/dev/null 2>&1
  counts "$tag"
}

{
  run startup startup
  run battle battle "$frames"
  run reload reload "$reloads"
} >"$out/all"

get() { awk -v n="$1" '$1 == n {print $2}' "$out/all"; }
row() { printf '%-44s %14s\n' "$1" "$2"; }
per() { awk -v t="$1" -v n="$2" 'BEGIN {printf "%.0f", t / n}'; }

first=$(get first-picture)
home=$(( first + $(get home) ))
echo "instructions (callgrind), $frames frames a battle figure, $reloads reloads"
row "start-up to the first picture" "$first"
row "start-up to the home screen" "$home"
row "battle frame, no reader (nothing built)" "$(per "$(get battle-no-reader)" "$frames")"
row "battle frame, built and not read" "$(per "$(get battle-built-not-read)" "$frames")"
row "battle frame, rendered and read back" "$(per "$(get battle-rendered)" "$frames")"
ink10=$(per "$(get ink-10)" "$frames")
ink5000=$(per "$(get ink-5000)" "$frames")
row "battle frame with 10 ink segments" "$ink10"
row "battle frame with 5,000 ink segments" "$ink5000"
row "  ratio 5,000 / 10" "$(awk -v a="$ink5000" -v b="$ink10" 'BEGIN {printf "%.3f", a / b}')"
row "stage reload" "$(per "$(get stage-reload)" "$reloads")"
