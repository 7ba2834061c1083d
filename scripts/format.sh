#!/usr/bin/env bash
# Formats the C++ sources that git tracks with the committed .clang-format.
#   bash scripts/format.sh           rewrites the files that differ
#   bash scripts/format.sh --check   lists them and fails when there is any, changing nothing
set -euo pipefail
cd "$(dirname "$0")/.."
FORMAT=1 bash scripts/deps.sh
check=0
case "${1:-}" in
  --check) check=1 ;;
  "") ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac

mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "$check" = 0 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 20 -P "${JOBS:-3}" clang-format -i --style=file
  exit 0
fi

unformatted=$(printf '%s\0' "${files[@]}" |
  xargs -0 -n 1 -P "${JOBS:-3}" sh -c 'clang-format --style=file --dry-run --Werror "$0" >/dev/null 2>&1 || echo "$0"' |
  sort)
if [ -n "$unformatted" ]; then
  echo "Not formatted (bash scripts/format.sh fixes them):"
  echo "$unformatted"
  exit 1
fi
echo "All ${#files[@]} files are formatted."
