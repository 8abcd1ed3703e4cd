#!/usr/bin/env bash
# scripts/include-graph on small trees of its own: a tree whose includes go downward passes
# --check and is drawn level by level and folder by folder; an include of a higher folder, one
# between folders beside each other, a folder the layout table does not name, an include of no
# file and modules that include each other through a third each fail it and are named. Then on
# a copy of the sources: they pass, and a report file that includes the window's code, or a
# module of the window that includes one above it back, fails.
# usage: include_graph_test.sh INCLUDE_GRAPH SOURCE_ROOT
set -uo pipefail
source "$(dirname "$0")/../script_checks.sh"
include_graph=$1
source_root=$2
scratch_dir linkfang-include-graph

# tree NAME FILE=INCLUDED,...: a tree under $dir/NAME with a copy of the script, and each FILE
# holding an include of every module named after it.
tree() {
  local root=$dir/$1 entry file included
  shift
  mkdir -p "$root/scripts" "$root/links" "$root/html" "$root/report" "$root/check" "$root/app" \
    "$root/cli"
  cp "$include_graph" "$root/scripts/include-graph"
  for entry; do
    file=${entry%%=*}
    mkdir -p "$(dirname "$root/$file")"
    : >"$root/$file"
    IFS=, read -r -a included <<<"${entry#*=}"
    for module in "${included[@]}"; do
      [[ -n $module ]] && echo "#include \"$module.h\"" >>"$root/$file"
    done
  done
}

# check NAME CODE [TEXT]: --check on tree NAME (a folder under $dir with the script in it, or
# the script given the folder) exits CODE and says TEXT on standard error, or nothing at all
# without TEXT.
check() {
  if [[ -e $dir/$1/scripts/include-graph ]]; then
    "$dir/$1/scripts/include-graph" --check >"$dir/out" 2>"$dir/err"
  else
    "$include_graph" --check "$dir/$1" >"$dir/out" 2>"$dir/err"
  fi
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

# Per folder: files, modules, levels inside it, includes inside it, includes that run back up.
"$dir/downward/scripts/include-graph" --summary | sed -E 's/ +/ /g' >"$dir/summary"
expected=$'folder files modules levels includes back up\nlinks/ 3 2 2 1 0\nhtml/ 1 1 1 0 0\nreport/ 3 2 2 1 0'
[[ $(<"$dir/summary") == "$expected" ]] || fail "summary of the downward tree: $(<"$dir/summary")"

tree upward links/entry.h=html/page html/page.h=
check upward 1 "links/entry includes html/page, a folder above its own"

tree report_app report/rows.cpp=app/widgets/entry_text app/widgets/entry_text.h=
check report_app 1 "report/rows includes app/widgets/entry_text, a folder above its own"

tree cli_app cli/options.cpp=app/widgets/entry_text app/widgets/entry_text.h= \
  app/main_window/window.h=cli/options
check cli_app 1 "cli/options includes app/widgets/entry_text, a folder beside its own"
grep -qF "app/main_window/window includes cli/options, a folder beside its own" "$dir/err" ||
  fail "cli_app: the window's include of cli/ is not named: $(<"$dir/err")"

tree unnamed app/parts/bar.h=links/entry links/entry.h=
check unnamed 1 "app/parts/bar is in app/parts, a folder the layout table does not name"

tree missing report/rows.h=report/words
check missing 1 "report/rows includes report/words, which is no file here"

tree beside check/state.h=links/entry,html/page links/entry.h= html/page.h= \
  report/rows.h=check/state
check beside 1 "check/state includes html/page, a folder beside its own"
grep -qF "report/rows includes check/state, a folder beside its own" "$dir/err" ||
  fail "beside: the report's include of check/ is not named: $(<"$dir/err")"

tree cycle links/a.h=links/b links/b.h=links/c links/c.cpp=links/a links/d.h=
check cycle 1 "links/a stands on no level"
grep -q "links/d" "$dir/err" && fail "cycle: a module outside the cycle is named: $(<"$dir/err")"
grep -qF "links/c includes links/a, which includes it back: links/a -> links/b -> links/c -> links/a" \
  "$dir/err" || fail "cycle: the include that runs back up is not named: $(<"$dir/err")"
"$dir/cycle/scripts/include-graph" --summary 2>/dev/null | sed -E 's/ +/ /g' >"$dir/summary"
[[ $(sed -n 2p "$dir/summary") == "links/ 4 4 1 3 1" ]] ||
  fail "summary of the cycle: $(<"$dir/summary")"

# The sources as they are, then with one include planted at a time.
mkdir "$dir/sources"
for folder in links html report check app cli; do
  [[ -d $source_root/$folder ]] && cp -r "$source_root/$folder" "$dir/sources/$folder"
done
check sources 0
# plant FILE LINE: appends LINE to FILE in the copy; unplant takes it back.
plant() {
  cp "$dir/sources/$1" "$dir/planted"
  planted=$1
  printf '%s\n' "$2" >>"$dir/sources/$1"
}
unplant() { mv "$dir/planted" "$dir/sources/$planted"; }
# module NAME: the module of the copy called NAME, in whichever folder it stands.
module() {
  local header
  header=$(cd "$dir/sources" && find . -name "$1.h" | sed 's@^\./@@')
  [[ -n $header ]] || fail "no module $1 in the sources"
  echo "${header%.h}"
}

entry_text=$(module entry_text)
plant report/report_texts.cpp "#include \"$entry_text.h\""
check sources 1 "report/report_texts includes $entry_text, a folder above its own"
unplant

nodes=$(module report_tree_nodes)
model=$(module report_tree_model)
plant "$nodes.h" "#include \"$model.h\""
check sources 1 "$nodes includes $model, which includes it back"
unplant
check sources 0

end_checks
echo "include-graph passes downward trees and the sources, and names what breaks the others"
