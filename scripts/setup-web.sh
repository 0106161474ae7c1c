#!/usr/bin/env bash
# Installs what the web build and its browser tests need: Debian's emscripten, chromium, fonttools, terser and
# brotli, the npm packages pinned in web/package-lock.json, and the Mbed TLS source (Debian's source
# package) for the wasm build of the save cipher. Answers 1 when something cannot be installed.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(emscripten chromium fonttools brotli nodejs npm dpkg-dev node-terser)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# nodejs from another origin may bring npm itself.
if [ ${#missing[@]} -gt 0 ] && command -v npm >/dev/null; then
  kept=(); for p in "${missing[@]}"; do [ "$p" = npm ] || [ "$p" = nodejs ] || kept+=("$p"); done
  missing=("${kept[@]+"${kept[@]}"}")
fi
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then apt_get=(apt-get)
  elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then apt_get=(sudo apt-get)
  else echo "setup-web: missing Debian packages: ${missing[*]} (no root or sudo)" >&2; exit 1; fi
  echo "setup-web: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${apt_get[@]}" update -qq
  "${apt_get[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi

# The Mbed TLS source of the installed Debian release, through deb-src lines made at run time from the
# machine's own apt sources, in a private apt state (the machine's configuration is left as it is).
deps=.deps
if [ ! -f "$deps/mbedtls/library/aes.c" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  mkdir -p "$work/lists/partial" "$work/parts" "$work/src"
  touch "$work/sources.list"
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -n 's/^deb \(.*\)$/deb-src \1/p' "$f" >> "$work/parts/src.list"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" > "$work/parts/$(basename "$f")"
  done
  apt_opts=(-o Dir::Etc::SourceList="$work/sources.list" -o Dir::Etc::SourceParts="$work/parts"
            -o Dir::State::Lists="$work/lists" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=
            -o APT::Sandbox::User=root)
  apt-get "${apt_opts[@]}" update -qq
  version=$(dpkg-query -W -f='${source:Version}' libmbedtls-dev 2>/dev/null || true)
  (cd "$work/src" && apt-get "${apt_opts[@]}" source --download-only -qq "mbedtls${version:+=$version}")
  orig=$(ls "$work"/src/mbedtls_*.orig.tar.* | head -n1)
  mkdir -p "$deps/mbedtls"
  tar -xf "$orig" -C "$deps/mbedtls" --strip-components=1
fi

# The browser test packages, exactly as the lock file pins them.
if [ ! -d web/node_modules/playwright-core ]; then
  (cd web && npm ci --no-audit --no-fund --silent)
fi
