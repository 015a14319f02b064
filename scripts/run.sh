#!/usr/bin/env bash
# Sets up the machine, builds Lawh, starts the local account server and the app.
# With no display, says so and runs a short headless tour that writes screenshots instead.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
BUILD_DIR=${BUILD_DIR:-build-release}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DLAWH_BUILD_TESTS=OFF -DLAWH_BUILD_BENCH=OFF
cmake --build "$BUILD_DIR" -j "$(nproc)" --target lawh lawh-server lawh_sounds

DATA_DIR=${LAWH_DATA:-${XDG_DATA_HOME:-$HOME/.local/share}/lawh}
mkdir -p "$DATA_DIR"
PORT=${LAWH_SERVER_PORT:-8470}

# Social sign-in on this machine goes to the development provider: a test identity made once, with a
# random token, that the app signs in with and the local server alone confirms.
DEV_IDENTITY="$DATA_DIR/dev-social.json"
if [ ! -s "$DEV_IDENTITY" ]; then
  (umask 077 && printf '{"user_id": "dev-%s", "access_token": "%s"}\n' \
    "$(od -An -tu4 -N4 /dev/urandom | tr -d ' \n')" "$(od -An -tx1 -N32 /dev/urandom | tr -d ' \n')" \
    > "$DEV_IDENTITY")
fi

# The account server runs on loopback for as long as the app does.
"$BUILD_DIR/server/lawh-server" serve --db "$DATA_DIR/server.db" --host 127.0.0.1 --port "$PORT" \
  --outbox "$DATA_DIR/outbox" --social-dev-identity "$DEV_IDENTITY" > "$DATA_DIR/server.log" 2>&1 &
SERVER_PID=$!
trap 'kill "$SERVER_PID" 2>/dev/null || true' EXIT
echo "account server on http://127.0.0.1:$PORT (log: $DATA_DIR/server.log, mails: $DATA_DIR/outbox)"

APP_ARGS=(--data "$DATA_DIR" "--config-account_server=http://127.0.0.1:$PORT/"
  "--config-verification_server=http://127.0.0.1:$PORT/" "--config-social_dev_identity=$DEV_IDENTITY")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  SHOTS=${LAWH_SHOTS:-$PWD/lawh-tour}
  mkdir -p "$SHOTS"
  echo "no display found: replaying a child's journey headless instead; screenshots go to $SHOTS"
  # The journey starts from a fresh install (it expects level 5 not yet traced).
  TOUR_DATA=$(mktemp -d)
  "$BUILD_DIR/app/lawh" --headless --size 1280x720 --frames 4325 --shot-every 60 --shots "$SHOTS" \
    --input scripts/journey.input --data "$TOUR_DATA" "--config-account_server=http://127.0.0.1:$PORT/"
  rm -rf "$TOUR_DATA"
  echo "tour finished: $(ls "$SHOTS" | wc -l) screenshots in $SHOTS"
else
  "$BUILD_DIR/app/lawh" "${APP_ARGS[@]}" "$@"
fi
