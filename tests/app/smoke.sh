#!/usr/bin/env bash
# Starts the real program on a virtual X display, imports a file through the open dialog as a
# person would (click, type the path, Enter), checks the caption and that the list's frame is
# drawn whole, and quits with the button. QT_FONT_DPI and QT_SCALE_FACTOR pass through.
# usage: smoke.sh LINKFANG FIXTURE EXPECTED_CAPTION
set -euo pipefail

if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run is not installed: skipped"
  exit 77
fi
if [[ -z "${LINKFANG_SMOKE_DISPLAY:-}" ]]; then
  exec env LINKFANG_SMOKE_DISPLAY=1 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

binary=$1 fixture=$2 expected=$3
export QT_QPA_PLATFORM=xcb

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# wait_until SECONDS COMMAND...: polls COMMAND until it succeeds.
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

# Clicks at a point given in the main window's design pixels (client area 500 x 250 at the
# window's bottom, below the menu bar).
click_design() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  local x=$((WIDTH * $1 / 500)) y=$((HEIGHT - WIDTH * (250 - $2) / 500))
  xdotool mousemove --window "$window" "$x" "$y" click 1
}

caption_is() { [[ "$(xdotool getwindowname "$window")" == "$1" ]]; }

"$binary" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

window=$(timeout 20 xdotool search --sync --all --onlyvisible --pid "$pid" --name '^Linkfang$' |
  head -1) || fail "no main window captioned Linkfang"
echo "main window $window"

click_design 60 20  # Import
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
frame_line_drawn() {
  local shot=$1 x=$2 y=$3
  local level
  level=$(convert "$shot" -format "%[fx:int(255*p{$x,$y}.intensity)]" info:)
  ((level < 230)) || fail "no frame line at $x,$y of the main window (level $level)"
}
shot=$(mktemp --suffix=.png)
trap 'kill "$pid" 2>/dev/null || true; rm -f "$shot"' EXIT
import -window "$window" "$shot"
eval "$(xdotool getwindowgeometry --shell "$window")"
[[ "$(identify -format %wx%h "$shot")" == "${WIDTH}x${HEIGHT}" ]] ||
  fail "the screenshot is $(identify -format %wx%h "$shot"), the window ${WIDTH}x${HEIGHT}"
frame_line_drawn "$shot" $((WIDTH * 300 / 500)) $((HEIGHT - 1))
frame_line_drawn "$shot" $((WIDTH * 497 / 500 - 1)) $((HEIGHT - 20))
echo "frame line of the list: drawn"

xprop -id "$window" _NET_WM_ICON_NAME | grep -q '= "Linkfang"$' ||
  fail "the minimized program is not named Linkfang: $(xprop -id "$window" _NET_WM_ICON_NAME)"

for attempt in 1 2 3; do
  click_design 61 236  # Quit
  wait_until 10 bash -c "! kill -0 $pid" && break
  echo "attempt $attempt: the click on Quit did not arrive"
done
kill -0 "$pid" 2>/dev/null && fail "Quit did not end the program"
status=0
wait "$pid" || status=$?
trap 'rm -f "$shot"' EXIT
[[ $status -eq 0 ]] || fail "exit code $status after Quit"
echo "Quit: exit code 0"
