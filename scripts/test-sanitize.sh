#!/usr/bin/env bash
# The clang build: Debug with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/. It proves the
# tree builds with clang, runs the whole test suite under both sanitizers, then runs every fuzzer for a
# short, bounded time on its corpus. FUZZ_SECONDS sets the time per fuzzer (0 skips fuzzing).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
fuzz_seconds=${FUZZ_SECONDS:-20}

# Debug keeps the asserts and the debug information; -O1 makes the sanitized tests and fuzzers several times
# faster without hiding what the sanitizers see.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++-14 "-DCMAKE_CXX_FLAGS_DEBUG=-g -O1" \
  -DINKDUEL_SANITIZE=ON -DINKDUEL_FUZZ=ON >/dev/null
cmake --build build-asan -j"$jobs"

# A leak report at exit would fail tests whose drivers leave by design (GL drivers keep their own caches).
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
run=(ctest --test-dir build-asan --output-on-failure -j"$jobs")
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  run=(xvfb-run -a -s "-screen 0 1280x1024x24" "${run[@]}")
fi
"${run[@]}"

[ "$fuzz_seconds" -gt 0 ] || exit 0
scripts/run-fuzzers.sh build-asan "$fuzz_seconds"
