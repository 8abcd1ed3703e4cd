#!/usr/bin/env bash
# scripts/commit-msg on messages of its own: subjects of 72 characters (umlauts counted once)
# pass, with a long body line or git's comment lines before them; a subject of 73 is refused
# and the hook says why.
# usage: commit_msg_test.sh COMMIT_MSG
set -uo pipefail
source "$(dirname "$0")/../script_checks.sh"
hook=$1
scratch_dir linkfang-commit-msg

# check NAME CODE MESSAGE: the hook on MESSAGE exits CODE.
check() {
  printf '%s' "$3" >"$dir/$1"
  "$hook" "$dir/$1" 2>"$dir/err"
  local code=$?
  [[ $code -eq $2 ]] || fail "$1: the hook exited $code, not $2: $(<"$dir/err")"
}

subject72=$(printf 'x%.0s' {1..72})
subject73=${subject72}y
long_body=$(printf 'b%.0s' {1..120})
# 72 characters of which 10 are umlauts: 82 bytes.
umlauts72="Größenänderung übernimmt ÄÖÜäöüß $(printf 'z%.0s' {1..39})"

check short 0 $'Window: the notice says what an import gave\n\nWhy it matters.\n'
check exactly_72 0 "$subject72"$'\n'
check umlauts_72 0 "$umlauts72"$'\n'
check long_body 0 $'Short subject\n\n'"$long_body"$'\n'
check comments_first 0 $'\n# '"$subject73"$'\n'"$subject72"$'\n'
check crlf_72 0 "$subject72"$'\r\n'
check over_72 1 "$subject73"$'\n\nbody\n'
grep -qF "73 characters, more than 72" "$dir/err" || fail "over_72: the hook does not say why: $(<"$dir/err")"
check after_blank_and_comment 1 $'\n# a comment\n'"$subject73"$'\n'
check no_newline 1 "$subject73"

end_checks
