#!/usr/bin/env bash
# linkfang-collect loads the module with the HTML parser (liblinkfang-pages.so) from one place
# only, fixed relative to the program's own file: a copy of both kept in that layout works,
# through a symbolic link too, while a copy without the module still imports and saves by the
# old rules and fails --html, --report and --bookmarks (whose titles take the parser) with one
# line and exit code 1, writing nothing, even with the module in the current directory, its
# parent layout or LD_LIBRARY_PATH.
set -uo pipefail
source "$(dirname "$0")/../script_checks.sh"
collect=$(realpath "$1")
module=$(realpath "$2")
scratch_dir linkfang-pages

# The module's place as the build gives it, from the program's folder ("../lib/...").
from_program=$(realpath --relative-to="$(dirname "$collect")" "$module")
[[ $from_program == ../* ]] || { echo "FAIL: the module lies at $module, not beside bin/" >&2; exit 1; }

# install ROOT [with-module]: the program as ROOT/bin/linkfang-collect, with its module where
# it looks for it or without.
install() {
  mkdir -p "$1/bin"
  cp "$collect" "$1/bin/linkfang-collect"
  if [[ ${2:-} == with-module ]]; then
    mkdir -p "$(dirname "$1/bin/$from_program")"
    cp "$module" "$1/bin/$from_program"
  fi
}

# run PROGRAM ARGS...: runs in $dir/work, standard output and error into $dir/out and $dir/err.
run() {
  (cd "$dir/work" && "$@") >"$dir/out" 2>"$dir/err"
}

mkdir "$dir/work"
printf '<a href="http://a.example/">Alpha</a>\r\n<a href="https://b.example/page">Beta</a>\r\n' \
  >"$dir/work/page.htm"
printf '<a href="https://c.example/">Gamma</a>\n' >"$dir/work/https.htm"

# What the program in the build tree gives, to hold the copies against.
for args in "page.htm --urls -" "https.htm --urls -" "--html page.htm --urls -" "--report page.htm"; do
  # shellcheck disable=SC2086 # the arguments are words
  run "$collect" $args
  cp "$dir/out" "$dir/want-out.${args// /_}"
  cp "$dir/err" "$dir/want-err.${args// /_}"
done
grep -q 'no entry taken from its 1 anchor' "$dir/want-err.https.htm_--urls_-" ||
  fail "the build's program gives no hint for https.htm: '$(<"$dir/want-err.https.htm_--urls_-")'"

# Only a file that gave nothing loads the module, for its hint: a run whose files all give
# entries starts and ends without the parser. The loader names each library it loads.
loads() {
  (cd "$dir/work" && LD_DEBUG=files "$collect" "$@" 2>&1 >/dev/null) | grep -qE "file=[^ ]*($(basename "$module")|libxml2)"
}
! loads page.htm --urls - || fail "a run whose file gave entries loaded the parser"
loads https.htm --urls - || fail "a run whose file gave nothing did not load the parser for its hint"

# same PROGRAM ARGS: the program gives what the build's program gave for ARGS.
same() {
  local program=$1 args=$2
  # shellcheck disable=SC2086
  run "$program" $args
  local code=$?
  [[ $code -eq 0 ]] || fail "$program $args: exit code $code: $(<"$dir/err")"
  cmp -s "$dir/out" "$dir/want-out.${args// /_}" || fail "$program $args: stdout is '$(<"$dir/out")'"
  cmp -s "$dir/err" "$dir/want-err.${args// /_}" || fail "$program $args: stderr is '$(<"$dir/err")'"
}

install "$dir/installed" with-module
mkdir "$dir/elsewhere"
ln -s "$dir/installed/bin/linkfang-collect" "$dir/elsewhere/collect"
for program in "$dir/installed/bin/linkfang-collect" "$dir/elsewhere/collect"; do
  for args in "page.htm --urls -" "https.htm --urls -" "--html page.htm --urls -" "--report page.htm"; do
    same "$program" "$args"
  done
done

# Without its module, with the module planted where a lookup by the current directory, the
# loader's search path or a path relative to either would find it: beside the work folder's
# files, in the layout under the work folder's parent, in LD_LIBRARY_PATH.
install "$dir/alone"
alone=$dir/alone/bin/linkfang-collect
cp "$module" "$dir/work/"
mkdir -p "$(dirname "$dir/work/$from_program")"
cp "$module" "$dir/work/$from_program"
mkdir "$dir/libs"
cp "$module" "$dir/libs/"
export LD_LIBRARY_PATH=$dir/libs

# The old import needs no parser: the same list and file, and the hint, which only adds to a
# run, left out.
same "$alone" "page.htm --urls -"
run "$alone" https.htm --urls -
code=$?
[[ $code -eq 0 && ! -s $dir/out && $(<"$dir/err") == "Linkfang: 0 URLs collected" ]] ||
  fail "https.htm without the module: exit code $code, stdout '$(<"$dir/out")', stderr '$(<"$dir/err")'"

expected_path=$(realpath -m "$dir/alone/bin/$from_program")
for args in "--html page.htm --page out.htm" "--report page.htm --page out.htm" \
  "--report --html page.htm" "page.htm --bookmarks out.htm"; do
  # shellcheck disable=SC2086
  run "$alone" $args
  code=$?
  [[ $code -eq 1 ]] || fail "$args without the module: exit code $code, not 1"
  [[ $(wc -l <"$dir/err") -eq 1 &&
    $(<"$dir/err") == "linkfang-collect: cannot load the HTML parser: $expected_path: "*. ]] ||
    fail "$args without the module: stderr is '$(<"$dir/err")'"
  [[ ! -s $dir/out ]] || fail "$args without the module: stdout is '$(<"$dir/out")'"
  [[ ! -e $dir/work/out.htm ]] && ! compgen -G "$dir/work/.linkfang-*" >/dev/null ||
    fail "$args without the module left $(ls -A "$dir/work")"
done

end_checks
echo "the module is found beside the program alone; without it the old import works"
