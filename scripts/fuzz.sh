#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (ASan + UBSan) and runs each one.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#
# SECONDS per target (default 6; .ci/run uses the default, about a minute for all nine). Each run
# starts from the seed corpus fuzz/corpus/TARGET and first replays every saved crash in
# fuzz/regressions/TARGET. New inputs stay in $FUZZ_WORK (default build-fuzz/work), never in the tree.
# A crash stops the script with the crashing input's path; copy it into fuzz/regressions/TARGET once
# the fault is mended. A long run, e.g. an hour per target on 4 cores:
#   scripts/fuzz.sh 3600
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
SECONDS_EACH=${1:-6}
shift || true
BUILD_DIR=${FUZZ_BUILD_DIR:-build-fuzz}
WORK=${FUZZ_WORK:-$BUILD_DIR/work}
JOBS=${JOBS:-$(nproc)}

CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1" \
  -DLAWH_FUZZ=ON -DLAWH_BUILD_TESTS=OFF -DLAWH_BUILD_BENCH=OFF > /dev/null
cmake --build "$BUILD_DIR" -j "$JOBS" --target fuzz_all

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=($(ls fuzz/corpus))
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
for target in "${targets[@]}"; do
  program="$BUILD_DIR/fuzz/fuzz_$target"
  corpus="$WORK/$target/corpus"
  artifacts="$WORK/$target/crashes/"
  mkdir -p "$corpus" "$artifacts"
  if [ -d "fuzz/regressions/$target" ] && [ -n "$(ls "fuzz/regressions/$target")" ]; then
    "$program" "fuzz/regressions/$target"/* > "$WORK/$target/regressions.log" 2>&1 ||
      { cat "$WORK/$target/regressions.log"; echo "fuzz: a regression case of $target fails again"; exit 1; }
  fi
  "$program" -max_total_time="$SECONDS_EACH" -print_final_stats=1 -artifact_prefix="$artifacts" \
    -max_len=65536 "$corpus" "fuzz/corpus/$target" > "$WORK/$target/run.log" 2>&1 ||
    { tail -60 "$WORK/$target/run.log"; echo "fuzz: $target crashed; the input is in $artifacts"; exit 1; }
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$WORK/$target/run.log" | grep -o '[0-9]*$')
  echo "fuzz: $target: $runs executions in ${SECONDS_EACH} s, no crash"
done
