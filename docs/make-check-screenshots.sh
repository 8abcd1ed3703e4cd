#!/usr/bin/env bash
# Photographs the Links menu's work: the marks and a tooltip on the main window, the progress
# bar while a check waits for a server, and the check results window, at scale 1 and at
# QT_SCALE_FACTOR=2, as the end-to-end window test leaves them: the real checker against the
# loopback test server, on a virtual display with openbox (or twm) for frames and focus.
# usage: docs/make-check-screenshots.sh [BUILD_DIR [OUT_DIR]]   (OUT_DIR: BUILD_DIR/check-shots)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=${2:-$build/check-shots}
if [[ -z "${LINKFANG_SCREENSHOT_SCALE:-}" ]]; then
  LINKFANG_SCREENSHOT_SCALE=1 "$0" "$build" "$out"
  LINKFANG_SCREENSHOT_SCALE=2 "$0" "$build" "$out"
  exit 0
fi
source "$root/docs/screenshot-session.sh"
on_virtual_display 1600x1000x24 "$0" "$build" "$out"
[[ $LINKFANG_SCREENSHOT_SCALE == 2 ]] && export QT_SCALE_FACTOR=2
start_window_manager openbox twm
LINKFANG_CHECK_SHOTS="$out/${LINKFANG_SCREENSHOT_SCALE}x" QTEST_FUNCTION_TIMEOUT=120000 \
  "$build/tests/app/app_link_check_server_test" | grep -E "^(FAIL|   )|no picture" >&2 || true
echo "wrote $out/${LINKFANG_SCREENSHOT_SCALE}x/{marks,progress,results}.png"
