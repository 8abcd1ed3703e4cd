#!/usr/bin/env bash
# Starts the real program on a virtual X display with a window manager (openbox, when it is
# installed), imports a file through the open dialog as a person would (click, type the path,
# Enter), checks the caption and that the list's frame is drawn whole, opens the import report
# with Ctrl+R and checks that it stands whole on the screen, comes back from its icon and
# closes with Esc, and quits with the button. QT_FONT_DPI and QT_SCALE_FACTOR pass through;
# LINKFANG_SMOKE_SCREEN sets the display's size (1024x768x24), and LINKFANG_SMOKE_SHOT names a
# file for a picture of the report window.
# usage: smoke.sh LINKFANG FIXTURE EXPECTED_CAPTION
set -euo pipefail

if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is not installed: skipped"
  exit 77
fi
if [[ -z "${LINKFANG_SMOKE_DISPLAY:-}" ]]; then
  exec env LINKFANG_SMOKE_DISPLAY=1 xvfb-run -n "${LINKFANG_XVFB_SERVERNUM:-99}" -a -s "-screen 0 ${LINKFANG_SMOKE_SCREEN:-1024x768x24}" \
    "$0" "$@"
fi

binary=$1 fixture=$2 expected=$3
export QT_QPA_PLATFORM=xcb

source "$(dirname "$0")/script_helpers.sh"

source "$(dirname "$0")/../../scripts/window-points.sh"

caption_is() { [[ "$(xdotool getwindowname "$window")" == "$1" ]]; }

wm_pid=
if command -v openbox >/dev/null; then
  openbox >/dev/null 2>&1 &
  wm_pid=$!
  sleep 0.5
fi
"$binary" &
pid=$!
trap 'kill "$pid" $wm_pid 2>/dev/null || true' EXIT

window=$(timeout 20 xdotool search --sync --all --onlyvisible --pid "$pid" --name '^Linkfang$' |
  head -1) || fail "no main window captioned Linkfang"
echo "main window $window"

click_design "$window" 60 20  # Import
dialog=$(timeout 20 xdotool search --sync --all --onlyvisible --pid "$pid" --name '^Open$' |
  head -1) || fail "Import showed no open dialog"
# Keys sent while a loaded X server is still settling the new dialog can be lost, so the path
# is typed again (replacing what the field holds) if the dialog is still open after a while.
dialog_open() { xwininfo -id "$dialog" 2>/dev/null | grep -q 'IsViewable'; }
for attempt in 1 2 3; do
  xdotool windowfocus --sync "$dialog"
  xdotool key --clearmodifiers alt+n ctrl+a  # the field of the file name, all of it
  xdotool type --delay 5 "$fixture"
  xdotool key Return
  wait_until 10 caption_is "$expected" && break
  dialog_open || break
  echo "attempt $attempt: the open dialog took no path yet"
done
caption_is "$expected" ||
  fail "caption is '$(xdotool getwindowname "$window")', not '$expected'"
echo "caption: $expected"
# The list's frame line along the bottom of the client area and at the list's right edge is
# drawn: it is darker than the list's white base. At a fractional scale it was cut off.
# At scale 2 the line is two pixels deep and its outer pixel the lighter one: the darker of
# the pixel and its inner neighbour (dx, dy) counts.
frame_line_drawn() {
  local shot=$1 x=$2 y=$3 dx=$4 dy=$5
  local level
  level=$(convert "$shot" -format \
    "%[fx:int(255*min(p{$x,$y}.intensity,p{$((x + dx)),$((y + dy))}.intensity))]" info:)
  ((level < 230)) || fail "no frame line at $x,$y of the main window (level $level)"
}
shot=$(mktemp --suffix=.png)
trap 'kill "$pid" $wm_pid 2>/dev/null || true; rm -f "$shot"' EXIT
import -window "$window" "$shot"
eval "$(xdotool getwindowgeometry --shell "$window")"
[[ "$(identify -format %wx%h "$shot")" == "${WIDTH}x${HEIGHT}" ]] ||
  fail "the screenshot is $(identify -format %wx%h "$shot"), the window ${WIDTH}x${HEIGHT}"
frame_line_drawn "$shot" $((WIDTH * 300 / 500)) $((HEIGHT - 1)) 0 -1
frame_line_drawn "$shot" $((WIDTH * 497 / 500 - 1)) $((HEIGHT - 20)) -1 0
echo "frame line of the list: drawn"

xprop -id "$window" _NET_WM_ICON_NAME | grep -q '= "Linkfang"$' ||
  fail "the minimized program is not named Linkfang: $(xprop -id "$window" _NET_WM_ICON_NAME)"

# The import report, from the keyboard: whole inside the screen, frame included.
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers ctrl+r
report=$(timeout 20 xdotool search --sync --all --onlyvisible --pid "$pid" --name '^Import report' |
  head -1) || fail "Ctrl+R showed no report window"
wait_until 10 viewable "$report" || fail "the report window is not shown"
sleep 0.5
read -r screen_width screen_height < <(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
read -r outer_left outer_top outer_width outer_height < <(outer_geometry "$report")
((outer_left >= 0 && outer_top >= 0 && outer_left + outer_width <= screen_width &&
  outer_top + outer_height <= screen_height)) ||
  fail "the report window's frame ${outer_width}x${outer_height}+${outer_left}+${outer_top} leaves the ${screen_width}x${screen_height} screen"
echo "report window: ${outer_width}x${outer_height}+${outer_left}+${outer_top} on ${screen_width}x${screen_height}"
if [[ -n "${LINKFANG_SMOKE_SHOT:-}" ]]; then
  import -window root -crop "${outer_width}x${outer_height}+${outer_left}+${outer_top}" +repage \
    "$LINKFANG_SMOKE_SHOT"
  echo "picture: $LINKFANG_SMOKE_SHOT"
fi
# From its icon back to the front with Ctrl+R in the main window, then closed with Esc.
xdotool windowminimize --sync "$report"
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers ctrl+r
wait_until 10 viewable "$report" || fail "Ctrl+R left the report window minimized"
xdotool windowactivate --sync "$report" >/dev/null 2>&1 || xdotool windowfocus --sync "$report"
xdotool key --clearmodifiers Escape
wait_until 10 bash -c "! xwininfo -id $report 2>/dev/null | grep -q IsViewable" ||
  fail "Esc did not close the report window"
echo "report window: back from its icon with Ctrl+R, closed with Esc"

for attempt in 1 2 3; do
  click_design "$window" 61 236  # Quit
  wait_until 10 bash -c "! kill -0 $pid" && break
  echo "attempt $attempt: the click on Quit did not arrive"
done
kill -0 "$pid" 2>/dev/null && fail "Quit did not end the program"
status=0
wait "$pid" || status=$?
trap 'kill $wm_pid 2>/dev/null || true; rm -f "$shot"' EXIT
[[ $status -eq 0 ]] || fail "exit code $status after Quit"
echo "Quit: exit code 0"
