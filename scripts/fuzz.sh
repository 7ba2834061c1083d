#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UBSan into build-fuzz/ and runs
# each for SECONDS (default 60), from a corpus seeded with the shipped content. A target's
# findings (crash-*, leak-*, timeout-*) land in build-fuzz/findings/<target>/ and fail the run.
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]     e.g. bash scripts/fuzz.sh 3600 fuzz_scene
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-60}
shift || true
FUZZ=1 bash scripts/deps.sh
CC=clang CXX=clang++ BUILD_DIR=build-fuzz BUILD_TYPE=RelWithDebInfo bash scripts/build.sh \
  -DTESSELLE_SANITIZE=ON -DTESSELLE_FUZZ=ON -DTESSELLE_TESTS=OFF -DTESSELLE_BENCH=OFF

out=build-fuzz
mkdir -p "$out/corpus"/{fuzz_prefs,fuzz_content,fuzz_scene,fuzz_paths}
cp resources/Scenes/*.json resources/Prefabs/*.json "$out/corpus/fuzz_scene/"
printf '%s' '{"strings": {"app.settings_lang": "fr", "app.settings_sound": "True"}, "ints": {"save.level_101": 32}}' \
  > "$out/corpus/fuzz_prefs/prefs.json"
# fuzz_content: the loader's number as the first byte, then the file (fuzz_content.cpp's order).
n=0
for files in "resources/levels.json" "resources/Levels/*/data.json" "resources/cards.json" "resources/themes.json" \
  "resources/i18n/locale-*.json" "resources/i18n/locales.json" "resources/admob.json" "resources/Ads/house.json" \
  "resources/Sprites/*.slice.json"; do
  for f in $files; do
    { printf "\\$(printf '%03o' "$n")"; cat "$f"; } > "$out/corpus/fuzz_content/$n-$(echo "$f" | tr '/' '_')"
  done
  n=$((n + 1))
done
for p in "Levels/f40/data" "levels" "Sprites/Dot" "Linked/secret" "Levels/secret" "Sprites/up" "../outside/secret" \
  "Levels/../Levels/f40/data" "LEVELS/F40/DATA"; do
  printf '%s' "$p" > "$out/corpus/fuzz_paths/$(echo "$p" | md5sum | cut -c1-12)"
done

targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_prefs fuzz_content fuzz_scene fuzz_paths)
failed=0
for t in "${targets[@]}"; do
  mkdir -p "$out/findings/$t" "$out/work/$t"
  cp -n "$out/corpus/$t"/* "$out/work/$t/" 2>/dev/null || true
  log="$out/findings/$t.log"
  if ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$out/fuzz/$t" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -max_len=262144 \
      -print_final_stats=1 -artifact_prefix="$out/findings/$t/" "$out/work/$t" >"$log" 2>&1; then
    status=ok
  else
    status=FINDING
    failed=1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
  echo "$t: $runs executions in ${SECONDS_EACH}s, $status (log $log)"
  [ "$status" = ok ] || grep -m3 -E 'ERROR|runtime error|terminate|deadly' "$log" || true
done
exit $failed
