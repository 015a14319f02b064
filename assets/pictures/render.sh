#!/usr/bin/env bash
# Rasterises the app's drawn pictures with librsvg's rsvg-convert, so they stay sharp at every size:
#   lines/NAME.svg -> Pictures/Lines/NAME.png  a colouring page, 768 x 768, transparent around the lines
#                  -> Pictures/Icons/NAME.png  the chooser's picture of it, 256 x 256
#                  -> Pictures/Paint/NAME.png  the painter's outline: a 1920 x 1080 screen with the
#                                              picture 820 px high in the middle of the part above the
#                                              toolbar (the bottom fifth)
#   ui/NAME.svg    -> Pictures/UI/NAME.png     at the size the SVG gives
# Usage: render.sh SOURCE_FOLDER OUTPUT_FOLDER
set -euo pipefail
src=$1
out=$2
mkdir -p "$out/Pictures/Lines" "$out/Pictures/Icons" "$out/Pictures/Paint" "$out/Pictures/UI"
for svg in "$src"/lines/*.svg; do
  name=$(basename "$svg" .svg)
  rsvg-convert -w 768 -h 768 -o "$out/Pictures/Lines/$name.png" "$svg"
  rsvg-convert -w 256 -h 256 -o "$out/Pictures/Icons/$name.png" "$svg"
  rsvg-convert -w 820 -h 820 --page-width 1920 --page-height 1080 --left 550 --top 12 \
    -o "$out/Pictures/Paint/$name.png" "$svg"
done
for svg in "$src"/ui/*.svg; do
  rsvg-convert -o "$out/Pictures/UI/$(basename "$svg" .svg).png" "$svg"
done
