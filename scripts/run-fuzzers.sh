#!/usr/bin/env bash
# Runs every libFuzzer program of a build for a bounded time on its corpus and prints, per parser, the
# inputs run and the edges covered in the parser's own sources. The committed seeds, the kept crash inputs
# and the shipped tables are read-only seeds; what the fuzzer adds goes to <build>/fuzz-corpus/<name>.
# A crash leaves its input in <build>/fuzz-crashes/ and fails the run: copy it to
# tests/fuzz/regressions/<name>/ once fixed, so the normal suite keeps it.
# Usage: scripts/run-fuzzers.sh [build-dir] [seconds-per-fuzzer]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-asan}
seconds=${2:-20}

# The sources each parser is made of, for its coverage figure.
declare -A sources=(
  [csv]="game/data/CSVReader.cpp"
  [tables]="game/data/DataManager.cpp game/data/CSVReader.cpp"
  [save]="game/data/UserData.cpp game/data/UserInfo.cpp game/core/GameUtilityCipher.cpp"
  [script]="apps/inkduel/Script.cpp"
  [remote_config]="game/services/LocalRemoteConfigService.cpp"
  [config]="engine/platform/Platform.cpp game/services/LocalAdService.cpp"
  [settings]="engine/platform/SettingsStore.cpp engine/platform/Files.cpp"
)

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
mkdir -p "$build/fuzz-crashes" "$build/fuzz-logs"
status=0
printf '%-14s %12s %10s %s\n' parser inputs "edges" "of its sources"
for name in ${FUZZ_ONLY:-csv tables save script remote_config config settings}; do
  program=$build/tests/fuzz/fuzz_$name
  corpus=$build/fuzz-corpus/$name
  mkdir -p "$corpus"
  seeds=()
  for d in tests/fuzz/seeds/$name tests/fuzz/regressions/$name; do [ -d "$d" ] && seeds+=("$d"); done
  if [ "$name" = csv ] || [ "$name" = tables ]; then seeds+=(content/tables); fi
  log=$build/fuzz-logs/$name.log
  if ! "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
      -print_final_stats=1 -print_coverage=1 -artifact_prefix="$build/fuzz-crashes/$name-" \
      "$corpus" "${seeds[@]}" >"$log" 2>&1; then
    echo "fuzz: $name failed; its log ends:" >&2
    grep -v -E '^(UN)?COVERED_FUNC' "$log" | tail -40 >&2
    status=1
    continue
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  # Edges of the functions defined in the parser's files, covered and in all.
  pattern=$(printf '%s\n' ${sources[$name]} | sed 's/[.]/[.]/g' | paste -sd'|')
  edges=$(grep -E '^(UN)?COVERED_FUNC' "$log" | grep -E " /.*($pattern):[0-9]+" | awk '
    /^COVERED_FUNC/ { split($5, e, "/"); hit += e[1]; all += e[2] }
    /^UNCOVERED_FUNC/ { for (i = 1; i <= NF; i++) if ($i == "edges:") { split($(i+1), e, "/"); all += e[2] } }
    END { if (all > 0) printf "%d/%d (%.0f%%)", hit, all, 100 * hit / all; else printf "n/a" }')
  printf '%-14s %12s %10s %s\n' "$name" "${runs:-?}" "$edges" "${sources[$name]}"
done
exit $status
