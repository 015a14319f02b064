#!/usr/bin/env bash
# The web app in a real browser: builds it (scripts/web/build.sh), then runs tests/browser/web/ in
# Debian's headless Chromium against lawh-server serving it, beside the native app for comparison.
# Needs the native build in BUILD_DIR (default build: lawh-server, lawh and the generated assets).
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD_DIR=${BUILD_DIR:-build}
WEB_BUILD_DIR=${WEB_BUILD_DIR:-build-web}
for program in server/lawh-server app/lawh; do
  [ -x "$BUILD_DIR/$program" ] || { echo "web test: $BUILD_DIR/$program is missing; run scripts/test.sh first" >&2; exit 1; }
done
WEB_BUILD_DIR="$WEB_BUILD_DIR" ./scripts/web/build.sh
npm ci --prefix tests/browser --no-audit --no-fund --loglevel=error
LAWH_SERVER=$(realpath "$BUILD_DIR/server/lawh-server") LAWH_APP=$(realpath "$BUILD_DIR/app/lawh") \
  LAWH_WEB_SITE=$(realpath "$WEB_BUILD_DIR/app/web/site") node --test tests/browser/web/*.test.mjs
