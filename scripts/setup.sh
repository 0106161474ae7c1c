#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; does nothing when they are present.
set -euo pipefail

packages=(
  build-essential cmake pkg-config python3
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libtweeny-dev libstb-dev libmbedtls-dev openssl
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  libsdl2-dev xvfb xauth fonts-dejavu-core fonts-league-spartan
  fonts-noto-cjk python3-fonttools
  clang-format clang-tidy
  clang-14 libclang-rt-14-dev llvm-14 lld-14
  libsimdjson-dev chromium
  slurm-wlm munge
  valgrind
)
# Node and npm for the report's chart library; a Node that brings its own npm is kept as it is.
command -v npm >/dev/null || packages+=(nodejs npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then
    apt_get=(apt-get)
  elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    apt_get=(sudo apt-get)
  else
    echo "setup: these Debian packages are missing and neither root nor sudo is available:" >&2
    echo "  ${missing[*]}" >&2
    echo "setup: install them with: sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${apt_get[@]}" update -qq
  "${apt_get[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi

# The chart library of the simulator's reports and the browser driver of the page test, pinned by the
# lock file; installed again only when the lock file changed.
report_tools="$(dirname "$0")/../tools/report"
stamp="$report_tools/node_modules/.package-lock.json"
if [ ! -f "$stamp" ] || [ "$report_tools/package-lock.json" -nt "$stamp" ]; then
  echo "setup: installing the report tools (npm ci)"
  (cd "$report_tools" && npm ci --no-audit --no-fund --loglevel=error)
fi
