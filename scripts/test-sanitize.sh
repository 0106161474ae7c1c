#!/usr/bin/env bash
# The clang build: Debug with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/. It proves the
# tree builds with clang, runs the whole test suite under both sanitizers, then runs every fuzzer for a
# short, bounded time on its corpus. FUZZ_SECONDS sets the time per fuzzer (0 skips fuzzing);
# SANITIZE_BUILD_DIR the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
fuzz_seconds=${FUZZ_SECONDS:-20}
build=${SANITIZE_BUILD_DIR:-build-asan}

# Debug keeps the asserts and the debug information; -O1 makes the sanitized tests and fuzzers several times
# faster without hiding what the sanitizers see.
# Benchmarks are not run here, so not built; lld links the large sanitized programs much faster.
linker=()
command -v ld.lld-14 >/dev/null && linker=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++-14 "-DCMAKE_CXX_FLAGS_DEBUG=-g -O1" \
  -DINKDUEL_SANITIZE=ON -DINKDUEL_FUZZ=ON -DINKDUEL_BENCH=OFF "${linker[@]}" >/dev/null
cmake --build "$build" -j"$jobs"

# Leaks are not checked: the GL driver and the engines a test keeps for the whole process stay until exit.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
run=(ctest --test-dir "$build" --output-on-failure -j"$jobs")
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  run=(xvfb-run -a -s "-screen 0 1280x1024x24" "${run[@]}")
fi
"${run[@]}"

[ "$fuzz_seconds" -gt 0 ] || exit 0
scripts/run-fuzzers.sh "$build" "$fuzz_seconds"
