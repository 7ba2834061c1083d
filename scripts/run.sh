#!/usr/bin/env bash
# Builds the game and opens it. Arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec build/main/tesselle "$@"
