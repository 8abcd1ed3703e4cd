#!/usr/bin/env bash
# scripts/function-casing --check on small trees of its own: PascalCase functions and the names
# an outside interface fixes pass; a camelCase function of ours, free or member, fails and is
# named.
# usage: function_casing_test.sh FUNCTION_CASING
set -uo pipefail
source "$(dirname "$0")/../script_checks.sh"
script=$1
scratch_dir linkfang-function-casing

# tree NAME SOURCE: a tree NAME whose one file links/sample.cpp holds SOURCE.
tree() {
  mkdir -p "$dir/$1/links"
  printf '%s\n' "$2" >"$dir/$1/links/sample.cpp"
}

# check NAME CODE [WORD]: --check on tree NAME exits CODE and, given WORD, names it.
check() {
  "$script" --check "$dir/$1" >"$dir/out" 2>&1
  local code=$?
  [[ $code -eq $2 ]] || fail "$1: exited $code, not $2: $(<"$dir/out")"
  [[ -z ${3:-} ]] || grep -qw "$3" "$dir/out" || fail "$1: does not name $3: $(<"$dir/out")"
}

tree kept 'namespace links {
void ImportURLs() {}
struct Store {
  int size() const { return 0; }
  bool empty() const { return true; }
  void TakeNoted() {}
};
}  // namespace links'
check kept 0

tree free_camel 'namespace links {
void importUrls() {}
}  // namespace links'
check free_camel 1 importUrls

tree member_camel 'namespace links {
struct Recorder {
  void TakeNoted() {}
  void noteRemoval(int) {}
};
}  // namespace links'
check member_camel 1 noteRemoval

end_checks
