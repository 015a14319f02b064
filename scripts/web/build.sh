#!/usr/bin/env bash
# Builds the web app into $WEB_BUILD_DIR/app/web/site (default build-web), which
# `lawh-server serve --app-dir` serves at /app/: the libraries from Debian's sources first (cached,
# scripts/web/build_deps.sh), then the app's own sources with emscripten. The native build must have
# made assets/generated first (scripts/test.sh does).
set -euo pipefail
cd "$(dirname "$0")/../.."
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
WEB_BUILD_DIR=${WEB_BUILD_DIR:-build-web}
JOBS=${JOBS:-$(nproc)}
./scripts/setup.sh
prefix=$(scripts/web/build_deps.sh | tee /dev/stderr | tail -1)
emcmake cmake -S . -B "$WEB_BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DLAWH_WEB_DEPS="$prefix" > /dev/null
cmake --build "$WEB_BUILD_DIR" -j "$JOBS" --target lawh
echo "web app: $WEB_BUILD_DIR/app/web/site"
