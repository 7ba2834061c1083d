#!/usr/bin/env bash
# Builds the browser version of the game and serves it on 127.0.0.1.
#   bash scripts/web.sh [--port N] [--build-only]
# The page is built into WEB_BUILD_DIR (default build-web/) under page/; the libraries it links
# are built once by scripts/web-libs.sh into a cache folder.
set -euo pipefail
cd "$(dirname "$0")/.."

PORT=8080
SERVE=1
while [ $# -gt 0 ]; do
  case "$1" in
    --port) PORT=${2:?--port needs a number}; shift 2 ;;
    --build-only) SERVE=0; shift ;;
    *) echo "web.sh: unknown option $1 (use --port N or --build-only)" >&2; exit 2 ;;
  esac
done
case "$PORT" in ''|*[!0-9]*) echo "web.sh: --port needs a number" >&2; exit 2 ;; esac

# emcc, the unpacker of source packages, the font subsetter, the Ogg encoder, the palette picture
# maker and brotli; python3, which serves the page, is among the desktop ones.
bash scripts/deps.sh emscripten dpkg-dev fonttools vorbis-tools pngquant brotli
export NODE_PATH=/usr/share/nodejs  # emcc's optimiser needs acorn from here
JOBS=${JOBS:-$(nproc)}
OUT=${WEB_BUILD_DIR:-build-web}

# The resources are made by the desktop build's tools, which run here.
cmake -S . -B "$OUT/host" -DCMAKE_BUILD_TYPE=Release -DTESSELLE_TESTS=OFF -DTESSELLE_BENCH=OFF >/dev/null
cmake --build "$OUT/host" --target tesselle_resources -j "$JOBS" >/dev/null

PREFIX=$(JOBS=$JOBS bash scripts/web-libs.sh | tail -1)
# New libraries make a new build: the configuration keeps the paths of the old ones.
if [ "$(cat "$OUT/game/.libraries" 2>/dev/null)" != "$PREFIX" ]; then
  rm -rf "$OUT/game"
  mkdir -p "$OUT/game"
  echo "$PREFIX" > "$OUT/game/.libraries"
fi
emcmake cmake -S . -B "$OUT/game" -DCMAKE_BUILD_TYPE=Release -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
  -DTESSELLE_WEB_RESOURCES="$PWD/$OUT/host/resources" >/dev/null
cmake --build "$OUT/game" -j "$JOBS"
PAGE="$OUT/game/page"
echo "web.sh: page built in $PAGE"

if [ "$SERVE" = 1 ]; then
  echo "web.sh: serving http://127.0.0.1:$PORT/ (Ctrl+C stops)"
  # Compressed copies, content types and cache headers as a real host sends them (scripts/serve.py).
  exec python3 -B scripts/serve.py "$PAGE" --port "$PORT"
fi
