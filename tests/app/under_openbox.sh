#!/usr/bin/env bash
# Runs a window test on a virtual X display of the given size with openbox managing its
# windows, as a desktop user's would be: framed, placed, iconified and stacked by a window
# manager. Skipped (77) where xvfb-run or openbox is missing.
# usage: under_openbox.sh WIDTHxHEIGHT COMMAND...
set -euo pipefail

if ! command -v xvfb-run >/dev/null || ! command -v openbox >/dev/null; then
  echo "xvfb-run or openbox is not installed: skipped"
  exit 77
fi
if [[ -z "${LINKFANG_OPENBOX_DISPLAY:-}" ]]; then
  exec env LINKFANG_OPENBOX_DISPLAY=1 xvfb-run -n "${LINKFANG_XVFB_SERVERNUM:-99}" -a -s "-screen 0 ${1}x24" "$0" "$@"
fi
shift

source "$(dirname "$0")/script_helpers.sh"

openbox >/dev/null 2>&1 &
wm_pid=$!
trap 'kill "$wm_pid" 2>/dev/null || true' EXIT
# The window manager is ready once it names itself on the root window.
wait_until 10 bash -c "xprop -root -notype _NET_SUPPORTING_WM_CHECK | grep -q 'window id'" ||
  fail "openbox did not start"

status=0
QT_QPA_PLATFORM=xcb "$@" || status=$?
exit "$status"
