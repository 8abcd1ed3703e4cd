#!/usr/bin/env bash
# The Debian package of a build: made by cpack, holding everything a user's system needs,
# depending on the Qt 6 libraries, libxml2, libcurl, libacl and libattr that dpkg-shlibdeps
# found, linkfang-collect finding the modules it loads for --html and --check where the package
# puts them, without a lintian error,
# and with its programs hardened as Debian hardens its own: no lintian tag about hardening or a
# leftover .comment section, even among the infos, and hardening-check satisfied where it is
# installed.
# lintian's whole report, warnings and infos included, stays in BUILD/packaging/lintian.txt.
set -uo pipefail
source "$(dirname "$0")/../script_checks.sh"
cpack=$1 build=$2 version=$3 app_id=$4
pages_module=usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/linkfang/liblinkfang-pages.so
check_module=${pages_module%/*}/liblinkfang-check.so
window_check_module=${pages_module%/*}/liblinkfang-window-check.so
scratch_dir linkfang-deb

if ! "$cpack" -G DEB -B "$dir" --config "$build/CPackConfig.cmake" >"$dir/cpack.log" 2>&1; then
  cat "$dir/cpack.log" >&2
  echo "FAIL: cpack could not make the package" >&2
  exit 1
fi
deb=$dir/linkfang_${version}_$(dpkg --print-architecture).deb
[[ -f $deb ]] || { echo "FAIL: no $deb; cpack made: $(ls "$dir")" >&2; exit 1; }

contents=$(dpkg-deb --contents "$deb" | awk '{ print $6 }')
expected=(
  usr/bin/linkfang usr/bin/linkfang-collect "$pages_module" "$check_module" "$window_check_module"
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
# The libraries the programs link, and the opener the window hands links to.
for package in libqt6widgets6 libqt6gui6 libqt6core6 libxml2 libcurl4 libacl1 libattr1 libc6 \
  libstdc++6 xdg-utils; do
  [[ ", $depends," == *", $package "* || ", $depends," == *", $package,"* ]] ||
    fail "Depends does not name $package: '$depends'"
done

mkdir -p "$build/packaging"
report=$build/packaging/lintian.txt
lintian --fail-on error --info --display-info --pedantic "$deb" >"$report" 2>&1
code=$?
if [[ $code -ne 0 ]]; then
  cat "$report" >&2
  fail "lintian exited $code"
fi

for tag in hardening-no-bindnow hardening-no-fortify-functions hardening-no-relro \
  hardening-no-pie binary-has-unneeded-section; do
  grep -E ": $tag( |\$)" "$report" >&2 && fail "lintian reports $tag"
done

# Control-flow protection is not asked for: Debian 12's C start files (Scrt1.o, crti.o) carry
# no IBT or SHSTK property, so no program linked here has it; Debian's own do not either.
mkdir "$dir/root"
dpkg-deb --extract "$deb" "$dir/root"
printf '<a href="https://linkfang.example/page">Page</a>\n' >"$dir/page.html"
urls=$("$dir/root/usr/bin/linkfang-collect" --html "$dir/page.html" --urls - 2>"$dir/collect.err")
[[ $urls == $'https://linkfang.example/page\r' ]] ||
  fail "the packaged linkfang-collect --html gave '$urls': $(<"$dir/collect.err")"
# The check's module found, and nothing sent: the name is mapped to no address.
rows=$("$dir/root/usr/bin/linkfang-collect" --check --html --resolve linkfang.example:443: \
  "$dir/page.html" 2>"$dir/check.err")
[[ $? -eq 3 && $rows == $'no-such-host\t0\thttps://linkfang.example/page\t\t0' ]] ||
  fail "the packaged linkfang-collect --check gave '$rows': $(<"$dir/check.err")"
if command -v hardening-check >/dev/null; then
  hardening-check --nocfprotection "$dir/root/usr/bin/linkfang" "$dir/root/usr/bin/linkfang-collect" \
    "$dir/root/$pages_module" "$dir/root/$check_module" \
    >"$dir/hardening.txt" 2>&1 || { cat "$dir/hardening.txt" >&2; fail "hardening-check found a gap"; }
  # The window's checker module is built with the same flags, but none of its calls is one that
  # _FORTIFY_SOURCE can check (libcurl, a library of its own, does its I/O), and hardening-check
  # counts only the calls it finds: everything else is asked of it.
  hardening-check --nocfprotection --nofortify "$dir/root/$window_check_module" \
    >>"$dir/hardening.txt" 2>&1 || { cat "$dir/hardening.txt" >&2; fail "hardening-check found a gap"; }
  cat "$dir/hardening.txt"
else
  echo "hardening-check (devscripts) is not installed: not run"
fi

end_checks
echo "the package holds everything; lintian reports no error (report: $report)"
cat "$report"
