#!/usr/bin/env bash
# What linkfang-collect keeps of the file it replaces, saved by root and by an unprivileged
# user (setpriv), against `cp --preserve=all` run by the same user: owner, group, the mode with
# its set-ID bits, and the ACL. Needs root to set the files up; skipped (77) otherwise.
set -uo pipefail
source "$(dirname "$0")/../script_checks.sh"
collect=$(realpath "$1")
[[ $(id -u) -eq 0 ]] || { echo "needs root to set up files for another user"; exit 77; }
command -v setfacl >/dev/null || { echo "FAIL: setfacl is missing (Debian package acl)" >&2; exit 1; }
scratch_dir linkfang-save-permissions
chmod 755 "$dir"
printf '<a href="http://a.example/">Alpha</a>\r\n' >"$dir/good.htm"
as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups)

# kept NAME SAVER MODE [ACL]: an old file of nobody's with MODE, then ACL, saved by SAVER
# (root or nobody) and copied by cp --preserve=all as the same user.
kept() {
  local name=$1 saver=$2 mode=$3 acl=${4:-}
  local folder=$dir/$name
  mkdir "$folder"
  chown nobody:nogroup "$folder"
  printf 'old\r\n' >"$folder/links.htm"
  chown nobody:nogroup "$folder/links.htm"
  chmod "$mode" "$folder/links.htm"
  [[ -z $acl ]] || setfacl -m "$acl" "$folder/links.htm"
  local run=()
  [[ $saver == root ]] || run=("${as_nobody[@]}")
  "${run[@]}" cp --preserve=all "$folder/links.htm" "$folder/copy.htm" || fail "$name: cp failed"
  "${run[@]}" "$collect" "$dir/good.htm" --page "$folder/links.htm" >/dev/null ||
    fail "$name: the save failed"
  local saved copied
  saved=$(stat -c '%u:%g %a' "$folder/links.htm" && getfacl -cn "$folder/links.htm" 2>/dev/null)
  copied=$(stat -c '%u:%g %a' "$folder/copy.htm" && getfacl -cn "$folder/copy.htm" 2>/dev/null)
  [[ $saved == "$copied" ]] || fail "$name: saved as"$'\n'"$saved"$'\n'"copied as"$'\n'"$copied"
  grep -q '^<br><br>1 URLs collected' "$folder/links.htm" || fail "$name: the page was not saved"
}

for saver in root nobody; do
  for mode in 0600 0644 4755 2775; do kept "$saver-$mode" "$saver" "$mode"; done
  kept "$saver-0640-acl" "$saver" 0640 'u:nobody:rw,m::rw'
  kept "$saver-0600-acl-group-shut-out" "$saver" 0600 'u:daemon:rw,g::-,m::rw'
done
# The promise of docs/saving.md in so many words: a user's own set-ID file stays one.
[[ $(stat -c %a "$dir/nobody-4755/links.htm") == 4755 ]] || fail "nobody's 4755 file lost its bits"
[[ $(stat -c %a "$dir/nobody-2775/links.htm") == 2775 ]] || fail "nobody's 2775 file lost its bits"

end_checks
