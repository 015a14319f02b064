#!/usr/bin/env bash
# Makes the two Debian packages from a finished build (cpack -G DEB) and checks them: what each holds
# and depends on, the desktop entry, AppStream file and systemd unit, every program's --help, and that the
# programs run from the unpacked package (the app from its own share/lawh, the server answering).
#   ./scripts/package.sh          checks in a temporary folder; the machine is left as it was
#   ./scripts/package.sh --apt    also installs both packages with apt-get, runs the installed
#                                 programs, then purges the packages and the server's user (root)
# The packages are left in $BUILD_DIR/packages.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=$(realpath "${BUILD_DIR:-build}")
WORK=$(mktemp -d)
SERVER_PID=""
cleanup() {
  if [ -n "$SERVER_PID" ]; then kill "$SERVER_PID" 2>/dev/null || true; fi
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "package: $*" >&2
  exit 1
}

make_packages() {
  rm -rf "$BUILD_DIR/packages"
  (cd "$BUILD_DIR" && cpack -G DEB -B "$BUILD_DIR/packages" >"$WORK/cpack.log" 2>&1) || {
    cat "$WORK/cpack.log" >&2
    fail "cpack failed"
  }
  rm -rf "$BUILD_DIR/packages/_CPack_Packages"
  APP_DEB=$(ls "$BUILD_DIR"/packages/lawh_*.deb)
  SERVER_DEB=$(ls "$BUILD_DIR"/packages/lawh-server_*.deb)
  echo "package: made $(basename "$APP_DEB") and $(basename "$SERVER_DEB")"
}

# expect_lines FILE TEXT...: every TEXT is a line of FILE.
expect_lines() {
  local file=$1
  shift
  for line in "$@"; do grep -qxF -- "$line" "$file" || fail "$file lacks \"$line\""; done
}

check_contents() {
  dpkg-deb -c "$APP_DEB" | awk '{print $6}' >"$WORK/app.files"
  expect_lines "$WORK/app.files" ./usr/bin/lawh ./usr/share/applications/org.lawh.Lawh.desktop \
    ./usr/share/icons/hicolor/scalable/apps/org.lawh.Lawh.svg ./usr/share/metainfo/org.lawh.Lawh.metainfo.xml \
    ./usr/share/lawh/glyphs/letter_01.json ./usr/share/lawh/Skeletons/Scene_1.json ./usr/share/man/man1/lawh.1.gz
  grep -q '^./usr/share/lawh/generated/Sounds/.*\.wav$' "$WORK/app.files" || fail "no generated sounds in the app package"
  grep -q '^./usr/share/lawh/generated/Pictures/.*\.png$' "$WORK/app.files" || fail "no generated pictures in the app package"
  dpkg-deb -c "$SERVER_DEB" | awk '{print $6}' >"$WORK/server.files"
  expect_lines "$WORK/server.files" ./usr/bin/lawh-server ./usr/lib/systemd/system/lawh-server.service \
    ./usr/share/man/man1/lawh-server.1.gz
  grep -q 'share/lawh' "$WORK/server.files" && fail "the server package holds the app's assets"
  dpkg-deb -f "$APP_DEB" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//' >"$WORK/app.depends"
  expect_lines "$WORK/app.depends" libsdl2-2.0-0 libsdl2-ttf-2.0-0 libfribidi0 libcurl4 libsecret-1-0 fonts-noto-core
  dpkg-deb -f "$SERVER_DEB" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//' >"$WORK/server.depends"
  expect_lines "$WORK/server.depends" adduser libsqlite3-0 libsodium23
  grep -q '^libsdl2' "$WORK/server.depends" && fail "the server package depends on SDL"
  echo "package: contents and dependencies as expected"
}

check_metadata() {
  mkdir -p "$WORK/app" "$WORK/server"
  dpkg-deb -x "$APP_DEB" "$WORK/app"
  dpkg-deb -x "$SERVER_DEB" "$WORK/server"
  appstreamcli validate --no-net --pedantic "$WORK/app/usr/share/metainfo/org.lawh.Lawh.metainfo.xml" >/dev/null
  desktop-file-validate "$WORK/app/usr/share/applications/org.lawh.Lawh.desktop"
  local unit=$WORK/server/usr/lib/systemd/system/lawh-server.service
  grep -q '^ExecStart=/usr/bin/lawh-server serve ' "$unit" || fail "the unit does not start /usr/bin/lawh-server"
  for option in User=lawh-server StateDirectory=lawh-server NoNewPrivileges=yes ProtectSystem=strict \
    ProtectHome=yes PrivateTmp=yes; do
    grep -qxF "$option" "$unit" || fail "the unit lacks $option"
  done
  # systemd-analyze wants the program the unit names to exist, so it checks a copy naming the unpacked one.
  sed "s|/usr/bin/lawh-server|$WORK/server/usr/bin/lawh-server|" "$unit" >"$WORK/lawh-server.service"
  systemd-analyze verify "$WORK/lawh-server.service"
  echo "package: desktop entry, AppStream file and systemd unit valid"
}

# check_help PROGRAM ARGS...: prints a usage and exits 0.
check_help() {
  "$@" >"$WORK/help.out" || fail "$* failed"
  grep -q '^usage: ' "$WORK/help.out" || fail "$* printed no usage"
}

# run_programs APP_BIN_DIR SERVER_BIN_DIR: the app's headless run writes its shots with every
# resource found; the server answers on a free port.
run_programs() {
  local bin=$1 shots=$WORK/shots-$RANDOM
  check_help "$bin/lawh" --help
  check_help "$2/lawh-server" --help
  check_help "$2/lawh-server" serve --help
  check_help "$2/lawh-server" admin --help
  env -u LAWH_ASSETS "$bin/lawh" --headless --frames 60 --shots "$shots" --data "$WORK/data" 2>"$WORK/app.log" ||
    {
      cat "$WORK/app.log" >&2
      fail "$bin/lawh --headless failed"
    }
  grep 'missing resource' "$WORK/app.log" >&2 && fail "$bin/lawh missed resources"
  [ -n "$(ls "$shots"/*.png 2>/dev/null)" ] || fail "$bin/lawh wrote no shots to $shots"
  echo "package: $bin/lawh ran 60 frames and wrote $(ls "$shots"/*.png | wc -l) shots"
  bin=$2
  "$bin/lawh-server" serve --db "$WORK/db-$RANDOM/lawh.db" --port 0 --password-cost minimum \
    >"$WORK/server.out" 2>"$WORK/server.log" &
  SERVER_PID=$!
  local url=""
  for _ in $(seq 100); do
    url=$(head -n 1 "$WORK/server.out")
    [ -n "$url" ] && break
    kill -0 "$SERVER_PID" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$url" ] || {
    cat "$WORK/server.log" >&2
    fail "$bin/lawh-server serve did not start"
  }
  local status
  status=$(curl -s -o /dev/null -w '%{http_code}' "$url/api/userinfo/")
  [ "$status" = 401 ] || fail "$bin/lawh-server at $url answered $status to a request without a token"
  kill "$SERVER_PID"
  wait "$SERVER_PID" || true
  SERVER_PID=""
  echo "package: $bin/lawh-server served $url"
}

install_with_apt() {
  [ "$(id -u)" -eq 0 ] || fail "--apt needs root"
  local had_user=no status=0
  id lawh-server >/dev/null 2>&1 && had_user=yes
  cp "$APP_DEB" "$SERVER_DEB" "$WORK/"
  (cd "$WORK" && DEBIAN_FRONTEND=noninteractive apt-get install -y -q ./lawh_*.deb ./lawh-server_*.deb)
  id lawh-server >/dev/null || status=1
  (run_programs /usr/bin /usr/bin) || status=$?
  # Leave the machine as it was: the packages purged, and the service's user gone unless it was there.
  DEBIAN_FRONTEND=noninteractive apt-get purge -y -q lawh lawh-server
  if [ "$had_user" = no ]; then deluser --system --quiet lawh-server; fi
  [ "$status" -eq 0 ] || fail "the installed programs failed, or the server package made no lawh-server user"
}

make_packages
check_contents
check_metadata
run_programs "$WORK/app/usr/bin" "$WORK/server/usr/bin"
if [ "${1:-}" = --apt ]; then install_with_apt; fi
echo "package: all checks passed"
