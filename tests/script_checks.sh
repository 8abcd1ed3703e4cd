# What the test scripts that count their failed checks share; they source it.

failures=0

# fail MESSAGE...: says MESSAGE on standard error and counts a failed check; the script goes on.
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# scratch_dir NAME: sets dir to a new folder for the script's files, removed when it exits.
scratch_dir() {
  dir=$(mktemp -d "${TMPDIR:-/tmp}/$1-XXXXXX") || exit 1
  trap 'rm -rf "$dir"' EXIT
}

# end_checks: ends the script with the count of failed checks, if there were any.
end_checks() {
  if ((failures > 0)); then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
}
