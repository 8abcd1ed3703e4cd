#!/usr/bin/env bash
# Photographs the main window with a few links for the README: starts Linkfang on a virtual
# display (with twm for a title bar when it is installed), imports the test bookmarks through
# the open dialog, selects one entry and saves the window, frame included, as screenshot.png.
# usage: docs/make-screenshot.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
source "$root/docs/screenshot-session.sh"
on_virtual_display 800x500x24 "$0" "$build"
start_window_manager twm
start_linkfang "$build"
import_through_dialog "$root/tests/app/data/bookmarks.htm"
for _ in $(seq 100); do
  [[ "$(xdotool getwindowname "$window")" == "Linkfang: "* ]] && break
  sleep 0.05
done
# The third entry, selected.
click_design "$window" 250 40
sleep 0.5
import -window "$window" -frame "$root/docs/screenshot.png"
echo "wrote $root/docs/screenshot.png"
