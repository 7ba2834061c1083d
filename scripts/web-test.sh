#!/usr/bin/env bash
# Builds the browser page and plays it as a phone would (tests/web): in headless Chromium by touch,
# and its main path in Firefox ESR and WebKitGTK too, which need a display (xvfb-run gives one).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh chromium firefox-esr webkit2gtk-driver xvfb xauth
bash scripts/web.sh --build-only
OUT=${WEB_BUILD_DIR:-build-web}
export TESSELLE_PAGE="$PWD/$OUT/game/page" TESSELLE_SHOTS="$PWD/$OUT/shots"
cd tests/web
npm ci --no-audit --no-fund --loglevel=error
# One browser at a time: side by side they starve each other's frames on a busy machine.
xvfb-run -a -s "-screen 0 1280x1024x24" node --test --test-concurrency=1
