#!/usr/bin/env bash
# Builds everything once more with AddressSanitizer and UndefinedBehaviorSanitizer in a second build
# folder, runs the whole test suite on it, then random touches over every scene of the sanitized app.
# Any sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
BUILD_DIR=${SANITIZE_BUILD_DIR:-build-sanitize}
JOBS=${JOBS:-$(nproc)}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Ci -DCMAKE_CXX_FLAGS_CI=-O1 -DCMAKE_C_FLAGS_CI=-O1 \
  -DLAWH_SANITIZE=ON -DLAWH_BUILD_BENCH=OFF
cmake --build "$BUILD_DIR" -j "$JOBS"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS"
./scripts/random_touches.sh "$BUILD_DIR" 3000
