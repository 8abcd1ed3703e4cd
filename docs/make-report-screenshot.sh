#!/usr/bin/env bash
# Photographs the import report window for the README, at scale 1 beside the main window and at
# QT_SCALE_FACTOR=2 on its own: starts Linkfang on a virtual display with openbox (or twm) for
# frames and focus, imports the test bookmarks and then a page from Debian's own documentation
# through the open dialog, opens the report with Ctrl+R, unfolds the page's unread anchors,
# selects one and saves the windows, frames included, as report-screenshot.png and
# report-screenshot-2x.png.
# usage: docs/make-report-screenshot.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
if [[ -z "${LINKFANG_SCREENSHOT_SCALE:-}" ]]; then
  LINKFANG_SCREENSHOT_SCALE=1 "$0" "$build"
  LINKFANG_SCREENSHOT_SCALE=2 "$0" "$build"
  exit 0
fi
source "$root/docs/screenshot-session.sh"
if [[ $LINKFANG_SCREENSHOT_SCALE == 1 ]]; then
  on_virtual_display 1500x620x24 "$0" "$build"
  out=$root/docs/report-screenshot.png
else
  on_virtual_display 1600x1000x24 "$0" "$build"
  export QT_SCALE_FACTOR=2
  out=$root/docs/report-screenshot-2x.png
fi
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
xdotool windowactivate --sync "$window"
sleep 0.3
xdotool key --clearmodifiers ctrl+r
report=$(timeout 20 xdotool search --sync --all --onlyvisible --pid "$pid" --name '^Import report' | head -1)
xdotool windowactivate --sync "$report"
sleep 0.5
# The newest file is current, open onto its hint and reasons: unfold its unread anchors and
# select the second.
xdotool key Down Down Right Down Down
sleep 0.5
# The windows in the picture with their frames: the union of their areas.
shown=("$report")
[[ $LINKFANG_SCREENSHOT_SCALE == 1 ]] && shown+=("$window")
left=9999 top=9999 right=0 bottom=0
for w in "${shown[@]}"; do
  read -r x y width height < <(outer_geometry "$w")
  ((x < left)) && left=$x
  ((y < top)) && top=$y
  ((x + width > right)) && right=$((x + width))
  ((y + height > bottom)) && bottom=$((y + height))
done
import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$out"
echo "wrote $out"
