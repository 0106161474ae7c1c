#!/usr/bin/env bash
# The house rules CI checks besides the build and the tests:
#   1. format: every C++ file matches .clang-format (clang-format in check mode);
#   2. layers: no include points up (engine/ never includes game/, content/ or apps/; game/ never content/
#      or apps/; content/ never apps/; the engine's tests in tests/engine never the game's or its test
#      helpers), a relative include counting where it lands, and the check itself catches planted
#      wrong-way includes, a relative one among them;
#   3. headers: each changed header compiles on its own (every header with --all);
#   4. clang-tidy (.clang-tidy) on every source a change can reach: the changed sources and the sources
#      that include a changed header (from the dependency files of build/, or the compiler's when there is
#      no build), or on the whole tree with --all or when .clang-tidy changes. It reads a Debug
#      configuration (asserts on) in build/check; nothing is compiled. The web-only sources are read with
#      emscripten's headers where it is installed (--web: only those).
# Usage: scripts/check.sh [--all] [--web] [--base REV]     CHECK_JOBS=N limits the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."

all=0
web_only=0
base=""
while [ $# -gt 0 ]; do
  case "$1" in
    --all) all=1 ;;
    --web) web_only=1 ;;
    --base) base="$2"; shift ;;
    *) echo "check: unknown argument $1" >&2; exit 2 ;;
  esac
  shift
done

failed=0
jobs=${CHECK_JOBS:-$(nproc 2>/dev/null || echo 2)}
export CHECK_JOBS=$jobs
sources() { git ls-files -- 'engine/*' 'game/*' 'content/*' 'apps/*' 'tests/*' 'bench/*' | grep -E '\.(cpp|h|inl)$'; }
# The sources only the web build compiles (emscripten's headers); the native compile database lacks them.
web_sources() { git ls-files -- 'engine/backends/web/*.cpp' 'apps/inkduel-web/*.cpp'; }

# The C++ files this branch changes against main (or REV), and the untracked ones.
changed_files() {
  if [ -z "$base" ]; then
    # Against main where the clone has it, else the last commit's changes.
    base=$(git merge-base HEAD main 2>/dev/null || git merge-base HEAD origin/main 2>/dev/null ||
           git rev-parse -q --verify HEAD~1 2>/dev/null || echo HEAD)
  fi
  { git diff --name-only --diff-filter=d "$base" -- "$@"
    git ls-files --others --exclude-standard -- "$@"; } | sort -u
}

# emscripten's headers, where it is installed (scripts/setup-web.sh).
web_sysroot() {
  local sysroot
  command -v em-config >/dev/null || return 1
  sysroot="$(em-config CACHE 2>/dev/null)/sysroot"
  [ -d "$sysroot/include" ] && echo "$sysroot"
}

# The clang-tidy run over the web-only sources FILES, with emscripten's own headers.
tidy_web() {
  local sysroot headers f link
  sysroot=$(web_sysroot)
  # Only the header-only libraries the web build links, as web/Web.cmake gives them.
  headers=build/check/web-headers
  mkdir -p "$headers"
  for link in /usr/include/nlohmann /usr/include/tweeny /usr/include/stb/stb_truetype.h \
              /usr/include/stb/stb_image_write.h; do
    ln -sfn "$link" "$headers/$(basename "$link")"
  done
  for f in "$@"; do
    clang-tidy --quiet "$f" -- --target=wasm32-unknown-emscripten --sysroot="$sysroot" -nostdinc++ \
      -isystem "$sysroot/include/c++/v1" -isystem "$sysroot/include/compat" -isystem "$sysroot/include" \
      -D__EMSCRIPTEN__ -std=c++20 -fwasm-exceptions -Wno-deprecated-experimental-coroutine -I. \
      -isystem "$headers" || return 1
  done
}

if [ "$web_only" -eq 1 ]; then
  echo "check: clang-tidy on the web-only sources"
  if ! web_sysroot >/dev/null; then
    echo "check: emscripten is not installed (scripts/setup-web.sh installs it)" >&2
    exit 1
  fi
  log=$(mktemp)
  status=0
  # shellcheck disable=SC2046
  tidy_web $(web_sources) >"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ] || grep -qE ': (warning|error):' "$log"; then
    grep -E ': (warning|error):' -A3 "$log" >&2 || cat "$log" >&2
    rm -f "$log"
    echo "check: FAILED" >&2
    exit 1
  fi
  grep -v 'warnings generated' "$log" || true
  rm -f "$log"
  echo "check: all good"
  exit 0
fi

echo "check: format"
if ! sources | xargs clang-format --dry-run --Werror 2>/tmp/inkduel-format.$$; then
  grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error):' /tmp/inkduel-format.$$ | cut -d: -f1 | sort -u |
    sed 's/^/check: not formatted: /' >&2
  echo "check: format: run clang-format -i on the files above" >&2
  failed=1
fi
rm -f /tmp/inkduel-format.$$

# Prints "file:line: target" for every include in the folders $1 whose target lies under the folders $2.
# A quoted include with a `.` or `..` part is taken from the including file's folder, where the compiler
# looks first ("../../game/x.h" in engine/render lands in game/).
wrong_way() {
  local from="$1" to="$2" root="${3:-.}"
  (cd "$root" && grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^>"]+[>"]' $from \
     --include='*.h' --include='*.cpp' --include='*.inl' 2>/dev/null) |
    awk -F: '{
      file = $1; line = $2; text = substr($0, length(file) + length(line) + 3)
      match(text, /[<"][^>"]+[>"]/); target = substr(text, RSTART + 1, RLENGTH - 2)
      if (substr(text, RSTART, 1) == "\"" && target ~ /(^|\/)\.\.?\//) {
        n = split(file, dir, "/"); depth = 0
        for (i = 1; i < n; i++) path[++depth] = dir[i]
        m = split(target, part, "/")
        for (i = 1; i <= m; i++) {
          if (part[i] == "..") { if (depth > 0) depth--; else path[++depth] = ".." }
          else if (part[i] != "." && part[i] != "") path[++depth] = part[i]
        }
        target = ""
        for (i = 1; i <= depth; i++) target = target (i > 1 ? "/" : "") path[i]
      }
      print file ":" line ": " target
    }' | grep -E ": ($to)/" || true
}
layer_faults() {
  local root="${1:-.}"
  wrong_way engine 'game|content|apps' "$root"
  wrong_way game 'content|apps' "$root"
  # Inside the game (game/CMakeLists.txt): core, then data, then services and objects, then combat, then
  # drawing, then the hub, then the screens.
  wrong_way game/core 'game/(data|services|objects|drawing|combat|hub|ui)' "$root"
  wrong_way game/data 'game/(services|objects|drawing|combat|hub|ui)' "$root"
  wrong_way 'game/services game/objects' 'game/(drawing|combat|hub|ui)' "$root"
  wrong_way game/services 'game/objects' "$root"
  wrong_way game/objects 'game/services' "$root"
  wrong_way game/combat 'game/(services|drawing|hub|ui)' "$root"
  wrong_way game/drawing 'game/(services|hub|ui)' "$root"
  wrong_way game/hub 'game/ui' "$root"
  wrong_way content 'apps' "$root"
  # The engine's tests may use the engine-only helpers (where the tree is, frames and pointer input),
  # nothing else of tests/support.
  wrong_way tests/engine 'game|content|apps|tests/(support|game|scenarios)' "$root" |
    grep -vE ': tests/support/(TestPaths|FrameInput)\.h$' || true
}

echo "check: layers"
faults=$(layer_faults)
if [ -n "$faults" ]; then
  echo "$faults" | sed 's/^/check: include points up: /' >&2
  failed=1
fi
# The check must see a wrong-way include when there is one, written from the top or relative.
probe=$(mktemp -d)
mkdir -p "$probe/engine/core" "$probe/engine/render" "$probe/tests/engine/core" "$probe/game/data" \
  "$probe/game/combat" "$probe/game/drawing" "$probe/game/hub"
printf '#include "game/hub/GameManager.h"\n' > "$probe/engine/core/Probe.cpp"
printf '#include "../../game/core/GameManagerStatics.h"\n' > "$probe/engine/render/Camera.cpp"
printf '#include "tests/support/FreshLaunch.h"\n' > "$probe/tests/engine/core/ProbeTest.cpp"
printf '#include "../hub/GameManager.h"\n' > "$probe/game/data/DataManager.cpp"
printf '#include "game/hub/GameManager.h"\n' > "$probe/game/combat/Player.cpp"
printf '#include "../ui/PopupInGame.h"\n' > "$probe/game/drawing/TouchPad.cpp"
printf '#include "../ui/PopupMain.h"\n' > "$probe/game/hub/GameManagerScreens.cpp"
printf '#include "game/ui/PopupManager.h"\n' > "$probe/game/hub/GameManager.h"
planted=$(layer_faults "$probe")
for file in engine/core/Probe.cpp engine/render/Camera.cpp tests/engine/core/ProbeTest.cpp game/data/DataManager.cpp \
  game/combat/Player.cpp game/drawing/TouchPad.cpp game/hub/GameManagerScreens.cpp game/hub/GameManager.h; do
  if ! grep -q "^$file:" <<<"$planted"; then
    echo "check: layers: a planted include in $file was not caught" >&2
    failed=1
  fi
done
rm -rf "$probe"

if ! command -v clang-tidy >/dev/null || ! command -v python3 >/dev/null; then
  echo "check: clang-tidy or python3 is missing (scripts/setup.sh installs them)" >&2
  exit 1
fi
cmake -S . -B build/check -DCMAKE_BUILD_TYPE=Debug -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
native() { grep -qF "\"file\": \"$PWD/$1\"" build/check/compile_commands.json; }

lib=('engine/*' 'game/*' 'content/*' 'apps/*')
if [ "$all" -eq 1 ]; then
  headers=$(git ls-files -- "${lib[@]}" | grep -E '\.h$' || true)
  files=$(git ls-files -- "${lib[@]}" | grep -E '\.cpp$' || true)
else
  changed=$(changed_files "${lib[@]}" .clang-tidy | grep -E '\.(cpp|h|inl)$|^\.clang-tidy$' || true)
  headers=$(grep -E '\.h$' <<<"$changed" || true)
  if grep -qx '.clang-tidy' <<<"$changed"; then
    echo "check: .clang-tidy changed: clang-tidy reads the whole tree"
    files=$(git ls-files -- "${lib[@]}" | grep -E '\.cpp$' || true)
  elif [ -n "$changed" ]; then
    # shellcheck disable=SC2086
    files=$( { grep -E '\.cpp$' <<<"$changed" || true
               python3 scripts/check-deps.py build build/check $changed; } |
             grep -E '^(engine|game|content|apps)/' | sort -u || true)
    # No build records what the web-only sources include: a changed header reads all four again.
    if [ -n "$headers" ]; then files="$files $(web_sources)"; fi
  else
    files=""
  fi
fi

echo "check: headers"
headers=$(for h in $headers; do [ -f "$h" ] && echo "$h"; done)
if [ -n "$headers" ]; then
  # shellcheck disable=SC2086
  python3 scripts/check-headers.py build/check $headers || failed=1
else
  echo "check: headers: no changed headers"
fi

echo "check: clang-tidy"
kept=""
web=""
for f in $files; do
  [ -f "$f" ] || continue
  if native "$f"; then kept="$kept $f"; else web="$web $f"; fi
done
files=$kept
log=$(mktemp)
if [ -n "${files// /}" ]; then
  status=0
  # shellcheck disable=SC2086
  printf '%s\n' $files | xargs -P "$jobs" -n 4 clang-tidy -p build/check --quiet >"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ] || grep -qE ': (warning|error):' "$log"; then
    grep -E ': (warning|error):' -A3 "$log" >&2 || cat "$log" >&2
    failed=1
  fi
  echo "check: clang-tidy read $(printf '%s\n' $files | wc -l) file(s)"
else
  echo "check: clang-tidy: no changed C++ files"
fi
if [ "$all" -eq 1 ]; then
  # shellcheck disable=SC2046
  set -- $(web_sources)
else
  # shellcheck disable=SC2086
  set -- $web
fi
if [ $# -gt 0 ] && ! web_sysroot >/dev/null; then
  echo "check: clang-tidy: emscripten is not installed here; the web stage reads the web-only sources"
elif [ $# -gt 0 ]; then
  status=0
  tidy_web "$@" >"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ] || grep -qE ': (warning|error):' "$log"; then
    grep -E ': (warning|error):' -A3 "$log" >&2 || cat "$log" >&2
    failed=1
  fi
  grep -v 'warnings generated' "$log" || true
  echo "check: clang-tidy read $# web-only file(s)"
fi
rm -f "$log"

if [ "$failed" -ne 0 ]; then
  echo "check: FAILED" >&2
  exit 1
fi
echo "check: all good"
