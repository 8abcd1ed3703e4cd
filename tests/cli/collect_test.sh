#!/usr/bin/env bash
# linkfang-collect end to end: a failed import exits 1 with "<message>." on stderr, prints
# nothing on stdout and leaves an existing output file as it was; a good run prints the count.
set -uo pipefail
collect=$1
dir=$(mktemp -d "${TMPDIR:-/tmp}/linkfang-cli-XXXXXX")
trap 'rm -rf "$dir"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# expect_failure NAME MESSAGE ARGS...: exit code 1, exactly "MESSAGE." and a line end on
# stderr, nothing on stdout.
expect_failure() {
  local name=$1 message=$2
  shift 2
  "$collect" "$@" >"$dir/stdout" 2>"$dir/stderr"
  local code=$?
  [[ $code -eq 1 ]] || fail "$name: exit code $code, not 1"
  printf '%s.\n' "$message" | cmp -s - "$dir/stderr" || fail "$name: stderr is '$(cat "$dir/stderr")', not '$message.'"
  [[ ! -s $dir/stdout ]] || fail "$name: printed '$(cat "$dir/stdout")' on stdout"
}

mkdir "$dir/in" "$dir/out"
printf '<a href="http://a.example/">Alpha</a>\r\n<A HREF="HTTP://B.EXAMPLE">Beta</A>\r\n' >"$dir/in/good.htm"
mkdir "$dir/in/folder.htm"
# 32768 lines: one more than the line count may reach.
head -c 32768 /dev/zero | tr '\0' '\r' >"$dir/in/long.htm"
printf 'old page\r\n' >"$dir/out/links.htm"
printf 'old urls\r\n' >"$dir/out/links.TXT"
cp "$dir/out/links.htm" "$dir/links.htm.before"
cp "$dir/out/links.TXT" "$dir/links.TXT.before"

for form in --page --urls; do
  [[ $form == --page ]] && out=$dir/out/links.htm || out=$dir/out/links.TXT
  expect_failure "missing file $form" "Datei nicht gefunden" "$dir/in/missing.htm" "$form" "$out"
  expect_failure "missing folder $form" "Ungültiger Dateiname" "$dir/in/nowhere/a.htm" "$form" "$out"
  expect_failure "directory $form" "Dateizugriff verweigert" "$dir/in/folder.htm" "$form" "$out"
  expect_failure "32768 lines $form" "Integer-Überlauf" "$dir/in/long.htm" "$form" "$out"
  # A good file first: the failure of the second still leaves the old output alone.
  expect_failure "good then missing $form" "Datei nicht gefunden" "$dir/in/good.htm" "$dir/in/missing.htm" "$form" "$out"
done
cmp -s "$dir/out/links.htm" "$dir/links.htm.before" || fail "the old link page was changed"
cmp -s "$dir/out/links.TXT" "$dir/links.TXT.before" || fail "the old URL list was changed"
[[ $(ls -A "$dir/out") == $'links.TXT\nlinks.htm' ]] || fail "files left in the output folder: $(ls -A "$dir/out")"

# A good run replaces the old files and prints the last count caption.
out=$("$collect" "$dir/in/good.htm" --urls "$dir/out/links.TXT" 2>"$dir/stderr")
[[ $? -eq 0 && $out == "Linkfang: 0 URLs collected" && ! -s $dir/stderr ]] || fail "--urls printed '$out'"
printf 'http://a.example\r\nHTTP://B.EXAMPLE\r\n' | cmp -s - "$dir/out/links.TXT" || fail "wrong URL list"
out=$("$collect" "$dir/in/good.htm" "$dir/in/good.htm" --page "$dir/out/links.htm" 2>"$dir/stderr")
[[ $? -eq 0 && $out == "Linkfang: 2 URLs collected" && ! -s $dir/stderr ]] || fail "--page printed '$out'"
grep -q $'^<br><br>2 URLs collected; ' "$dir/out/links.htm" || fail "the link page does not count 2 links"

if [[ $failures -gt 0 ]]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all linkfang-collect checks passed"
