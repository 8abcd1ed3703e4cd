#!/usr/bin/env bash
# Without a display, linkfang and scripts/run each print one line that says so and how to run
# it anyway, and exit 1: linkfang before Qt aborts, scripts/run before it installs or builds.
# usage: no_display.sh LINKFANG SCRIPTS_RUN
set -uo pipefail
source "$(dirname "$0")/../script_checks.sh"
linkfang=$1 run=$2
scratch_dir linkfang-no-display

# expect NAME LINE COMMAND...: exit 1, nothing on stdout, exactly LINE on stderr.
expect() {
  local name=$1 line=$2
  shift 2
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" >"$dir/stdout" 2>"$dir/stderr"
  local code=$?
  [[ $code -eq 1 ]] || fail "$name: exit code $code, not 1"
  [[ ! -s $dir/stdout ]] || fail "$name: printed '$(<"$dir/stdout")' on stdout"
  printf '%s\n' "$line" | cmp -s - "$dir/stderr" || fail "$name: stderr is '$(<"$dir/stderr")'"
}

line="linkfang: Linkfang needs a graphical session, but neither DISPLAY nor WAYLAND_DISPLAY is set; to run it anyway, start it on a virtual display: xvfb-run -a linkfang (package xvfb)"
expect "linkfang" "$line" "$linkfang"
expect "linkfang with empty variables and Qt options" "$line" \
  DISPLAY= WAYLAND_DISPLAY= QT_QPA_PLATFORM= "$linkfang" -style fusion

# A copy of scripts/run alone: had it gone on, it would have failed on the missing
# install-deps with another message, or left a build folder.
mkdir -p "$dir/tree/scripts"
cp "$run" "$dir/tree/scripts/run"
expect "scripts/run" "scripts/run: Linkfang needs a graphical session, but neither DISPLAY nor WAYLAND_DISPLAY is set; to run it anyway, start it on a virtual display: xvfb-run -a scripts/run (package xvfb)" \
  "$dir/tree/scripts/run"
[[ $(ls -A "$dir/tree") == scripts ]] || fail "scripts/run left $(ls -A "$dir/tree")"

end_checks
echo "without a display both stop with the one line"
