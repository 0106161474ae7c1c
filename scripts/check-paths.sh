#!/usr/bin/env bash
# The warnings-as-errors build must not depend on where the build folder is: GCC 12 misjudged a string
# concatenation of the build folder's name (-Werror=restrict) when that path was 23 characters long. The
# tests and benchmarks now take their folders from one source (tests/support/TestPaths.cpp). This
# configures two build folders, one with a 23-character path and one with a 40-character path, and
# compiles in each every source whose compile command names the build folder (nothing else can change
# with it), straight from the compile database, so nothing else is built.
# Usage: scripts/check-paths.sh      (run by ./test.sh as its paths stage)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${CHECK_JOBS:-$(nproc 2>/dev/null || echo 2)}
failed=0
for length in 23 40; do
  parent=$(mktemp -d /tmp/idpXXXXXX)
  name=$(printf 'b%.0s' $(seq $((length - ${#parent} - 1))))
  dir="$parent/$name"
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DINKDUEL_WARNINGS_AS_ERRORS=ON >/dev/null
  if ! python3 - "$dir" "$jobs" <<'PY'
import concurrent.futures, json, os, shlex, subprocess, sys
folder, jobs = sys.argv[1], int(sys.argv[2])
entries = [e for e in json.load(open(os.path.join(folder, "compile_commands.json")))
           if f'="{folder}' in e["command"].replace('\\"', '"')]
print(f"paths: build folder of {len(folder)} characters: {len(entries)} source(s) name it")
def compile(e):
    args = shlex.split(e["command"])
    out = os.path.join(e["directory"], args[args.index("-o") + 1])
    os.makedirs(os.path.dirname(out), exist_ok=True)
    return e["file"], subprocess.run(args, cwd=e["directory"], capture_output=True, text=True)
failed = False
with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
    for source, done in pool.map(compile, entries):
        if done.returncode != 0:
            failed = True
            print(f"paths: {source} does not build here:", file=sys.stderr)
            print("\n".join(done.stderr.splitlines()[:12]), file=sys.stderr)
sys.exit(1 if failed else 0)
PY
  then
    echo "paths: the build in a folder of ${#dir} characters fails" >&2
    failed=1
  fi
  rm -rf "$parent"
done
[ "$failed" -eq 0 ] && echo "paths: the build does not depend on the build folder's path"
exit "$failed"
