#!/usr/bin/env bash
# Builds the game alone (not the tests and benchmarks) and opens it. Arguments go to the game (see
# --help); paths in them are taken from the folder the command is run in.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
BUILD_DIR=${BUILD_DIR:-build}
case "$BUILD_DIR" in
  /*) ;;
  *) BUILD_DIR="$repo/$BUILD_DIR" ;;
esac
BUILD_DIR="$BUILD_DIR" TARGETS=tesselle bash "$repo/scripts/build.sh"
exec "$BUILD_DIR/main/tesselle" "$@"
