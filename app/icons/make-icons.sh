#!/usr/bin/env bash
# Draws the program icon with ImageMagick: a chain link caught by a fang on a teal tile.
# Run once after changing the drawing; the PNGs are committed.
set -euo pipefail
cd "$(dirname "$0")"
convert -size 256x256 xc:none \
  -fill '#16697a' -draw 'roundrectangle 8,8 247,247 44,44' \
  -fill none -stroke white -strokewidth 22 \
  -draw 'roundrectangle 44,98 144,158 30,30' \
  -draw 'roundrectangle 112,98 212,158 30,30' \
  -stroke none -fill '#ffa62b' -draw 'polygon 98,176 158,176 128,236' \
  linkfang-256.png
for size in 32 48 64 128; do
  convert linkfang-256.png -resize ${size}x${size} linkfang-${size}.png
done
