#!/usr/bin/env bash
# Every screenshot the AppStream metainfo lists is a picture under docs/ of the very width and
# height the metainfo gives, read from the PNG's header (its IHDR chunk).
# usage: screenshot_sizes.sh METAINFO DOCS_DIR
set -uo pipefail
source "$(dirname "$0")/../script_checks.sh"
metainfo=$1 docs=$2
checked=0

# The 8 bytes of a PNG signature, then IHDR's length and type, then width and height as
# big-endian 32-bit numbers.
png_size() {
  local bytes
  read -r -a bytes < <(od -An -v -tu1 -w24 -N24 "$1")
  [[ ${#bytes[@]} -eq 24 && ${bytes[*]:0:8} == "137 80 78 71 13 10 26 10" &&
    ${bytes[*]:12:4} == "73 72 68 82" ]] || return 1
  echo $(((bytes[16] << 24) + (bytes[17] << 16) + (bytes[18] << 8) + bytes[19])) \
    $(((bytes[20] << 24) + (bytes[21] << 16) + (bytes[22] << 8) + bytes[23]))
}

while IFS= read -r image; do
  [[ $image =~ width=\"([0-9]+)\"\ height=\"([0-9]+)\"\>[^\<]*/([^/\<]+\.png)\</image\> ]] ||
    { fail "cannot read '$image'"; continue; }
  width=${BASH_REMATCH[1]} height=${BASH_REMATCH[2]} name=${BASH_REMATCH[3]}
  checked=$((checked + 1))
  if ! size=$(png_size "$docs/$name"); then
    fail "$docs/$name is not a PNG"
  elif [[ $size != "$width $height" ]]; then
    fail "$name is ${size/ /x}, the metainfo says ${width}x$height"
  fi
done < <(grep -o '<image[^>]*>[^<]*</image>' "$metainfo")

[[ $checked -gt 0 ]] || fail "the metainfo lists no screenshot"
end_checks
echo "$checked screenshot(s) of the sizes the metainfo gives"
