#!/usr/bin/env bash
# scripts/include-graph --check on small trees of its own: a tree whose includes go downward
# passes and is drawn level by level; an include of a higher folder, one between check/ and the
# folders beside it, and two modules that include each other through a third, each fail it and
# are named.
# usage: include_graph_test.sh INCLUDE_GRAPH
set -uo pipefail
source "$(dirname "$0")/../script_checks.sh"
include_graph=$1
scratch_dir linkfang-include-graph

# tree NAME FILE=INCLUDED,...: a tree under $dir/NAME with a copy of the script, and each FILE
# holding an include of every module named after it.
tree() {
  local root=$dir/$1 entry file included
  shift
  mkdir -p "$root/scripts" "$root/links" "$root/html" "$root/report" "$root/check"
  cp "$include_graph" "$root/scripts/include-graph"
  for entry; do
    file=${entry%%=*}
    : >"$root/$file"
    IFS=, read -r -a included <<<"${entry#*=}"
    for module in "${included[@]}"; do
      [[ -n $module ]] && echo "#include \"$module.h\"" >>"$root/$file"
    done
  done
}

# check NAME CODE [TEXT]: --check on tree NAME exits CODE and says TEXT on standard error, or
# nothing at all without TEXT.
check() {
  "$dir/$1/scripts/include-graph" --check >"$dir/out" 2>"$dir/err"
  local code=$?
  [[ $code -eq $2 ]] || fail "$1: --check exited $code, not $2: $(<"$dir/err")"
  if [[ -z ${3:-} ]]; then
    [[ ! -s $dir/err ]] || fail "$1: --check said '$(<"$dir/err")'"
  else
    grep -qF -- "$3" "$dir/err" || fail "$1: standard error does not say '$3': $(<"$dir/err")"
  fi
}

tree downward links/entry.h= links/list.h=links/entry links/list.cpp=links/list,links/entry \
  html/page.h=links/list report/words.h= report/rows.h=report/words \
  report/rows.cpp=report/rows,html/page,links/entry
check downward 0
# Each level from the bottom, each module with what it includes (spacing aside).
"$dir/downward/scripts/include-graph" | sed -E 's/ +$//; s/ +/ /g' >"$dir/levels"
expected=$'level 0\n links/entry\n report/words\nlevel 1\n links/list links/entry\nlevel 2\n html/page links/list\nlevel 3\n report/rows html/page links/entry report/words'
[[ $(<"$dir/levels") == "$expected" ]] || fail "levels of the downward tree: $(<"$dir/levels")"

tree upward links/entry.h=html/page html/page.h=
check upward 1 "links/entry includes html/page, a folder above its own"

tree beside check/state.h=links/entry,html/page links/entry.h= html/page.h= \
  report/rows.h=check/state
check beside 1 "check/state includes html/page, a folder beside its own"
grep -qF "report/rows includes check/state, a folder beside its own" "$dir/err" ||
  fail "beside: the report's include of check/ is not named: $(<"$dir/err")"

tree cycle links/a.h=links/b links/b.h=links/c links/c.cpp=links/a links/d.h=
check cycle 1 "links/a stands on no level"
grep -q "links/d" "$dir/err" && fail "cycle: a module outside the cycle is named: $(<"$dir/err")"

end_checks
echo "include-graph passes a downward tree and names what breaks the others"
