#!/usr/bin/env bash
# Photographs the main window with a few links for the README: starts Linkfang on a virtual
# display (with twm for a title bar when it is installed), imports the test bookmarks through
# the open dialog, selects one entry and saves the window, frame included, as screenshot.png.
# usage: docs/make-screenshot.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
if [[ -z "${LINKFANG_SCREENSHOT_DISPLAY:-}" ]]; then
  exec env LINKFANG_SCREENSHOT_DISPLAY=1 xvfb-run -a -s "-screen 0 800x500x24" "$0" "$build"
fi
export QT_QPA_PLATFORM=xcb
if command -v twm >/dev/null; then
  twm >/dev/null 2>&1 &
  sleep 0.5
fi
"$build/app/linkfang" 2>/dev/null &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
window=$(timeout 20 xdotool search --sync --all --onlyvisible --pid "$pid" --name '^Linkfang$' | head -1)
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --window "$window" $((WIDTH * 60 / 500)) $((HEIGHT - WIDTH * 230 / 500)) click 1
dialog=$(timeout 20 xdotool search --sync --all --onlyvisible --pid "$pid" --name '^Open$' | head -1)
xdotool windowfocus --sync "$dialog"
xdotool type --delay 2 "$root/tests/app/data/bookmarks.htm"
xdotool key Return
for _ in $(seq 100); do
  [[ "$(xdotool getwindowname "$window")" == "Linkfang: "* ]] && break
  sleep 0.05
done
# The third entry, selected.
xdotool mousemove --window "$window" $((WIDTH * 250 / 500)) $((HEIGHT - WIDTH * (250 - 40) / 500)) click 1
sleep 0.5
import -window "$window" -frame "$root/docs/screenshot.png"
echo "wrote $root/docs/screenshot.png"
