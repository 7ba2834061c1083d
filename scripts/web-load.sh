#!/usr/bin/env bash
# Builds the browser page and measures its start on a phone's mobile network (tests/web/load.mjs):
# a first and a repeat visit through a throttling proxy with the CPU four times slower, then
# Lighthouse's mobile run. Prints the figures; fails only on a clear regression.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh chromium
bash scripts/web.sh --build-only
OUT=${WEB_BUILD_DIR:-build-web}
export TESSELLE_PAGE="$PWD/$OUT/game/page"
cd tests/web
npm ci --no-audit --no-fund --loglevel=error
node load.mjs
