#!/usr/bin/env bash
# Random touches over every scene of a built app: for each scene `lawh --list-scenes` names, a seeded
# stream of taps, drags and back presses (scripts/random_touches.py) is replayed headless from a fresh
# data folder. Any crash, sanitizer report or non-zero exit fails the run.
#
#   scripts/random_touches.sh BUILD_DIR [FRAMES_PER_SCENE] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=$1
FRAMES=${2:-3000}
SEED=${3:-26}
WIDTH=640
HEIGHT=360
app="$BUILD_DIR/app/lawh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
total=0
index=0
for scene in $("$app" --list-scenes); do
  index=$((index + 1))
  python3 scripts/random_touches.py $((SEED * 100 + index)) "$FRAMES" "$WIDTH" "$HEIGHT" > "$work/$scene.input"
  mkdir -p "$work/$scene.data"
  if ! "$app" --headless --size "${WIDTH}x${HEIGHT}" --frames "$FRAMES" --scene "$scene" --seed "$SEED" \
       --input "$work/$scene.input" --data "$work/$scene.data" --frame-times "$work/$scene.times" \
       "--config-account_server=http://127.0.0.1:9/" > "$work/$scene.log" 2>&1; then
    tail -40 "$work/$scene.log"
    echo "random touches: $scene failed (seed $((SEED * 100 + index)))"
    exit 1
  fi
  if grep -qE "runtime error|AddressSanitizer|LeakSanitizer" "$work/$scene.log"; then
    grep -E -A20 "runtime error|AddressSanitizer|LeakSanitizer" "$work/$scene.log" | head -60
    echo "random touches: sanitizer report in $scene"
    exit 1
  fi
  # The frames actually run (a back press on the first screen may end the app early) and the scenes seen.
  total=$((total + $(grep -c '^[0-9]' "$work/$scene.times")))
  awk '/^[0-9]/ { print $2 }' "$work/$scene.times" >> "$work/seen"
done
seen=$(sort -u "$work/seen" | wc -l)
echo "random touches: started in $index scenes, $seen scenes visited, $total frames run, seed $SEED," \
  "no crash and no sanitizer report"
