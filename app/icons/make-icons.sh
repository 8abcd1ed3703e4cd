#!/usr/bin/env bash
# Draws the program icon with ImageMagick: a chain link caught by a fang on a teal tile.
# Run once after changing the drawing; the PNGs are committed.
set -euo pipefail
cd "$(dirname "$0")"
drawing=$(mktemp --suffix=.png)
trap 'rm -f "$drawing"' EXIT
convert -size 256x256 xc:none \
  -fill '#16697a' -draw 'roundrectangle 8,8 247,247 44,44' \
  -fill none -stroke white -strokewidth 22 \
  -draw 'roundrectangle 44,98 144,158 30,30' \
  -draw 'roundrectangle 112,98 212,158 30,30' \
  -stroke none -fill '#ffa62b' -draw 'polygon 98,176 158,176 128,236' \
  "$drawing"
# Each size scaled from the full drawing, then written with 8 bits a channel and no gamma,
# chromaticity or text chunks: the program decodes its icon at every start, and such a file
# takes Qt half the time of one with 16 bits and a colour space to build.
for size in 32 48 64 128 256; do
  convert "$drawing" -resize ${size}x${size} -strip -depth 8 PNG32:linkfang-${size}.png
done
