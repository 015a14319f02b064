#!/usr/bin/env bash
# The recorded journey (scripts/journey.input, made at 1280x720) replayed headless at 1280x720,
# 1920x1080 and 3840x2160 with the input scaled to each size: per size the frame-times summary of
# `lawh --frame-times` (p50, p99, max, frames over 16.7 and 8.3 ms, per scene) and the peak memory.
#
#   bench/journey.sh [BUILD_DIR] [SIZE...]     (default build-release, all three sizes)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-release}
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1280x720 1920x1080 3840x2160)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for size in "${sizes[@]}"; do
  mkdir -p "$work/$size"
  "$root/scripts/replay_journey.sh" "$build" --size "$size" --input-size 1280x720 \
    --frame-times "$work/$size/times.txt" 2> "$work/$size/log.txt"
  echo "== $size"
  grep '^frame times: ' "$work/$size/log.txt" | sed 's/^frame times: /  /'
done
