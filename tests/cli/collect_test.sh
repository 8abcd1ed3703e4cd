#!/usr/bin/env bash
# linkfang-collect end to end. The command line behaves as GNU tools do (--help, --version,
# "--", "-" for standard output, exit 2 on a usage error); a failed import or save exits 1
# with "<message>." on stderr, prints nothing on stdout and leaves an existing output file as
# it was; a failed write to standard output is a failure too; a good run prints the count.
set -uo pipefail
collect=$(realpath "$1")
version=$2
dir=$(mktemp -d "${TMPDIR:-/tmp}/linkfang-cli-XXXXXX")
trap 'rm -rf "$dir"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# check NAME CODE STDOUT STDERR ARGS...: runs the program in $dir/work with ARGS and its
# standard output wherever $stdout_to says ("file" unless a case sets it). STDOUT and STDERR
# are bash patterns for the whole of each stream (quote what must match literally).
stdout_to=file
check() {
  local name=$1 code=$2 want_out=$3 want_err=$4
  shift 4
  local got
  case $stdout_to in
    file) (cd "$dir/work" && "$collect" "$@") >"$dir/stdout" 2>"$dir/stderr" ;;
    full) (cd "$dir/work" && "$collect" "$@") >/dev/full 2>"$dir/stderr" ;;
    closed) (cd "$dir/work" && "$collect" "$@") >&- 2>"$dir/stderr" ;;
    broken-pipe) (cd "$dir/work" && "$collect" "$@") >&"$broken_pipe" 2>"$dir/stderr" ;;
  esac
  got=$?
  [[ $stdout_to == file ]] || : >"$dir/stdout"
  [[ $got -eq $code ]] || fail "$name: exit code $got, not $code"
  # shellcheck disable=SC2053 # the expectations are patterns
  [[ $(<"$dir/stdout") == $want_out ]] || fail "$name: stdout is '$(<"$dir/stdout")'"
  # shellcheck disable=SC2053
  [[ $(<"$dir/stderr") == $want_err ]] || fail "$name: stderr is '$(<"$dir/stderr")'"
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

mkdir "$dir/in" "$dir/out" "$dir/work"
printf '<a href="http://a.example/">Alpha</a>\r\n<A HREF="HTTP://B.EXAMPLE">Beta</A>\r\n' >"$dir/in/good.htm"
cp "$dir/in/good.htm" "$dir/work/-x"
cp "$dir/in/good.htm" "$dir/work/good.htm"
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
# ls sorts by the collation of LC_COLLATE, which puts links.htm first in most locales.
[[ $(LC_ALL=C ls -A "$dir/out") == $'links.TXT\nlinks.htm' ]] || fail "files left in the output folder: $(ls -A "$dir/out")"

# A good run replaces the old files and prints the last count caption.
out=$("$collect" "$dir/in/good.htm" --urls "$dir/out/links.TXT" 2>"$dir/stderr")
[[ $? -eq 0 && $out == "Linkfang: 0 URLs collected" && ! -s $dir/stderr ]] || fail "--urls printed '$out'"
printf 'http://a.example\r\nHTTP://B.EXAMPLE\r\n' | cmp -s - "$dir/out/links.TXT" || fail "wrong URL list"
out=$("$collect" "$dir/in/good.htm" "$dir/in/good.htm" --page "$dir/out/links.htm" 2>"$dir/stderr")
[[ $? -eq 0 && $out == "Linkfang: 2 URLs collected" && ! -s $dir/stderr ]] || fail "--page printed '$out'"
grep -q $'^<br><br>2 URLs collected; ' "$dir/out/links.htm" || fail "the link page does not count 2 links"

# The command line. Usage errors name what is wrong, then the synopsis and where help is.
usage_error="*: *"$'\n'"Usage: linkfang-collect \[--html\] FILE... (--page OUT | --urls OUT)"$'\n'"Try '*' for more information."
two=$'Linkfang: 2 URLs collected'
#     name                       code stdout               stderr          arguments
check "help"                     0 "Usage: linkfang-collect *--page OUT*--urls OUT*--html*--help*--version*Exit status*" "" \
  --help
check "help wins over the rest"  0 "Usage: *"             ""              good.htm --help --bogus
check "version"                  0 "linkfang-collect $version" ""      --version
check "no arguments"             2 ""                     "$usage_error"
check "no output"                2 ""                     "$usage_error"  good.htm
check "no input"                 2 ""                     "$usage_error"  --urls out.txt
check "output without a name"    2 ""                     "$usage_error"  good.htm --page
check "two outputs"              2 ""                     "$usage_error"  good.htm --page a.htm --urls b.txt
check "the same output twice"    2 ""                     "$usage_error"  good.htm --page a.htm --page a.htm
check "unknown option"           2 ""                     "$usage_error"  good.htm --bogus --page a.htm
check "unknown short option"     2 ""                     "$usage_error"  -x --page a.htm
check "-- ends the options"      0 "$two"                 ""              --page a.htm -- -x
check "options among the files"  0 "$two"                 ""              good.htm --page=b.htm -- -x
check "abbreviated option"       0 "Linkfang: 0 URLs collected" ""      good.htm --ur c.txt
cmp -s "$dir/work/-x" "$dir/in/good.htm" || fail "the input named -x was changed"
[[ -s $dir/work/a.htm && -s $dir/work/b.htm && -s $dir/work/c.txt ]] || fail "the outputs of the good runs are missing"

# "-" is standard output: only the file's bytes go there, the caption to stderr. The page is
# the one a file named "-" would hold, to the byte.
page=$'<HTML>\r\n<HEAD>\r\n<TITLE>Linkfang - -</TITLE>\r\n</HEAD>\r\n<BODY>\r\n<h1>Linkfang</h1>\r\n'
page+=$'<i>written by <a href="http://linkfang.example/team">The Linkfang Team</a></i>\r\n'
page+="<br><br>2 URLs collected; $(LC_ALL=C date +%-m/%-d/%y)"$'\r\n'
page+=$'<br>To include the links into your own files,\r\n'
page+=$' view the source code and follow the directions.<hr>\r\n'
page+=$'<!-- COPY AND PASTE THE FOLLOWING CODE INTO YOUR OWN HTML - FILE -->\r\n'
page+=$'<li><a href="http://a.example">Alpha</a></li>\r\n<li><a href="HTTP://B.EXAMPLE">Beta</a></li>\r\n'
page+=$'<!-- END OF YOUR CODE -->\r\n</BODY>\r\n</HTML>\r\n'
(cd "$dir/work" && LC_ALL=C "$collect" good.htm --page -) >"$dir/stdout" 2>"$dir/stderr"
[[ $? -eq 0 ]] || fail "--page - failed"
printf '%s' "$page" | cmp -s - "$dir/stdout" || fail "--page - wrote '$(cat -A "$dir/stdout")'"
[[ $(<"$dir/stderr") == "$two" ]] || fail "--page - put '$(<"$dir/stderr")' on stderr"
(cd "$dir/work" && "$collect" good.htm --urls -) >"$dir/stdout" 2>"$dir/stderr"
[[ $? -eq 0 ]] || fail "--urls - failed"
printf 'http://a.example\r\nHTTP://B.EXAMPLE\r\n' | cmp -s - "$dir/stdout" || fail "--urls - wrote '$(cat -A "$dir/stdout")'"
[[ $(<"$dir/stderr") == "Linkfang: 0 URLs collected" ]] || fail "--urls - put '$(<"$dir/stderr")' on stderr"
[[ ! -e $dir/work/- ]] || fail "a file named - was written"

# A standard output that takes nothing fails the run, whether it was to hold the file, the
# caption or the help. A pipe without a reader: a FIFO opened for writing, its reader closed.
mkfifo "$dir/fifo"
exec {reader}<>"$dir/fifo"
exec {broken_pipe}>"$dir/fifo"
exec {reader}<&-
for stdout_to in full closed broken-pipe; do
  case $stdout_to in
    full) write_error="Kapazität des Datenträgers erschöpft." ;;
    closed) write_error="I/O-Fehler 9." ;;
    broken-pipe) write_error="I/O-Fehler 32." ;;
  esac
  check "$stdout_to: page"     1 "" "$write_error"          good.htm --page -
  check "$stdout_to: URLs"     1 "" "Stream-Write-Fehler ." good.htm --urls -
  check "$stdout_to: caption"  1 "" "$write_error"          good.htm --urls d.txt
  check "$stdout_to: help"     1 "" "$write_error"          --help
  check "$stdout_to: version"  1 "" "$write_error"          --version
  # The file itself was saved before the caption failed.
  [[ -s $dir/work/d.txt ]] || fail "$stdout_to: the URL list was not saved"
  rm -f "$dir/work/d.txt"
done
exec {broken_pipe}>&-
[[ ! -e $dir/work/- ]] || fail "a failed write to standard output left a file named -"

# --report: the import report on standard output, the count caption its last line, and the
# saved files byte for byte those of a run without it.
stdout_to=file
tab=$'\t'
good_report="good.htm$tab#${tab}2 anchors: 2 taken"$'\n'
good_report+="good.htm${tab}1${tab}taken${tab}http://a.example/"$'\n'
good_report+="good.htm${tab}2${tab}taken${tab}HTTP://B.EXAMPLE"$'\n'
printf '<a href="https://s.example/\x01">S</a>\n<a href="http://l.example">L</a>\n' >"$dir/work/lf.htm"
lf_report="lf.htm$tab#${tab}2 anchors: 1 taken, 1 scheme"$'\n'
lf_report+="lf.htm$tab#${tab}its lines end with LF alone, so Linkfang read it as one line; saved with CR LF line ends every line is read (e.g. unix2dos)"$'\n'
# A pattern: the backslash of \x01 is doubled to stand for itself.
lf_report+="lf.htm${tab}1${tab}scheme${tab}https://s.example/"'\\x01'$'\n'
lf_report+="lf.htm${tab}1${tab}taken${tab}http://l.example"
check "report alone"             0 "$good_report$two"     ""              --report good.htm
check "report and URL list"      0 "$good_report${lf_report}"$'\n'"Linkfang: 0 URLs collected" "" \
  --report good.htm lf.htm --urls r.txt
(cd "$dir/work" && "$collect" good.htm lf.htm --urls plain.txt >/dev/null)
cmp -s "$dir/work/r.txt" "$dir/work/plain.txt" || fail "--report changed the URL list"
check "report and page"          0 "$good_report$two"     ""              good.htm --page r.htm --report
# The page names itself, so the plain one is written under the same name elsewhere.
mkdir "$dir/plain"
(cd "$dir/plain" && "$collect" ../work/good.htm --page r.htm >/dev/null)
cmp -s "$dir/work/r.htm" "$dir/plain/r.htm" || fail "--report changed the link page"
check "report of a failed file"  1 "$good_report"*"long.htm$tab#${tab}import failed: Integer-Überlauf; 0 anchors: 0 taken" \
  "Integer-Überlauf." --report good.htm "$dir/in/long.htm" "$dir/in/good.htm"
check "report beside page on -"  2 ""                     "*: --report writes to standard output*"  --report good.htm --page -
check "report without a file"   2 ""                     "$usage_error"  --report

# --html: every http(s) link of the pages, in any layout, into the same list; the same
# failures, and a page read as HTML has no line limit.
printf '<a href="https://h.example/one">One</a><A HREF=http://h.example/two>Two</a>\n' >"$dir/work/h.htm"
printf '<base href="https://h.example/d/"><a class=x href="three">Three</a>\n' >"$dir/work/base.htm"
check "html"                     0 "Linkfang: 0 URLs collected" "" --html h.htm base.htm good.htm --urls h.txt
printf 'http://a.example\r\nHTTP://B.EXAMPLE\r\nhttps://h.example/one\r\nhttps://h.example/d/three\r\nhttp://h.example/two\r\n' |
  cmp -s - "$dir/work/h.txt" || fail "--html: wrong URL list: $(cat -A "$dir/work/h.txt")"
check "html after the files"     0 "Linkfang: 2 URLs collected" "" h.htm --page h2.htm --html
cp "$dir/out/links.htm" "$dir/links.htm.before"
expect_failure "html, missing file" "Datei nicht gefunden" --html "$dir/in/good.htm" "$dir/in/missing.htm" --page "$dir/out/links.htm"
check "html, 32768 lines"        0 "Linkfang: 0 URLs collected" "" --html "$dir/in/long.htm" --urls long.txt
cmp -s "$dir/out/links.htm" "$dir/links.htm.before" || fail "a failed --html import changed the old link page"

if [[ $failures -gt 0 ]]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all linkfang-collect checks passed"
