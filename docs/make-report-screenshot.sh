#!/usr/bin/env bash
# Photographs the import report window over the main window for the README: starts Linkfang on
# a virtual display (with openbox, or twm, for frames and focus when one is installed), imports
# the test bookmarks and then a page from Debian's own documentation through the open dialog,
# opens File > "Import report ...", unfolds the bookmarks' taken anchors, selects two and saves
# both windows, frames included, as report-screenshot.png.
# usage: docs/make-report-screenshot.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
source "$root/docs/screenshot-session.sh"
on_virtual_display 1100x640x24 "$0" "$build"
start_window_manager openbox twm
start_linkfang "$build"
# The bookmarks from a folder that names no one's checkout, then a page as Debian ships it, LF
# line ends and all (base-passwd is on every system).
work=$(mktemp -d "${TMPDIR:-/tmp}/linkfang-XXXXXX")
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir "$work/Documents"
cp "$root/tests/app/data/bookmarks.htm" "$work/Documents/bookmarks.htm"
pages=("$work/Documents/bookmarks.htm")
lf_page=/usr/share/doc/base-passwd/users-and-groups.html
[[ -r "$lf_page" ]] && pages+=("$lf_page")
for page in "${pages[@]}"; do
  import_through_dialog "$page"
  sleep 0.3
done
# File > "Import report ...", the third item, from the keyboard.
xdotool windowactivate --sync "$window"
xdotool key alt
sleep 0.3
xdotool key Down Down Down Return
report=$(timeout 20 xdotool search --sync --all --onlyvisible --pid "$pid" --name '^Import report' | head -1)
xdotool windowactivate --sync "$report"
sleep 0.3
# The newest file is open onto its hint and reasons; below it unfold the bookmarks and their
# taken anchors, and select the second and third.
xdotool key End Right Down Right Down Down shift+Down
sleep 0.5
# Both windows with their frames: the union of their areas, grown by the frame.
left=9999 top=9999 right=0 bottom=0
for w in "$window" "$report"; do
  eval "$(xdotool getwindowgeometry --shell "$w")"
  ((X < left)) && left=$X
  ((Y < top)) && top=$Y
  ((X + WIDTH > right)) && right=$((X + WIDTH))
  ((Y + HEIGHT > bottom)) && bottom=$((Y + HEIGHT))
done
frame=8 title=40
left=$((left - frame)) top=$((top - title)) right=$((right + frame)) bottom=$((bottom + frame))
((left < 0)) && left=0
((top < 0)) && top=0
import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage \
  "$root/docs/report-screenshot.png"
echo "wrote $root/docs/report-screenshot.png"
