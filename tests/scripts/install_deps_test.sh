#!/usr/bin/env bash
# scripts/install-deps against a stand-in package manager: the run set alone for `run`, nothing
# at all when everything is there (so a second run changes nothing), one line a step with the
# package manager's output only on failure, and then kept in the log file it names.
# usage: install_deps_test.sh INSTALL_DEPS
set -uo pipefail
source "$(dirname "$0")/../script_checks.sh"
install_deps=$1
scratch_dir linkfang-install-deps

# Stand-ins on PATH: dpkg-query knows the packages listed in $dir/installed, apt-get notes its
# arguments, talks as apt does and fails an install when $dir/apt-fails exists, locale lists
# the two locales the test set wants, sudo runs its command; sed, tee and locale-gen note any
# touch of the machine's locale list instead of making it.
mkdir "$dir/bin" "$dir/tmp"
for tool in sed tee; do
  printf '#!/bin/sh
case "$*" in *locale.gen*) echo "%s $*" >>"$STUB_DIR/apt-calls"; exit 0;; esac
exec %s "$@"
' \
    "$tool" "$(command -v "$tool")" >"$dir/bin/$tool"
done
printf '#!/bin/sh
echo "locale-gen $*" >>"$STUB_DIR/apt-calls"
' >"$dir/bin/locale-gen"
cat >"$dir/bin/dpkg-query" <<'EOF'
#!/bin/sh
for p; do :; done
grep -qx "$p" "$STUB_DIR/installed" && printf 'install ok installed'
exit 0
EOF
cat >"$dir/bin/apt-get" <<'EOF'
#!/bin/sh
echo "$DEBIAN_FRONTEND $*" >>"$STUB_DIR/apt-calls"
echo "Reading package lists... apt's own chatter"
case $1 in install) [ ! -e "$STUB_DIR/apt-fails" ] || { echo "E: apt's own failure"; exit 100; } ;; esac
exit 0
EOF
printf '#!/bin/sh\nprintf "C\\nen_US.utf8\\nde_DE.utf8\\n"\n' >"$dir/bin/locale"
printf '#!/bin/sh\nexec "$@"\n' >"$dir/bin/sudo"
chmod +x "$dir/bin/"*

# run_deps ARG...: install-deps with the stand-ins; its output in $dir/stdout and $dir/stderr.
run_deps() {
  : >"$dir/apt-calls"
  STUB_DIR=$dir TMPDIR=$dir/tmp PATH=$dir/bin:$PATH "$install_deps" "$@" \
    >"$dir/stdout" 2>"$dir/stderr"
}

# The packages of the last install call, one a line, sorted.
installed_by_apt() {
  grep '^noninteractive install ' "$dir/apt-calls" | tr ' ' '\n' | grep -v -e '^-' \
    -e '^noninteractive$' -e '^install$' | sort
}

# Everything missing: `run` installs the run set in one call, and nothing of the tests.
: >"$dir/installed"
run_deps run
code=$?
[[ $code -eq 0 ]] || fail "run with everything missing exited $code: $(<"$dir/stderr")"
run_set=$(installed_by_apt)
[[ $run_set == *qt6-base-dev* && $run_set == *cmake* ]] ||
  fail "the run set lacks what building needs: $run_set"
for tested in libgtest-dev lintian xvfb clang; do
  grep -qx "$tested" <<<"$run_set" && fail "the run set installs $tested"
done
[[ $(grep -c '^noninteractive update' "$dir/apt-calls") -eq 1 ]] ||
  fail "the package lists were not updated once: $(<"$dir/apt-calls")"
[[ $(wc -l <"$dir/stdout") -eq 2 ]] || fail "not one line a step: $(<"$dir/stdout")"
grep -q "chatter" "$dir/stdout" "$dir/stderr" && fail "the package manager's output was shown"
[[ -z $(ls -A "$dir/tmp") ]] || fail "a successful run kept $(ls -A "$dir/tmp")"

# The test set is the run set and more.
run_deps test
test_set=$(installed_by_apt)
[[ -z $(comm -23 <(echo "$run_set") <(echo "$test_set")) ]] ||
  fail "the test set lacks part of the run set"
grep -qx libgtest-dev <<<"$test_set" || fail "the test set lacks GoogleTest: $test_set"

# Everything there: no call to the package manager and not a line of output, as on a second run.
echo "$test_set" >"$dir/installed"
for set in run test; do
  run_deps "$set"
  code=$?
  [[ $code -eq 0 && ! -s $dir/apt-calls && ! -s $dir/stdout && ! -s $dir/stderr ]] ||
    fail "$set with everything installed: exit $code, apt '$(<"$dir/apt-calls")', '$(<"$dir/stdout")'"
done

# A failed install: exit 1, the package manager's output shown, and kept in the log it names.
: >"$dir/installed"
touch "$dir/apt-fails"
run_deps run
code=$?
[[ $code -eq 1 ]] || fail "a failed install exited $code"
grep -q "E: apt's own failure" "$dir/stderr" || fail "the failure's output was not shown"
log=$(sed -n 's/.*the whole output is in \(.*\)$/\1/p' "$dir/stderr")
[[ -n $log && -f $log ]] && grep -q "E: apt's own failure" "$log" ||
  fail "no log kept with the failure's output: '$(<"$dir/stderr")'"

run_deps everything
code=$?
[[ $code -eq 2 && ! -s $dir/apt-calls ]] || fail "an unknown set exited $code"

end_checks
echo "install-deps installs each set as asked, quietly, and keeps the log of a failure"
