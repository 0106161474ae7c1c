#!/usr/bin/env bash
# The warnings-as-errors build must not depend on where the build folder is: GCC 12 misjudged a string
# concatenation of the build folder's name (-Werror=restrict) when that path was 23 characters long. The
# tests now take their folders from one source (tests/support/TestPaths.cpp). This configures two build
# folders, one with a 23-character path and one with a 40-character path, and compiles in each every
# source whose compile command names the build folder (nothing else can change with it).
# Usage: scripts/check-paths.sh      (run by ./test.sh as its paths stage)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${CHECK_JOBS:-$(nproc 2>/dev/null || echo 2)}
failed=0
for length in 23 40; do
  parent=$(mktemp -d /tmp/idpXXXXXX)
  name=$(printf 'b%.0s' $(seq $((length - ${#parent} - 1))))
  dir="$parent/$name"
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DINKDUEL_WARNINGS_AS_ERRORS=ON >/dev/null
  mapfile -t objects < <(python3 - "$dir" <<'PY'
import json, sys
d = sys.argv[1]
for e in json.load(open(f"{d}/compile_commands.json")):
    if f'="{d}' in e["command"].replace('\\"', '"'):
        print(e["output"])
PY
)
  echo "paths: build folder of ${#dir} characters: ${#objects[@]} source(s) name it"
  if ! ninja -C "$dir" -j"$jobs" "${objects[@]}" >"$parent/build.log" 2>&1; then
    grep -E 'error|FAILED' "$parent/build.log" | head -20 >&2
    echo "paths: the build in a folder of ${#dir} characters fails" >&2
    failed=1
  fi
  rm -rf "$parent"
done
[ "$failed" -eq 0 ] && echo "paths: the build does not depend on the build folder's path"
exit "$failed"
