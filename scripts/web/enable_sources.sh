#!/usr/bin/env bash
# Adds the source-package twin (deb-src) of every Debian package list the machine already has, so
# `apt-get source` can fetch from the same mirrors; nothing else is added. Safe to run again.
set -euo pipefail

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
target=/etc/apt/sources.list.d/lawh-web-sources.sources

if apt-get indextargets --format '$(IDENTIFIER)' 2>/dev/null | grep -qx Sources; then
  echo "enable_sources: source lists already enabled"
  exit 0
fi

lists=()
[ -d /etc/apt/sources.list.d ] && while IFS= read -r f; do lists+=("$f"); done \
  < <(find /etc/apt/sources.list.d -maxdepth 1 -name '*.sources' ! -name "$(basename "$target")")
{
  # deb822 files: each "Types: deb" stanza again as "Types: deb-src".
  for f in "${lists[@]}"; do
    awk 'BEGIN { RS = ""; ORS = "\n\n" } /Types:([^\n]* )?deb([ \n]|$)/ && !/deb-src/ {
           sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f"
  done
  # One-line lists: each "deb URI SUITE COMPONENTS" line again as a deb-src stanza.
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    awk '$1 == "deb" { o = ""; i = 2; if ($2 ~ /^\[/) { o = $2; i = 3 }
           printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents:", $i, $(i + 1)
           for (j = i + 2; j <= NF; j++) printf " %s", $j
           if (o ~ /signed-by=/) { sub(/.*signed-by=/, "", o); sub(/[] ].*/, "", o); printf "\nSigned-By: %s", o }
           printf "\n\n" }' "$f"
  done
} | $SUDO tee "$target" > /dev/null
echo "enable_sources: wrote $target"
$SUDO apt-get update -q
