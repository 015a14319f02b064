#!/usr/bin/env bash
# Installs every Debian package Lawh needs to build, test and run.
# Idempotent and non-interactive: packages already present are skipped,
# and the package lists are refreshed at most once per run.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git clang-format
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libfribidi-dev
  libpng-dev libsqlite3-dev libpq-dev postgresql nlohmann-json3-dev
  libcurl4-openssl-dev libsecret-1-dev
  libcpp-httplib-dev libboost-dev libsodium-dev libssl-dev
  fonts-noto-core fonts-noto-color-emoji fonts-dejavu-core
  espeak-ng sox librsvg2-bin
  dpkg-dev file appstream desktop-file-utils systemd help2man
  dbus gnome-keyring curl python3 openssl xauth xvfb
  chromium
  emscripten tcl
)
# The browser tests run on Node.js and npm; a Node.js already installed (with its own npm) is kept.
if ! command -v npm >/dev/null 2>&1; then
  PACKAGES+=(nodejs npm)
fi

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#PACKAGES[@]} packages already installed"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
echo "setup: done"
