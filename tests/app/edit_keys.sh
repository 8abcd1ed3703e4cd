#!/usr/bin/env bash
# The Edit menu end to end, with the keyboard only, on a virtual X display with a window
# manager: Import through the open dialog, Ctrl+F and Return, Kill, Ctrl+Z, Select Repeated
# Addresses, Kill, Ctrl+A and File > Save selected as ... in both forms. The files saved must be byte for
# byte what linkfang-collect --unique-addresses writes for the same file.
# Runs under under_openbox.sh, which starts the display and the window manager.
# usage: under_openbox.sh 1280x900 edit_keys.sh LINKFANG LINKFANG_COLLECT [SHOTS_DIR]
set -euo pipefail

binary=$1 collect=$2 shots=${3:-}
dir=$(mktemp -d "${TMPDIR:-/tmp}/linkfang-edit-XXXXXX")
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$dir"
}
trap cleanup EXIT

source "$(dirname "$0")/script_helpers.sh"

# Four addresses under six titles (one address in two cases), and "gnome" in two titles.
fixture=$dir/LINKS.HTM
{
  printf '<a href="http://qt.example">Qt Project</a>\r\n'
  printf '<a href="http://QT.EXAMPLE">The Qt Company</a>\r\n'
  printf '<a href="http://gnome.example">GNOME desktop</a>\r\n'
  printf '<a href="http://gnome.example">Gnome Shell</a>\r\n'
  printf '<a href="http://kde.example">KDE Plasma</a>\r\n'
  printf '<a href="http://kde.example/apps">KDE Apps</a>\r\n'
} >"$fixture"

"$binary" &
pid=$!
pids+=("$pid")
window=$(timeout 20 xdotool search --sync --all --onlyvisible --pid "$pid" --name '^Linkfang$' |
  head -1) || fail "no main window captioned Linkfang"
caption() { xdotool getwindowname "$window"; }
caption_is() { [[ "$(caption)" == "$1" ]]; }
expect_caption() {
  wait_until 10 caption_is "$1" || fail "$2: caption is '$(caption)', not '$1'"
  echo "$2: $1"
}
keys() { xdotool key --clearmodifiers --delay 30 "$@"; }
# Keys sent before the window manager has given a window the focus go astray.
wait_active() {
  wait_until 10 bash -c "[[ \$(xdotool getactivewindow) == $1 ]]" || fail "$2"
}

# dialog_type NAME PATH: types PATH into the name field of the file dialog titled NAME and
# presses Return. Keys sent while a loaded X server is still settling a new dialog can be lost,
# so the path is typed again (replacing what the field holds) while the dialog stays open.
dialog_type() {
  local dialog
  dialog=$(timeout 20 xdotool search --sync --all --onlyvisible --pid "$pid" --name "^$1\$" |
    head -1) || fail "no dialog titled $1"
  dialog_open() { xwininfo -id "$dialog" 2>/dev/null | grep -q IsViewable; }
  for attempt in 1 2 3; do
    wait_active "$dialog" "the dialog $1 is not active"
    sleep 0.3
    keys alt+n ctrl+a  # the field of the file name, all of it
    xdotool type --delay 15 "$2"
    keys Return
    wait_until 10 bash -c "! xwininfo -id $dialog 2>/dev/null | grep -q IsViewable" && break
    echo "attempt $attempt: the dialog $1 took no path yet"
  done
  dialog_open && fail "the dialog $1 stayed open"
  wait_active "$window" "the main window did not come back after the dialog $1"
}

xdotool windowactivate --sync "$window"
wait_active "$window" "the main window is not active"
# The focus starts on Import: Space presses it.
keys space
dialog_type Open "$fixture"
expect_caption "Linkfang: 6 URLs collected" "import"
keys Tab  # to the list

# The find bar opens inside the main window, which keeps the keys.
keys ctrl+f
sleep 0.5
wait_active "$window" "Ctrl+F took the keys from the main window"
xdotool type --delay 30 "gnome"
[[ -n $shots ]] && import -window root "$shots/select-matching${SHOT_SUFFIX:-}.png"
keys Return
sleep 0.3
keys d
expect_caption "Linkfang: 4 URLs collected" "Kill of the two that hold gnome"
keys ctrl+z
expect_caption "Linkfang: 6 URLs collected" "Ctrl+Z"
keys ctrl+shift+r
keys d
expect_caption "Linkfang: 4 URLs collected" "Select Repeated Addresses, Kill"

# save_selected PATH: Ctrl+A, File > Save selected as ... (the third item) through the menu
# bar and PATH, once more if no file came of it.
save_selected() {
  for attempt in 1 2 3; do
    keys ctrl+a
    sleep 0.2
    keys alt Down Down Down Return
    dialog_type "Save Selected As" "$1"
    wait_until 5 test -f "$1" && return 0
    echo "attempt $attempt: no $1 yet"
  done
  fail "Save selected wrote no $1; the folder holds: $(ls "$dir")"
}
save_selected "$dir/SELECTED.TXT"
save_selected "$dir/selected.htm"
expect_caption "Linkfang: 4 URLs collected" "a URL list of the selection leaves the list"

"$collect" "$fixture" --unique-addresses --urls "$dir/collect.TXT" >/dev/null
cmp "$dir/SELECTED.TXT" "$dir/collect.TXT" || fail "the selected URL list differs from linkfang-collect's"
mv "$dir/selected.htm" "$dir/saved.htm"
"$collect" "$fixture" --unique-addresses --page "$dir/selected.htm" >/dev/null
cmp "$dir/saved.htm" "$dir/selected.htm" || fail "the selected link page differs from linkfang-collect's"
echo "saved selection: byte for byte linkfang-collect --unique-addresses"

# The Edit menu (Alt, then the arrow keys) and the context menu (the menu key), for the
# screenshots.
if [[ -n $shots ]]; then
  keys alt Right Down
  sleep 0.5
  import -window root "$shots/edit-menu${SHOT_SUFFIX:-}.png"
  keys Escape Escape
  keys Menu
  sleep 0.5
  import -window root "$shots/context-menu${SHOT_SUFFIX:-}.png"
  keys Escape
fi

xdotool windowactivate --sync "$window"
keys alt+F4
wait_until 10 bash -c "! kill -0 $pid" || fail "Alt+F4 did not end the program"
echo "Alt+F4: the program ended"
