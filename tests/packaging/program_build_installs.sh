#!/usr/bin/env bash
# scripts/run builds only the window (--target linkfang), and `cmake --install` and cpack must
# work from that build: every file of the build tree that the installation copies and that the
# build makes must be among what building linkfang makes. Ninja's graph of the target, order-only
# dependencies included, says so without building anything.
# Usage: program_build_installs.sh BUILD TARGET
set -uo pipefail
source "$(dirname "$0")/../script_checks.sh"
build=$(cd "$1" && pwd) target=$2
cd "$build" || exit 1

# Every file the installation copies from the build tree, as the build spells it.
mapfile -t installed < <(
  find . -name cmake_install.cmake -exec perl -0777 -ne \
    'while (/\bFILES((?:\s+"[^"]*")+)/g) { print "$1\n" =~ s/\s*"([^"]*)"/$1\n/gr }' {} + |
    grep "^$build/" | sed "s|^$build/||" | sort -u)
((${#installed[@]} > 0)) || fail "no installed file of the build tree found in cmake_install.cmake"

graph=$(ninja -t graph "$target") || { echo "FAIL: ninja knows no target $target" >&2; exit 1; }
made=$(grep -o 'label="[^"]*"' <<<"$graph" | sed 's/^label="//; s/"$//' | sed "s|^$build/||" |
  sort -u)

for path in "${installed[@]}"; do
  # What configuring wrote (the metainfo, the man pages' sources) is there before any build.
  ninja -t query "$path" >/dev/null 2>&1 || continue
  grep -qxF "$path" <<<"$made" || fail "building $target does not make $path, which is installed"
done

end_checks
echo "building $target makes every file the installation takes from the build tree (${#installed[@]} named)"
