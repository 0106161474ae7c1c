#!/usr/bin/env bash
# Installs what is missing, builds in Release (warnings as errors), runs the whole test suite, then the
# house checks (format, include direction, headers alone, clang-tidy on every source the branch can
# affect), the build in two build-folder path lengths, the sanitizer stage and the web stage (clang-tidy
# on the web-only sources, the web build, its tests under node and in headless Chromium) when its
# packages can be installed.
# Each stage prints the time it took, so CI's log shows where its time goes.
set -euo pipefail
cd "$(dirname "$0")"

# Runs a stage and prints its time, whether it passes or fails.
stage() {
  local name="$1" start=$SECONDS status=0
  shift
  "$@" || status=$?
  echo "test: stage $name took $((SECONDS - start)) s$([ "$status" -eq 0 ] || echo " and failed ($status)")"
  return "$status"
}

suite() {
  local jobs run
  jobs=$(nproc 2>/dev/null || echo 2)
  run=(ctest --test-dir build --output-on-failure -j"$jobs")
  # The window tests need a display; a virtual one stands in on machines without.
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    run=(xvfb-run -a -s "-screen 0 1280x1024x24" "${run[@]}")
  fi
  "${run[@]}"
}

web() {
  if scripts/setup-web.sh; then
    # The web-only sources need emscripten's headers, which only this stage installs.
    scripts/check.sh --web
    scripts/test-web.sh
  else
    echo "test: the web packages cannot be installed here; the web stage is skipped"
  fi
}

stage setup scripts/setup.sh
stage build scripts/build.sh
stage suite suite
stage check scripts/check.sh
# The warnings-as-errors build in build folders of two path lengths (the sources that name the folder).
stage paths scripts/check-paths.sh
# The clang build: the suite again under AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzzers.
stage sanitizer scripts/test-sanitize.sh
stage web web
echo "test: all stages took $SECONDS s"
