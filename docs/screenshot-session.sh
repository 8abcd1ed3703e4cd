# What the screenshot scripts share; they source it. Linkfang runs on a virtual display of its
# own, so nothing on the user's screen gets in the picture.
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/window-points.sh"

# on_virtual_display SCREEN SCRIPT ARG...: runs the script again under xvfb-run, with a screen
# of SCREEN (WxHxDEPTH), unless it runs there already; then Qt draws on that display.
on_virtual_display() {
  local screen=$1
  shift
  if [[ -z "${LINKFANG_SCREENSHOT_DISPLAY:-}" ]]; then
    exec env LINKFANG_SCREENSHOT_DISPLAY=1 xvfb-run -a -s "-screen 0 $screen" "$@"
  fi
  export QT_QPA_PLATFORM=xcb
}

# start_window_manager WM...: the first one installed, for title bars (and focus).
start_window_manager() {
  local wm
  for wm in "$@"; do
    if command -v "$wm" >/dev/null; then
      "$wm" >/dev/null 2>&1 &
      sleep 0.5
      return
    fi
  done
}

# start_linkfang BUILD_DIR: sets pid and window, and the window's X, Y, WIDTH and HEIGHT. The
# program ends with the script.
start_linkfang() {
  "$1/app/linkfang" 2>/dev/null &
  pid=$!
  trap 'kill "$pid" 2>/dev/null || true' EXIT
  window=$(timeout 20 xdotool search --sync --all --onlyvisible --pid "$pid" --name '^Linkfang$' |
    head -1)
  eval "$(xdotool getwindowgeometry --shell "$window")"
}

# import_through_dialog PAGE: clicks Import, types the path into the open dialog and waits until
# the dialog has gone.
import_through_dialog() {
  local dialog
  click_design "$window" 60 20  # Import
  dialog=$(timeout 20 xdotool search --sync --all --onlyvisible --pid "$pid" --name '^Open$' |
    head -1)
  xdotool windowfocus --sync "$dialog"
  xdotool type --delay 2 "$1"
  xdotool key Return
  for _ in $(seq 100); do
    xdotool search --all --onlyvisible --pid "$pid" --name '^Open$' >/dev/null || break
    sleep 0.05
  done
}
