#!/usr/bin/env bash
# The Debian package of a build: made by cpack, holding everything a user's system needs,
# depending on the Qt 6 libraries dpkg-shlibdeps found, and without a lintian error.
# lintian's whole report, warnings included, stays in BUILD/packaging/lintian.txt.
set -uo pipefail
cpack=$1 build=$2 version=$3 app_id=$4
out=$(mktemp -d "${TMPDIR:-/tmp}/linkfang-deb-XXXXXX")
trap 'rm -rf "$out"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

if ! "$cpack" -G DEB -B "$out" --config "$build/CPackConfig.cmake" >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log" >&2
  echo "FAIL: cpack could not make the package" >&2
  exit 1
fi
deb=$out/linkfang_${version}_$(dpkg --print-architecture).deb
[[ -f $deb ]] || { echo "FAIL: no $deb; cpack made: $(ls "$out")" >&2; exit 1; }

contents=$(dpkg-deb --contents "$deb" | awk '{ print $6 }')
expected=(
  usr/bin/linkfang usr/bin/linkfang-collect
  "usr/share/applications/$app_id.desktop" "usr/share/metainfo/$app_id.metainfo.xml"
  usr/share/man/man1/linkfang.1.gz usr/share/man/man1/linkfang-collect.1.gz
  usr/share/doc/linkfang/copyright usr/share/doc/linkfang/changelog.gz
)
for size in 32 48 64 128 256; do expected+=("usr/share/icons/hicolor/${size}x${size}/apps/linkfang.png"); done
for path in "${expected[@]}"; do
  grep -qxF "./$path" <<<"$contents" || fail "the package lacks /$path"
done

[[ $(dpkg-deb --field "$deb" Version) == "$version" ]] || fail "the package is not version $version"
depends=$(dpkg-deb --field "$deb" Depends)
for library in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6; do
  [[ $depends == *"$library "* || $depends == *"$library" ]] ||
    fail "Depends does not name $library: '$depends'"
done

mkdir -p "$build/packaging"
report=$build/packaging/lintian.txt
lintian --fail-on error --info --display-info --pedantic "$deb" >"$report" 2>&1
code=$?
if [[ $code -ne 0 ]]; then
  cat "$report" >&2
  fail "lintian exited $code"
fi

if [[ $failures -gt 0 ]]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "the package holds everything; lintian reports no error (report: $report)"
cat "$report"
