#!/usr/bin/env bash
# linkfang-collect checks the module with the HTML parser before the loader maps it: a module
# cut short anywhere, zeroed, with one byte of its code changed, empty, a folder or missing is
# refused. --html and --report then fail with one line and exit code 1, writing nothing; a plain
# import of a page that gave nothing, which loads the module only for its hint, leaves the hint
# out and saves OUT as it would have, with exit code 0. The module stripped as the package
# strips it is still the one the program was built with. The link checker's module is checked
# the same way.
set -uo pipefail
source "$(dirname "$0")/../script_checks.sh"
collect=$(realpath "$1")
module=$(realpath "$2")
version=$3
scratch_dir linkfang-damaged
from_program=$(realpath --relative-to="$(dirname "$collect")" "$module")
size=$(stat -c %s "$module")
# The section table ends the file, so a module cut anywhere past its ELF header lacks it.
read -r sections_at sections < <(readelf -hW "$module" |
  awk -F: '/Start of section headers/ { a = $2 + 0 } /Number of section headers/ { n = $2 + 0 }
    END { print a, n }')
[[ $((sections_at + sections * 64)) -eq $size ]] ||
  { echo "FAIL: the module's section table does not end it" >&2; exit 1; }
# Offset and size of .text, its code.
read -r text_at text_size < <(readelf -SW "$module" | awk '$2 == ".text" { print $5, $6 }')
text_at=$((16#$text_at)) text_size=$((16#$text_size))

mkdir -p "$dir/bin" "$dir/work"
cp "$collect" "$dir/bin/linkfang-collect"
program=$dir/bin/linkfang-collect
placed=$(realpath -m "$dir/bin/$from_program")
mkdir -p "$(dirname "$placed")"
printf '<a href="http://a.example/">Alpha</a>\r\n' >"$dir/work/page.htm"
printf '<a href="https://c.example/">Gamma</a>\n' >"$dir/work/https.htm"

# The three commands: the module is needed by the first two, and wanted only for the hint of
# https.htm (which gives nothing) by the third.
commands=("--html page.htm --page out.htm" "--report page.htm --page out.htm"
  "page.htm https.htm --urls out.txt")

# run ARGS: runs the placed program in the work folder; out, err, code and the saved file.
run() {
  rm -f "$dir/work"/out.*
  # shellcheck disable=SC2086 # the arguments are words
  (cd "$dir/work" && "$program" $1) >"$dir/out" 2>"$dir/err"
  code=$?
}

# What the good module gives for each command, to hold the others against.
cp "$module" "$placed"
for i in "${!commands[@]}"; do
  run "${commands[i]}"
  [[ $code -eq 0 ]] || fail "with the good module '${commands[i]}' gave exit code $code"
  cp "$dir/out" "$dir/want-out.$i"
  cp "$dir/err" "$dir/want-err.$i"
  cat "$dir/work"/out.* >"$dir/want-file.$i"
done
[[ $(<"$dir/want-err.2") == *"https.htm: no entry taken from its 1 anchor;"* ]] ||
  fail "with the good module the plain import gave no hint: '$(<"$dir/want-err.2")'"
[[ $(<"$dir/want-file.2") == $'http://a.example\r' ]] ||
  fail "the good run saved '$(<"$dir/want-file.2")'"

# same I WHAT: the run of command I gave what the good module's did.
same() {
  cmp -s "$dir/out" "$dir/want-out.$1" || fail "$2: stdout is '$(<"$dir/out")'"
  cat "$dir/work"/out.* 2>/dev/null | cmp -s - "$dir/want-file.$1" ||
    fail "$2: OUT holds '$(cat "$dir/work"/out.* 2>&1)'"
}

# The table: a name, how the module is made from the good one, and the reason the program
# gives; "loads" where it must load.
cut_to() { head -c "$1" "$module" >"$placed"; }
flip_at() {
  cp "$module" "$placed"
  local byte
  byte=$(od -An -tu1 -j "$1" -N1 "$module" | tr -d ' ')
  printf '%b' "\\$(printf %03o $((byte ^ 0xFF)))" |
    dd of="$placed" bs=1 seek="$1" conv=notrunc status=none
}
half=$((size / 2))
cases=(
  "missing|rm -rf '$placed'|No such file or directory"
  "a folder|rm -f '$placed' && mkdir '$placed'|not a regular file"
  "empty|: >'$placed'|cut short: 0 bytes, where its ELF headers need 64"
  "cut at 40 bytes|cut_to 40|cut short: 40 bytes, where its ELF headers need 64"
  "cut at 4096 bytes|cut_to 4096|cut short: 4096 bytes, where its ELF headers need $size"
  "cut in half|cut_to $half|cut short: $half bytes, where its ELF headers need $size"
  "cut by its last byte|cut_to $((size - 1))|cut short: $((size - 1)) bytes, where its ELF headers need $size"
  "zeroed|head -c $size /dev/zero >'$placed'|not an ELF shared object"
  "a byte of its code changed|flip_at $((text_at + text_size / 2))|not the module linkfang-collect $version was built with (damaged, or from another build)"
  "its first code byte changed|flip_at $text_at|not the module linkfang-collect $version was built with (damaged, or from another build)"
  "stripped as packaged|strip --strip-unneeded -o '$placed' '$module'|loads"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name make reason <<<"$row"
  rm -rf "$placed"
  eval "$make"
  for i in "${!commands[@]}"; do
    command=${commands[i]}
    run "$command"
    what="$name, $command"
    if [[ $reason == loads ]]; then
      [[ $code -eq 0 ]] || fail "$what: exit code $code: $(<"$dir/err")"
      cmp -s "$dir/err" "$dir/want-err.$i" || fail "$what: stderr is '$(<"$dir/err")'"
      same "$i" "$what"
    elif [[ $command == --* ]]; then
      [[ $code -eq 1 ]] || fail "$what: exit code $code, not 1"
      [[ $(<"$dir/err") == "linkfang-collect: cannot load the HTML parser: $placed: $reason." &&
        $(wc -l <"$dir/err") -eq 1 ]] || fail "$what: stderr is '$(<"$dir/err")'"
      [[ ! -s $dir/out ]] || fail "$what: stdout is '$(<"$dir/out")'"
      left=$(find "$dir/work" -mindepth 1 ! -name page.htm ! -name https.htm)
      [[ -z $left ]] || fail "$what: left $left"
    else
      [[ $code -eq 0 ]] || fail "$what: exit code $code, not 0"
      [[ ! -s $dir/err ]] || fail "$what: stderr is '$(<"$dir/err")'"
      same "$i" "$what"
    fi
  done
done

# The link checker's module goes through the same check: --check fails with one line and sends
# nothing (the one address is mapped to no host all the same).
cp "$module" "$placed"
checker=$(dirname "$module")/liblinkfang-check.so
placed_checker=$(dirname "$placed")/liblinkfang-check.so
checker_size=$(stat -c %s "$checker")
checker_half=$((checker_size / 2))
for row in "zeroed|head -c $checker_size /dev/zero|not an ELF shared object" \
  "cut in half|head -c $checker_half '$checker'|cut short: $checker_half bytes, where its ELF headers need $checker_size"; do
  IFS='|' read -r name make reason <<<"$row"
  eval "$make" >"$placed_checker"
  (cd "$dir/work" && "$program" --check --resolve a.example:80: page.htm) >"$dir/out" 2>"$dir/err"
  code=$?
  [[ $code -eq 1 && ! -s $dir/out &&
    $(<"$dir/err") == "linkfang-collect: cannot load the link checker: $placed_checker: $reason." ]] ||
    fail "checker $name: exit code $code, stdout '$(<"$dir/out")', stderr '$(<"$dir/err")'"
done

end_checks
echo "every damaged module refused before it was loaded; the stripped one loads"
