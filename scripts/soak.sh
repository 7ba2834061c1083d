#!/usr/bin/env bash
# Seeded random play on both screens for MINUTES (default 10) under AddressSanitizer and UBSan,
# printing the live heap every 30 s (CSV) to build-asan/soak-<seed>.csv.
#   bash scripts/soak.sh [MINUTES] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
MINUTES=${1:-10}
SEED=${2:-1}
BUILD_DIR=build-asan BUILD_TYPE=Debug bash scripts/build.sh -DTESSELLE_SANITIZE=ON -DTESSELLE_BENCH=OFF
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  build-asan/tests/soak --seconds "$((MINUTES * 60))" --seed "$SEED" --every 30 | tee "build-asan/soak-$SEED.csv"
