#!/usr/bin/env bash
# Builds the browser page and plays it in headless Chromium as a phone would (tests/web).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh chromium
bash scripts/web.sh --build-only
OUT=${WEB_BUILD_DIR:-build-web}
export TESSELLE_PAGE="$PWD/$OUT/game/page" TESSELLE_SHOTS="$PWD/$OUT/shots"
cd tests/web
npm ci --no-audit --no-fund --loglevel=error
# One file at a time: each plays its own browser, and timing checks must not share the machine.
node --test --test-concurrency=1
