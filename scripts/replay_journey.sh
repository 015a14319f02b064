#!/usr/bin/env bash
# Replays the recorded journey (scripts/journey.input) on a fresh data folder, past the welcome screen as
# the recording expects (a parent has left it before), with any further lawh options:
#   scripts/replay_journey.sh BUILD_DIR [--size WxH --input-size 1280x720] [--shots DIR --shot-every 60] ...
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build=${1:?usage: scripts/replay_journey.sh BUILD_DIR [lawh options...]}
shift
frames=$(grep -o -- "--frames [0-9]*" "$root/scripts/journey.input" | head -1 | cut -d" " -f2)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# A one-frame run makes the settings store, then the key goes in.
"$build/app/lawh" --headless --frames 1 --data "$data" > /dev/null 2>&1
python3 -c 'import sqlite3, sys
with sqlite3.connect(sys.argv[1]) as db:
    db.execute("INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?, ?, ?)", ("splash_login", "int", 1))' \
  "$data/settings.db"
"$build/app/lawh" --headless --size 1280x720 --frames "$frames" --data "$data" --input "$root/scripts/journey.input" "$@"
