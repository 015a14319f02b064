#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
BUILD_DIR=${BUILD_DIR:-build}
JOBS=${JOBS:-$(nproc)}
# -O1 without debug information: quick to compile on two cores, quick enough to run.
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Ci -DCMAKE_CXX_FLAGS_CI=-O1 -DCMAKE_C_FLAGS_CI=-O1
cmake --build "$BUILD_DIR" -j "$JOBS"
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS"
# The server suite again on PostgreSQL (a cluster of its own, see scripts/with_postgres.sh). Tests that
# start lawh-server as a process, or check SQLite's own files, run on SQLite above.
./scripts/with_postgres.sh "$BUILD_DIR/tests/server/test_server" \
  --gtest_filter='-Probe.*:ServeCommand.*:SqliteStorage*' --gtest_brief=1
# The web pages in a real headless browser.
BUILD_DIR="$BUILD_DIR" ./scripts/browser_test.sh
