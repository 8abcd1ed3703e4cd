#!/usr/bin/env bash
# Where `linkfang-collect --urls OUT` writes, against where the shell's `printf > OUT` writes:
# each case builds the same tree twice, runs one in each from the same folder inside it, and
# compares the trees (links not followed) and whether each succeeded. Names are relative, so
# that ".." can climb out of the folder the program runs in.
set -uo pipefail
source "$(dirname "$0")/../script_checks.sh"
collect=$(realpath "$1")
scratch_dir linkfang-save-path

printf '<a href="http://a.example/">Alpha</a>\r\n<A HREF="HTTP://B.EXAMPLE">Beta</A>\r\n' >"$dir/good.htm"
urls=$'http://a.example\r\nHTTP://B.EXAMPLE\r\n'

# build ROOT LINK...: the tree, with each LINK given as NAME=TEXT.
build() {
  local root=$1 link
  shift
  mkdir -p "$root/work" "$root/x/y" "$root/y"
  printf 'old x/y\r\n' >"$root/x/y/out.html"
  printf 'old y\r\n' >"$root/y/out.html"
  printf 'old file\r\n' >"$root/file.htm"
  for link in "$@"; do ln -s "${link#*=}" "$root/${link%%=*}"; done
}

# tree_of ROOT: every entry under ROOT, its type, what a link holds and what a file contains,
# with ROOT itself written as {ROOT}.
tree_of() {
  local listing
  listing=$(cd "$1" && find . -printf '%p %y %l\n' | LC_ALL=C sort &&
    find . -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum)
  printf '%s\n' "${listing//"$1"/\{ROOT\}}"
}

# same NAME OUT LINK...: OUT from work/ in both trees; in OUT and the links, {ROOT} is the
# tree's absolute path and {TREE} its name.
same() {
  local name=$1 out=$2 tree
  shift 2
  for tree in kernel save; do
    rm -rf "${dir:?}/$tree"
    local links=("${@//\{ROOT\}/$dir/$tree}")
    build "$dir/$tree" "${links[@]}"
  done
  local kernel_out=${out//\{ROOT\}/$dir/kernel} save_out=${out//\{ROOT\}/$dir/save}
  (cd "$dir/kernel/work" && printf '%s' "$urls" >"${kernel_out//\{TREE\}/kernel}") 2>/dev/null
  local kernel_code=$?
  (cd "$dir/save/work" && "$collect" "$dir/good.htm" --urls "${save_out//\{TREE\}/save}") \
    >/dev/null 2>"$dir/stderr"
  local save_code=$?
  if [[ $kernel_code -eq 0 && $save_code -ne 0 ]]; then
    fail "$name: the shell wrote, the save failed: $(<"$dir/stderr")"
  elif [[ $kernel_code -ne 0 && $save_code -eq 0 ]]; then
    fail "$name: the shell failed, the save wrote"
  fi
  local kernel_tree save_tree
  kernel_tree=$(tree_of "$dir/kernel")
  save_tree=$(tree_of "$dir/save")
  [[ $kernel_tree == "$save_tree" ]] ||
    fail "$name: the trees differ:"$'\n'"$(diff <(echo "$kernel_tree") <(echo "$save_tree"))"
}

#    name                                    OUT, from work/                 links
same "typed dot then dot dot"                ../x/./../y/out.html
same "link holding dot then dot dot"         ../x/up2                        'x/up2=./../y/out.html'
same "new file behind dot then dot dot"      ../x/new                        'x/new=./../y/new.html'
same "dot dot behind a linked folder"        deep/../y/out.html              'work/deep=../x/y'
same "link to dot dot from here"             up/x/./../y/out.html            'work/up=..'
same "climbing above the folder and back"    "../../{TREE}/x/./../y/out.html"
same "dot dot at the root"                   "/../..{ROOT}/x/./../y/out.html"
same "link holding the tree's path"          ../x/abs                        'x/abs={ROOT}/x/./../y/out.html'
same "links in links"                        ../a                            'a=b/./out.html' 'b=x/./y'
same "dot at the end"                        ../x/.
same "dot dot at the end"                    ../x/y/..
same "trailing slash on a file"              ../y/out.html/
same "trailing slash on a new name"          ../x/new.html/
same "dot dot through a file"                ../file.htm/../y/out.html
same "plain name"                            ../y/out.html
same "new name here"                         new.html
same "dot dot after plain folders"           ../x/y/../../y/out.html
same "link to a file"                        ../link.htm                     'link.htm=y/out.html'

end_checks
