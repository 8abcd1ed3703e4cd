#!/usr/bin/env bash
# scripts/check-failure-texts on a copy of the sources: the copy passes as it is; each planted
# comparison of a failure's text, and a failure text outside the files that make it, fails the
# check, which names the file. The same text in a comment, or in the file that makes it, passes.
# usage: check_failure_texts_test.sh CHECK SOURCE_ROOT
set -uo pipefail
source "$(dirname "$0")/../script_checks.sh"
check=$1
source_root=$2
scratch_dir linkfang-failure-texts

for folder in links html report app cli check; do
  [[ -d $source_root/$folder ]] && cp -r "$source_root/$folder" "$dir/$folder"
done
cp -r "$dir" "$dir.clean" && trap 'rm -rf "$dir" "$dir.clean"' EXIT

# plant NAME CODE FILE LINE: the check on the copy with LINE appended to FILE exits CODE, and
# when it fails names FILE; the copy is restored after.
plant() {
  printf '%s\n' "$4" >>"$dir/$3"
  "$check" "$dir" >"$dir.out" 2>"$dir.err"
  local code=$?
  [[ $code -eq $2 ]] || fail "$1: the check exited $code, not $2: $(<"$dir.err")"
  if [[ $2 -ne 0 ]]; then
    grep -qF -- "$3:" "$dir.err" || fail "$1: the check does not name $3: $(<"$dir.err")"
  fi
  rm -rf "$dir" && cp -r "$dir.clean" "$dir"
}

"$check" "$dir" 2>"$dir.err" || fail "the sources as they are fail the check: $(<"$dir.err")"

plant what_equals 1 report/import_record.cpp \
  'bool full(const links::Failure& f) { return f.what() == links::EOutOfResources().what(); }'
plant what_unequal 1 app/main_window/startup.cpp \
  'bool other(const std::exception& e) { return std::string(e.what()) != "x"; }'
plant message_constant 1 app/report_window/report_window_show.cpp \
  'bool oom(const QString& m) { return m == TextFromBytes(links::OutOfMemoryMessage); }'
plant failure_message 1 report/report_texts.cpp \
  'bool lines(const ImportRecord& r) { return r.FailureMessage() == links::EIntOverflow().what(); }'
plant compare 1 cli/linkfang_collect.cpp \
  'int c(const std::exception& e, const std::string& s) { return s.compare(e.what()); }'
plant german_text 1 report/report_texts.cpp \
  'const char* full = "Kann Zeile nicht einfügen";'
plant german_io_text 1 app/main_window/startup.cpp 'const char* gone = "Datei nicht gefunden";'
# The same texts with their letters escaped, as a UTF-16 literal or a byte string spells them.
plant escaped_utf16 1 app/report_window/report_node_text.cpp \
  'const char16_t* full = u"\u201cKann Zeile nicht einf\u00FCgen\u201d and no more.";'
plant escaped_long 1 app/report_window/report_node_text.cpp \
  'const char32_t* full = U"Kann Zeile nicht einf\U000000fcgen";'
plant escaped_bytes 1 cli/linkfang_collect.cpp 'const char* bad = "Ung\xC3\xBCltiger Dateiname";'
plant escaped_in_its_maker 0 links/errors.cpp 'const char* bad = "Ung\xC3\xBCltiger Dateiname";'
plant escaped_other_text 0 app/report_window/report_node_text.cpp 'const char16_t* dash = u" \u2014 einf\u00FCgen";'
plant in_a_comment 0 report/report_texts.cpp \
  '// the import ended with "Kann Zeile nicht einfügen": if (m == e.what()) shows it'
plant empty_text 0 cli/linkfang_collect.cpp \
  "bool said(const std::exception& e) { return *e.what() != '\\0'; }"
plant in_its_maker 0 links/errors.cpp 'const char* again = "Datei nicht gefunden";'

end_checks
