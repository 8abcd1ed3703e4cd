#!/usr/bin/env bash
# linkfang-collect just above the least address space it loads in (`ulimit -v`): every run
# either succeeds or says "Speicher reicht nicht aus." and exits 1, leaving no temporary file;
# none ends in std::terminate (exit 134), as a throw once did when the C++ runtime had no room
# left for the exception itself. A command that reads pages as HTML loads the parser as well,
# so each command is tried above its own floor.
set -uo pipefail
source "$(dirname "$0")/../script_checks.sh"
collect=$(realpath "$1")
if ldd "$collect" | grep -q libasan; then
  echo "skipped: AddressSanitizer reserves more address space than any limit here allows"
  exit 0
fi
scratch_dir linkfang-floor
cd "$dir" || exit 1
for i in $(seq 1 300); do printf '<a href="http://h%d.example/">T%d</a>\r\n' "$i" "$i"; done >page.htm

# run KIB ARGS...: the exit code of the program under an address-space limit of KIB KiB.
run() {
  local limit=$1
  shift
  (ulimit -v "$limit" && exec "$collect" "$@") >/dev/null 2>stderr
}

# loaded KIB ARGS...: the exit code of run, or 127 where the program did not get to its work:
# the loader gives 127 before the program's first instruction, and a command that reads pages
# as HTML fails where the module holding the parser finds no room.
loaded() {
  run "$@"
  local code=$?
  [[ $code -eq 1 && $(<stderr) == "linkfang-collect: cannot load the HTML parser: "* ]] && code=127
  return $code
}

# floor ARGS...: the least limit under which the program gets to its work for ARGS.
floor() {
  local low=1024 high=1048576 mid
  loaded "$high" "$@"
  [[ $? -ne 127 ]] || { echo "FAIL: $* does not run under $high KiB" >&2; exit 1; }
  while ((high - low > 4)); do
    mid=$(((low + high) / 2))
    loaded "$mid" "$@"
    if [[ $? -eq 127 ]]; then low=$mid; else high=$mid; fi
  done
  echo "$high"
}

failed=0 succeeded=0 floors=()
for args in "--report page.htm --page out.htm" "page.htm --urls out.txt" "page.htm missing.htm --page out.htm"; do
  # shellcheck disable=SC2086 # the arguments are words
  high=$(floor $args) || exit 1
  floors+=("$high KiB for $args")
  for ((limit = high; limit < high + 1536; limit += 8)); do
    # shellcheck disable=SC2086 # the arguments are words
    loaded "$limit" $args
    code=$?
    case $code in
      0 | 1) ;;
      127) continue ;;  # before the program's work
      *)
        fail "$args under $limit KiB: exit code $code: $(<stderr)"
        continue
        ;;
    esac
    if [[ $code -eq 1 && $(<stderr) == "Speicher reicht nicht aus." ]]; then
      failed=$((failed + 1))
    elif [[ $code -eq 0 ]]; then
      succeeded=$((succeeded + 1))
    elif [[ $(<stderr) != "linkfang-collect: missing.htm: Datei nicht gefunden." ]]; then
      fail "$args under $limit KiB: '$(<stderr)'"
    fi
    if compgen -G '.linkfang-*' >/dev/null; then
      fail "$args under $limit KiB left $(ls -A)"
      rm -f .linkfang-*
    fi
  done
done
# The window must have held both outcomes, or it missed the edge it is there for.
((failed > 0 && succeeded > 0)) || fail "$failed failed and $succeeded good runs"
end_checks
echo "floors: $(IFS=,; echo "${floors[*]}"): $failed runs out of memory, $succeeded good, none terminated"
