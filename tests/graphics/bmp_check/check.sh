#!/usr/bin/env bash
# Reads the BMP files that the graphics test program writes with ImageMagick, a reader
# independent of the library, and checks each file's format, size and chosen pixel colours
# against the manifest the writer leaves beside them.
#
# Usage: check.sh EMULATOR PROGRAM OUT_DIR
#   runs PROGRAM (through EMULATOR) with only the BmpCheckFiles tests, writing into OUT_DIR.
set -uo pipefail
emulator=$1
program=$2
out=$3

rm -rf "$out"
mkdir -p "$out"
# The program sees the folder through Wine's Z: drive.
win_out="Z:$(printf '%s' "$out" | tr '/' '\\')\\"
if ! CASEMENT_BMP_CHECK_DIR="$win_out" "$emulator" "$program" --gtest_filter='BmpCheckFiles.*' \
    >"$out/writer.log" 2>&1; then
  cat "$out/writer.log"
  echo "bmp_check: the writer test failed"
  exit 1
fi
manifest=$out/manifest.txt
if [ ! -s "$manifest" ]; then
  echo "bmp_check: the writer left no manifest in $out"
  exit 1
fi

passed=0
failed=0
expect() {  # expect WHAT WANTED GOT
  if [ "$2" = "$3" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "bmp_check: $1: expected '$2', ImageMagick read '$3'"
  fi
}

while read -r kind name a b c; do
  file=$out/$name
  case $kind in
    file)
      row=$(( (a * 3 + 3) / 4 * 4 ))
      expect "$name format and size" "BMP3 $a $b 8" \
        "$(identify -format '%m %w %h %z' "$file" 2>&1)"
      expect "$name file size" "$((54 + row * b))" "$(stat -c %s "$file")"
      ;;
    pixel)
      expect "$name pixel ($a, $b)" "$c" "$(convert "$file" -format "%[hex:p{$a,$b}]" info: 2>&1)"
      ;;
  esac
done <"$manifest"

echo "bmp_check: $passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
