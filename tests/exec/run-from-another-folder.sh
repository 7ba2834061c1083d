#!/usr/bin/env bash
# The README's run command, typed in another folder: the game's relative paths (screenshot,
# preferences) are taken from that folder. Argument: the repository.
set -euo pipefail
repo=$1
here=$(mktemp -d)
trap 'rm -rf "$here"' EXIT
cd "$here"
if ! bash "$repo/scripts/run.sh" --headless --frames 2 --prefs prefs --screenshot shot.png >log 2>&1; then
  cat log
  exit 1
fi
[ -s shot.png ] || { echo "no shot.png in the folder the command ran in"; cat log; exit 1; }
[ -s prefs/prefs.json ] || { echo "no prefs/prefs.json in the folder the command ran in"; cat log; exit 1; }
