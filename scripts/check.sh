#!/usr/bin/env bash
# The house rules CI checks besides the build and the tests:
#   1. format: every C++ file matches .clang-format (clang-format in check mode);
#   2. layers: no include points up (engine/ never includes game/, content/ or apps/; game/ never content/
#      or apps/; content/ never apps/; the engine's tests in tests/engine never the game's or its test
#      helpers), and the check itself catches a planted wrong-way include;
#   3. clang-tidy (.clang-tidy) on the C++ files this branch changes against main, or on the whole tree
#      with --all. It reads a Debug configuration (asserts on) in build/check; nothing is compiled.
# Usage: scripts/check.sh [--all] [--base REV]
set -euo pipefail
cd "$(dirname "$0")/.."

all=0
base=""
while [ $# -gt 0 ]; do
  case "$1" in
    --all) all=1 ;;
    --base) base="$2"; shift ;;
    *) echo "check: unknown argument $1" >&2; exit 2 ;;
  esac
  shift
done

failed=0
sources() { git ls-files -- 'engine/*' 'game/*' 'content/*' 'apps/*' 'tests/*' 'bench/*' | grep -E '\.(cpp|h|inl)$'; }

echo "check: format"
if ! sources | xargs clang-format --dry-run --Werror 2>/tmp/inkduel-format.$$; then
  grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error):' /tmp/inkduel-format.$$ | cut -d: -f1 | sort -u |
    sed 's/^/check: not formatted: /' >&2
  echo "check: format: run clang-format -i on the files above" >&2
  failed=1
fi
rm -f /tmp/inkduel-format.$$

# Prints "file:line: include" for every include in the folders $1 of a header under the folders $2.
wrong_way() {
  local from="$1" to="$2" root="${3:-.}"
  (cd "$root" && grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($to)/" $from --include='*.h' \
     --include='*.cpp' --include='*.inl' 2>/dev/null) || true
}
layer_faults() {
  local root="${1:-.}"
  wrong_way engine 'game|content|apps' "$root"
  wrong_way game 'content|apps' "$root"
  wrong_way content 'apps' "$root"
  wrong_way tests/engine 'game|content|apps|tests/(support|game|scenarios)' "$root"
}

echo "check: layers"
faults=$(layer_faults)
if [ -n "$faults" ]; then
  echo "$faults" | sed 's/^/check: include points up: /' >&2
  failed=1
fi
# The check must see a wrong-way include when there is one.
probe=$(mktemp -d)
mkdir -p "$probe/engine/core"
printf '#include "game/core/GameManager.h"\n' > "$probe/engine/core/Probe.cpp"
mkdir -p "$probe/tests/engine/core"
printf '#include "tests/support/FreshLaunch.h"\n' > "$probe/tests/engine/core/ProbeTest.cpp"
planted=$(layer_faults "$probe")
for file in engine/core/Probe.cpp tests/engine/core/ProbeTest.cpp; do
  if ! grep -q "^$file:" <<<"$planted"; then
    echo "check: layers: a planted include in $file was not caught" >&2
    failed=1
  fi
done
rm -rf "$probe"

echo "check: clang-tidy"
if ! command -v clang-tidy >/dev/null; then
  echo "check: clang-tidy is missing (scripts/setup.sh installs it)" >&2
  exit 1
fi
cmake -S . -B build/check -DCMAKE_BUILD_TYPE=Debug -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
if [ "$all" -eq 1 ]; then
  files=$(git ls-files -- 'engine/*.cpp' 'game/*.cpp' 'content/*.cpp' 'apps/*.cpp')
else
  if [ -z "$base" ]; then
    # Against main where the clone has it, else the last commit's changes.
    base=$(git merge-base HEAD main 2>/dev/null || git merge-base HEAD origin/main 2>/dev/null ||
           git rev-parse -q --verify HEAD~1 2>/dev/null || echo HEAD)
  fi
  # Changed sources, and the sources beside changed headers.
  changed=$( { git diff --name-only --diff-filter=d "$base" -- 'engine/*' 'game/*' 'content/*' 'apps/*';
               git ls-files --others --exclude-standard -- 'engine/*' 'game/*' 'content/*' 'apps/*'; } |
             { grep -E '\.(cpp|h)$' || true; } | sed -E 's/\.h$/.cpp/' | sort -u)
  files=""
  for f in $changed; do [ -f "$f" ] && files="$files $f"; done
fi
# The web-only sources (emscripten headers) have no native compile command; the web build compiles them.
kept=""
for f in $files; do
  if grep -qF "\"file\": \"$PWD/$f\"" build/check/compile_commands.json; then kept="$kept $f"
  else echo "check: clang-tidy: $f is built for the web only; skipped"; fi
done
files=$kept
if [ -n "${files// /}" ]; then
  jobs=$(nproc 2>/dev/null || echo 2)
  log=$(mktemp)
  status=0
  # shellcheck disable=SC2086
  printf '%s\n' $files | xargs -P "$jobs" -n 4 clang-tidy -p build/check --quiet >"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ] || grep -qE ': (warning|error):' "$log"; then
    grep -E ': (warning|error):' -A3 "$log" >&2 || cat "$log" >&2
    failed=1
  fi
  rm -f "$log"
  echo "check: clang-tidy read $(printf '%s\n' $files | wc -l) file(s)"
else
  echo "check: clang-tidy: no changed C++ files"
fi

if [ "$failed" -ne 0 ]; then
  echo "check: FAILED" >&2
  exit 1
fi
echo "check: all good"
