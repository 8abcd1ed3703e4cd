#!/usr/bin/env bash
# linkfang-collect end to end. The command line behaves as GNU tools do (--help, --version,
# "--", "-" for standard output, exit 2 on a usage error); a failed import or save exits 1
# with "linkfang-collect: FILE: <message>." on stderr, prints nothing on stdout and leaves an
# existing output file as it was; a failed write to standard output is a failure too, and
# one during the reports still lets the save happen; a good run prints the count.
set -uo pipefail
source "$(dirname "$0")/../script_checks.sh"
collect=$(realpath "$1")
version=$2
scratch_dir linkfang-cli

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

for form in --page --urls --bookmarks; do
  [[ $form == --urls ]] && out=$dir/out/links.TXT || out=$dir/out/links.htm
  on="linkfang-collect: $dir/in"
  expect_failure "missing file $form" "$on/missing.htm: Datei nicht gefunden" "$dir/in/missing.htm" "$form" "$out"
  expect_failure "missing folder $form" "$on/nowhere/a.htm: Ungültiger Dateiname" "$dir/in/nowhere/a.htm" "$form" "$out"
  expect_failure "directory $form" "$on/folder.htm: Dateizugriff verweigert" "$dir/in/folder.htm" "$form" "$out"
  expect_failure "32768 lines $form" "$on/long.htm: Integer-Überlauf" "$dir/in/long.htm" "$form" "$out"
  # A good file first: the failure of the second still leaves the old output alone, and the
  # message names the one that failed.
  expect_failure "good then missing $form" "$on/missing.htm: Datei nicht gefunden" "$dir/in/good.htm" "$dir/in/missing.htm" "$form" "$out"
done
# A save that fails names the file it was to write.
expect_failure "page into a missing folder" "linkfang-collect: $dir/nowhere/links.htm: Ungültiger Dateiname" \
  "$dir/in/good.htm" --page "$dir/nowhere/links.htm"
expect_failure "URLs over a folder" "linkfang-collect: $dir/in/folder.htm: Kann Datei $dir/in/folder.htm nicht erstellen" \
  "$dir/in/good.htm" --urls "$dir/in/folder.htm"
cmp -s "$dir/out/links.htm" "$dir/links.htm.before" || fail "the old link page was changed"
cmp -s "$dir/out/links.TXT" "$dir/links.TXT.before" || fail "the old URL list was changed"
# ls sorts by the collation of LC_COLLATE, which puts links.htm first in most locales.
[[ $(LC_ALL=C ls -A "$dir/out") == $'links.TXT\nlinks.htm' ]] || fail "files left in the output folder: $(ls -A "$dir/out")"

# A good run replaces the old files and prints the last count caption.
out=$("$collect" "$dir/in/good.htm" --urls "$dir/out/links.TXT" 2>"$dir/stderr")
[[ $? -eq 0 && $out == "Linkfang: 0 URLs collected" && ! -s $dir/stderr ]] || fail "--urls printed '$out'"
printf 'http://a.example\r\nHTTP://B.EXAMPLE\r\n' | cmp -s - "$dir/out/links.TXT" || fail "wrong URL list"
out=$("$collect" "$dir/in/good.htm" "$dir/in/good.htm" --page "$dir/out/links.htm" 2>"$dir/stderr")
[[ $? -eq 0 && $out == "Linkfang: 2 URLs collected" ]] || fail "--page printed '$out'"
# The second good.htm gave nothing new, and says so.
[[ $(<"$dir/stderr") == "linkfang-collect: $dir/in/good.htm: its 2 links were already in the list" ]] ||
  fail "the file imported again: '$(<"$dir/stderr")'"
grep -q $'^<br><br>2 URLs collected; ' "$dir/out/links.htm" || fail "the link page does not count 2 links"

# The command line. Usage errors name what is wrong, then the synopsis and where help is.
usage_error="*: *"$'\n'"Usage: linkfang-collect \[--html\] FILE... (--page OUT | --urls OUT | --bookmarks OUT)"$'\n'"Try '*' for more information."
two=$'Linkfang: 2 URLs collected'
#     name                       code stdout               stderr          arguments
check "help"                     0 "Usage: linkfang-collect *--page OUT*--urls OUT*--bookmarks OUT*--html*--help*--version*Exit status*"$'\n\n'"Report bugs to: linkfang@linkfang.example"$'\n'"Linkfang home page: <https://linkfang.example/>" "" \
  --help
check "help wins over the rest"  0 "Usage: *"             ""              good.htm --help --bogus
# The copyright line is LICENSE's own.
copyright=$(grep -m1 '^Copyright ' "$(dirname "$0")/../../LICENSE")
check "version"                  0 "linkfang-collect $version"$'\n'"$copyright"$'\n'"License: MIT *" "" --version
check "no arguments"             2 ""                     "$usage_error"
check "no output"                2 ""                     "$usage_error"  good.htm
check "no input"                 2 ""                     "$usage_error"  --urls out.txt
check "output without a name"    2 ""                     "$usage_error"  good.htm --page
check "two outputs"              2 ""                     "$usage_error"  good.htm --page a.htm --urls b.txt
check "empty page name"          2 ""                     "*: OUT is empty*" good.htm --page ''
check "empty URL list name"      2 ""                     "*: OUT is empty*" good.htm --urls=
check "empty name beside another" 2 ""                    "*: OUT is empty*" --page '' --urls u.txt good.htm
check "the same output twice"    2 ""                     "$usage_error"  good.htm --page a.htm --page a.htm
check "unknown option"           2 ""                     "$usage_error"  good.htm --bogus --page a.htm
check "unknown short option"     2 ""                     "$usage_error"  -x --page a.htm
check "-- ends the options"      0 "$two"                 ""              --page a.htm -- -x
check "options among the files"  0 "$two"                 "linkfang-collect: -x: its 2 links were already in the list" \
  good.htm --page=b.htm -- -x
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
# The page's date in the user's own form, where the machine has a locale with one.
if locale -a 2>/dev/null | grep -qiE '^de_DE\.utf-?8$'; then
  (cd "$dir/work" && LC_ALL=de_DE.UTF-8 "$collect" good.htm --page -) >"$dir/stdout" 2>/dev/null
  grep -qF "<br><br>2 URLs collected; $(LC_ALL=de_DE.UTF-8 date +%x)"$'\r' "$dir/stdout" ||
    fail "the page in de_DE is dated '$(grep -a 'URLs collected' "$dir/stdout")'"
fi
(cd "$dir/work" && "$collect" good.htm --urls -) >"$dir/stdout" 2>"$dir/stderr"
[[ $? -eq 0 ]] || fail "--urls - failed"
printf 'http://a.example\r\nHTTP://B.EXAMPLE\r\n' | cmp -s - "$dir/stdout" || fail "--urls - wrote '$(cat -A "$dir/stdout")'"
[[ $(<"$dir/stderr") == "Linkfang: 0 URLs collected" ]] || fail "--urls - put '$(<"$dir/stderr")' on stderr"
[[ ! -e $dir/work/- ]] || fail "a file named - was written"

# A standard output that takes nothing fails the run, whether it was to hold the file, the
# caption or the help. A pipe without a reader (a FIFO opened for writing, its reader closed)
# ends it quietly instead, killed by SIGPIPE as grep and sort are: status 141 in bash.
mkfifo "$dir/fifo"
exec {reader}<>"$dir/fifo"
exec {broken_pipe}>"$dir/fifo"
exec {reader}<&-
for stdout_to in full closed broken-pipe; do
  case $stdout_to in
    full) code=1 write_error="linkfang-collect: Kapazität des Datenträgers erschöpft." url_error="linkfang-collect: Stream-Write-Fehler ." ;;
    closed) code=1 write_error="linkfang-collect: I/O-Fehler 9." url_error="linkfang-collect: Stream-Write-Fehler ." ;;
    broken-pipe) code=141 write_error="" url_error="" ;;
  esac
  check "$stdout_to: page"     $code "" "$write_error"    good.htm --page -
  check "$stdout_to: URLs"     $code "" "$url_error"      good.htm --urls -
  check "$stdout_to: caption"  $code "" "$write_error"    good.htm --urls d.txt
  check "$stdout_to: help"     $code "" "$write_error"    --help
  check "$stdout_to: version"  $code "" "$write_error"    --version
  check "$stdout_to: report"   $code "" "$write_error"    --report good.htm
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
check "report of a failed file"  1 "$good_report"*"long.htm$tab#${tab}import failed: Integer-Überlauf; 0 anchors: 0 taken"$'\n'*"$tab#${tab}it has more than 32767 lines"* \
  "linkfang-collect: $dir/in/long.htm: Integer-Überlauf." --report good.htm "$dir/in/long.htm" "$dir/in/good.htm"
check "report beside page on -"  2 ""                     "*: --report writes to standard output*"  --report good.htm --page -
check "report without a file"   2 ""                     "$usage_error"  --report

# A file that gives no entry although reading it as HTML would take some of its anchors gets
# one line on stderr naming it, its anchors and --report; one whose links the list held
# already says so; the exit status and stdout stay as they are. A file that gives entries, or
# holds no link either import takes, gets none, and --report has its own hint.
printf '<html><head><title>%0300d</title></head>\n<a href="http://a.example/">A</a>\n' 0 >"$dir/work/lf-long.htm"
printf '<a href="https://a.example/">A</a>\r\n<a href="https://b.example/">B</a>\r\n' >"$dir/work/https.htm"
printf 'no link here\r\n' >"$dir/work/plain.htm"
hint() { echo "linkfang-collect: $1: no entry taken from its $2; --report says why, --html reads the page as a browser does"; }
check "zero yield: LF alone"     0 ""                     "$(hint lf-long.htm "1 anchor")"$'\n'"Linkfang: 0 URLs collected" \
  lf-long.htm --urls -
check "zero yield among others"  0 "$two"                 "$(hint https.htm "2 anchors")" \
  good.htm https.htm plain.htm --page z.htm
check "zero yield twice"         0 "Linkfang: 0 URLs collected" "$(hint https.htm "2 anchors")"$'\n'"$(hint lf-long.htm "1 anchor")" \
  https.htm plain.htm lf-long.htm --urls z.txt
printf '<a href="mailto:a@b.example">M</a>\r\n<a href="#top">T</a>\r\n<a href="page.html">P</a>\r\n' >"$dir/work/mail.htm"
cp "$dir/work/good.htm" "$dir/work/again.htm"
printf '<a href="http://a.example/">Alpha</a>\r\n' >"$dir/work/one-again.htm"
held() { echo "linkfang-collect: $1: its $2 already in the list"; }
check "links held already"       0 "$two"                 "$(held again.htm "2 links were")"$'\n'"$(held one-again.htm "1 link was")" \
  good.htm again.htm one-again.htm --page z.htm
{ cat "$dir/work/good.htm"; printf '<a href="https://s.example/">S</a>\r\n'; } >"$dir/work/held-and-https.htm"
check "held, and https left"     0 "$two"                 "$(hint held-and-https.htm "3 anchors")" \
  good.htm held-and-https.htm --page z.htm
check "nothing either import takes" 0 "Linkfang: 0 URLs collected" "" mail.htm --urls z.txt
check "zero yield with a report" 0 "*$tab#$tab*Linkfang: 0 URLs collected" "" --report https.htm
check "zero yield read as HTML"  0 "Linkfang: 2 URLs collected" "" --html https.htm --page zh.htm
[[ ! -s $dir/work/z.txt ]] || fail "the zero-yield run saved '$(<"$dir/work/z.txt")'"

# A reader that goes away during the reports (`| head -1`) does not cost the save: the file
# is written whole, and then the run ends quietly, killed by SIGPIPE as grep and sort are
# (status 141 in bash). The reports are far more than a pipe holds.
for i in $(seq 1 3000); do printf '<a href="http://h%d.example/">T%d</a>\r\n' "$i" "$i"; done >"$dir/work/many.htm"
(cd "$dir/work" && "$collect" --report many.htm --page many-out.htm 2>"$dir/stderr" | head -n 1 >"$dir/stdout"
  exit "${PIPESTATUS[0]}")
code=$?
[[ $code -eq 141 ]] || fail "report into head: exit code $code, not 141"
[[ ! -s $dir/stderr ]] || fail "report into head: stderr is '$(<"$dir/stderr")'"
[[ $(<"$dir/stdout") == "many.htm$tab#${tab}3000 anchors: 3000 taken" ]] || fail "report into head: stdout is '$(<"$dir/stdout")'"
grep -q $'^<br><br>3000 URLs collected; ' "$dir/work/many-out.htm" || fail "report into head: the page was not saved whole"
tail -c 9 "$dir/work/many-out.htm" | cmp -s - <(printf '</HTML>\r\n') || fail "report into head: the page is cut"
(cd "$dir/work" && "$collect" --report many.htm 2>"$dir/stderr" | head -n 1 >"$dir/stdout"
  exit "${PIPESTATUS[0]}")
code=$?
[[ $code -eq 141 && ! -s $dir/stderr ]] || fail "report alone into head: exit code $code, stderr '$(<"$dir/stderr")'"

# --unique-addresses keeps the first entry of each address (ASCII letters in either case),
# before either save; the caption counts what is kept, and the files are what a list of just
# those entries gives.
printf '<a href="http://qt.example">The Qt Company</a>\r\n<a href="http://qt.example">Qt Creator</a>\r\n' >"$dir/work/dup.htm"
printf '<a href="HTTP://QT.EXAMPLE">Qt Project</a>\r\n<a href="http://qt.example/">Slash</a>\r\n' >>"$dir/work/dup.htm"
printf '<a href="http://other.example">Other</a>\r\n<a href="http://other.example/x">Other x</a>\r\n' >>"$dir/work/dup.htm"
printf '<a href="http://qt.example">Qt Creator</a>\r\n<a href="http://other.example">Other</a>\r\n' >"$dir/work/firsts.htm"
printf '<a href="http://other.example/x">Other x</a>\r\n' >>"$dir/work/firsts.htm"
# The page names itself: both are written under one name.
check "the firsts alone, page"   0 "Linkfang: 3 URLs collected" "" firsts.htm --page u.htm
mv "$dir/work/u.htm" "$dir/firsts-page.htm"
check "unique addresses, page"   0 "Linkfang: 3 URLs collected" "" dup.htm --unique-addresses --page u.htm
cmp -s "$dir/work/u.htm" "$dir/firsts-page.htm" || fail "--unique-addresses page differs from the firsts' page"
check "unique addresses, URLs"   0 "Linkfang: 0 URLs collected" "" --unique-addresses dup.htm --urls u.TXT
printf 'http://other.example\r\nhttp://other.example/x\r\nhttp://qt.example\r\n' | cmp -s - "$dir/work/u.TXT" ||
  fail "--unique-addresses URL list is '$(cat -A "$dir/work/u.TXT")'"
check "without it, all six"      0 "Linkfang: 6 URLs collected" "" dup.htm --page all.htm
check "unique addresses, report" 0 "*${tab}taken${tab}http://other.example/x"$'\n'"Linkfang: 3 URLs collected" "" \
  --report --unique-addresses dup.htm

# A title that holds the separator's bytes keeps its own address: the two entries below share
# one, which --unique-addresses sees. A 300-byte address read as HTML stays whole.
printf '<a href="http://deg.example">25\xb0 warm</a>\r\n<a href="http://deg.example">Deg</a>\r\n' >"$dir/work/deg.htm"
check "separator in a title"     0 "Linkfang: 0 URLs collected" "" --unique-addresses deg.htm --urls deg.TXT
printf 'http://deg.example\r\n' | cmp -s - "$dir/work/deg.TXT" ||
  fail "a title holding the separator gave the URL list '$(cat -A "$dir/work/deg.TXT")'"
long="https://long.example/$(printf 'p%.0s' $(seq 280))"
printf '<a href="%s">Long</a>\n' "$long" >"$dir/work/long.htm"
check "a 300-byte address"       0 "Linkfang: 0 URLs collected" "" --html long.htm --urls long.TXT
printf '%s\r\n' "$long" | cmp -s - "$dir/work/long.TXT" || fail "a 300-byte address was not kept whole"

# --html: every http(s) link of the pages, in any layout, into the same list; the same
# failures, and a page read as HTML has no line limit.
printf '<a href="https://h.example/one">One</a><A HREF=http://h.example/two>Two</a>\n' >"$dir/work/h.htm"
printf '<base href="https://h.example/d/"><a class=x href="three">Three</a>\n' >"$dir/work/base.htm"
check "html"                     0 "Linkfang: 0 URLs collected" "" --html h.htm base.htm good.htm --urls h.txt
printf 'http://a.example\r\nHTTP://B.EXAMPLE\r\nhttps://h.example/one\r\nhttps://h.example/d/three\r\nhttp://h.example/two\r\n' |
  cmp -s - "$dir/work/h.txt" || fail "--html: wrong URL list: $(cat -A "$dir/work/h.txt")"
html_report="h.htm$tab#${tab}read as HTML; 2 anchors: 2 taken"$'\n'
html_report+="h.htm${tab}1${tab}taken${tab}https://h.example/one"$'\n'
html_report+="h.htm${tab}1${tab}taken${tab}http://h.example/two"$'\n'
html_report+="base.htm$tab#${tab}read as HTML; 1 anchor: 1 taken"$'\n'
html_report+="base.htm${tab}1${tab}taken${tab}three"$'\n'
check "html report"              0 "${html_report}Linkfang: 3 URLs collected" "" --report --html h.htm base.htm
check "html after the files"     0 "Linkfang: 2 URLs collected" "" h.htm --page h2.htm --html
cp "$dir/out/links.htm" "$dir/links.htm.before"
expect_failure "html, missing file" "linkfang-collect: $dir/in/missing.htm: Datei nicht gefunden" --html "$dir/in/good.htm" "$dir/in/missing.htm" --page "$dir/out/links.htm"
check "html, 32768 lines"        0 "Linkfang: 0 URLs collected" "" --html "$dir/in/long.htm" --urls long.txt
cmp -s "$dir/out/links.htm" "$dir/links.htm.before" || fail "a failed --html import changed the old link page"

# A character device or FIFO as OUT is written in place, as the shell's `>` writes it: /dev/null
# takes the file, /dev/full fails as a full disk, a FIFO gives its reader the bytes a file
# would hold, and one that no one reads is refused at once instead of waited for.
check "page into /dev/null"      0 "$two"                 ""              good.htm --page /dev/null
check "URLs into /dev/null"      0 "Linkfang: 0 URLs collected" ""      good.htm --urls /dev/null
check "page into /dev/full"      1 ""                     "linkfang-collect: /dev/full: Kapazität des Datenträgers erschöpft." \
  good.htm --page /dev/full
check "URLs into /dev/full"      1 ""                     "linkfang-collect: /dev/full: Stream-Write-Fehler ." \
  good.htm --urls /dev/full
[[ -c /dev/null && -c /dev/full ]] || fail "a save replaced /dev/null or /dev/full"
mkfifo "$dir/work/pipe.txt"
check "URLs into a FIFO no one reads" 1 ""                "linkfang-collect: pipe.txt: Kann Datei pipe.txt nicht erstellen." \
  good.htm --urls pipe.txt
# The reader is known to be open before the program starts: it holds the FIFO among its files.
cat "$dir/work/pipe.txt" >"$dir/from-fifo" &
reader_pid=$!
for _ in $(seq 1 500); do
  [[ $(ls -l "/proc/$reader_pid/fd" 2>/dev/null) == *pipe.txt* ]] && break
  sleep 0.01
done
check "URLs into a FIFO"         0 "Linkfang: 0 URLs collected" ""      good.htm --urls pipe.txt
wait "$reader_pid"
printf 'http://a.example\r\nHTTP://B.EXAMPLE\r\n' | cmp -s - "$dir/from-fifo" ||
  fail "the FIFO's reader got '$(cat -A "$dir/from-fifo")'"
[[ -p $dir/work/pipe.txt ]] || fail "the save replaced the FIFO"
rm "$dir/work/pipe.txt"
# /dev/stdout into a pipe: the file, then the caption, as with `-` but for the caption's place.
(cd "$dir/work" && "$collect" good.htm --urls /dev/stdout | cat) >"$dir/stdout" 2>"$dir/stderr"
printf 'http://a.example\r\nHTTP://B.EXAMPLE\r\nLinkfang: 0 URLs collected\n' | cmp -s - "$dir/stdout" ||
  fail "--urls /dev/stdout into a pipe wrote '$(cat -A "$dir/stdout")', stderr '$(<"$dir/stderr")'"

end_checks
echo "all linkfang-collect checks passed"
