#!/usr/bin/env bash
# Builds the web app into build-web/app/web/site (what `lawh-server serve --app-dir` serves at /app/):
# the libraries from Debian's sources (cached, scripts/web/build_deps.sh), then the app's own sources
# with emscripten. The native build must have made assets/generated first (scripts/test.sh does).
#   scripts/web/build.sh            # BUILD_DIR=build-web by default
set -euo pipefail
cd "$(dirname "$0")/../.."
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
BUILD_DIR=${BUILD_DIR:-build-web}
JOBS=${JOBS:-$(nproc)}
prefix=$(scripts/web/build_deps.sh | tail -1)
emcmake cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DLAWH_WEB_DEPS="$prefix" > /dev/null
cmake --build "$BUILD_DIR" -j "$JOBS" --target lawh
echo "web app: $BUILD_DIR/app/web/site"
