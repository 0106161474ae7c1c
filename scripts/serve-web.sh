#!/usr/bin/env bash
# Serves build-web/site/ on 127.0.0.1 (port 8080 or $PORT) and prints the address.
set -euo pipefail
cd "$(dirname "$0")/.."
exec node web/serve.mjs build-web/site "${PORT:-8080}"
