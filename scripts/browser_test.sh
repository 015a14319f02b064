#!/usr/bin/env bash
# The web pages served by lawh-server, driven in Debian's headless Chromium through puppeteer-core
# (pinned in tests/browser/package-lock.json). Needs a build: BUILD_DIR (default build) holds lawh-server.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
npm ci --prefix tests/browser --no-audit --no-fund --loglevel=error
LAWH_SERVER=$(realpath "$BUILD_DIR/server/lawh-server") node --test tests/browser/*.test.mjs
