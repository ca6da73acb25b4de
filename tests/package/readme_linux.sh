#!/usr/bin/env bash
# Runs the README's Linux commands as they are written: the hello application made from the
# README's first C++ example and its CMake file, then every shell block the README marks with
# "<!-- run by tests/package/readme_linux.sh: step N -->", in the order of N (step 1 from the root
# of the tree, the others from a scratch folder that holds hello/, as the README puts them), with
# HOME a scratch folder, within 600 s. The last block takes a screenshot; its pixels must show the window's frame, the
# glyphs of its caption text and its red client area.
#
# Usage: readme_linux.sh SOURCE_DIR WORK_DIR
set -uo pipefail
root=$1
work=$2
readme=$root/README.md

fail() {
  echo "readme_linux: FAIL: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work/home" "$work/hello" || fail "cannot make $work"
for tool in xvfb-run xdotool import convert compare wine; do
  command -v "$tool" >/dev/null || fail "$tool is missing (tools/bootstrap installs it)"
done

# block LANG WHICH: the WHICH-th fenced block of LANG (1-based) / the marked blocks.
block() {
  awk -v lang="$1" -v which="$2" '
    /^```/ && inside { inside = 0; if (n == which) exit; next }
    inside && n == which { print }
    $0 == "```" lang { n++; inside = 1 }' "$readme"
}
marked_blocks() {
  awk '
    /^<!-- run by tests\/package\/readme_linux.sh: step [0-9]+ -->$/ {
      step = $0; sub(/^.*step /, "", step); sub(/ .*$/, "", step); armed = 1; next
    }
    armed && /^```sh$/ { inside = 1; armed = 0; text = ""; next }
    inside && /^```$/ { inside = 0; blocks[step] = text; if (step + 0 > last) last = step + 0; next }
    inside { text = text $0 "\n" }
    { armed = armed && /^$/ }
    END { for (i = 1; i <= last; i++) printf "#--- block %d\n%s", i, blocks[i] }' "$readme"
}

block cpp 1 >"$work/hello/main.cpp"
grep -q "Run time creation" "$work/hello/main.cpp" || fail "the README's first C++ block is not the example"
awk '/^```cmake$/ { inside = 1; text = ""; next }
     inside && /^```$/ { inside = 0; if (text ~ /project\(hello/) { printf "%s", text; exit }; next }
     inside { text = text $0 "\n" }' "$readme" >"$work/hello/CMakeLists.txt"
grep -q "project(hello" "$work/hello/CMakeLists.txt" || fail "no CMake block of the hello application"

marked_blocks >"$work/blocks.sh"
count=$(grep -c '^#--- block' "$work/blocks.sh")
[ "$count" -eq 3 ] || fail "expected 3 marked shell blocks in the README, found $count"

# One shell runs them all, as a reader pasting them into a terminal would: the first block from
# the root of the tree, then the others from the folder that holds hello/.
{
  echo "set -e"
  echo "export HOME='$work/home'"
  echo "cd '$root'"
  awk -v work="$work" '/^#--- block 2$/ { print "cd \"" work "\"" } { print }' "$work/blocks.sh"
} >"$work/run.sh"
echo "readme_linux: running the README's blocks:"
cat "$work/blocks.sh"
timeout --kill-after=10 600 bash "$work/run.sh" >"$work/run.log" 2>&1 ||
  { tail -n 40 "$work/run.log"; fail "a README block failed or did not end within 600 s"; }

shot=$work/hello/shot.png
[ -s "$shot" ] || fail "no screenshot at $shot"

pixel() {
  convert "$shot" -format \
    "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:
}
# Pixels of the band X,Y,W,H that differ from the top row of their own column: a caption bar
# (plain or a horizontal gradient) has none; text drawn on it has many.
vertical_changes() {
  convert "$shot" -crop "$3x$4+$1+$2" +repage "$work/band.png"
  convert "$work/band.png" -crop "$3x1+0+0" +repage -scale "$3x$4!" "$work/top.png"
  compare -metric AE "$work/band.png" "$work/top.png" null: 2>&1 | cut -d' ' -f1
}

client=$(pixel 200 150)
[ "$client" = "255,0,0" ] || fail "the client area at (200,150) is $client, not red"
frame=$(pixel 1 150)
[ "$frame" != "255,0,0" ] && [ "$frame" != "0,0,0" ] ||
  fail "no window frame at (1,150): $frame"
caption=$(pixel 300 10)
[ "$caption" != "255,0,0" ] && [ "$caption" != "0,0,0" ] || fail "no caption bar at (300,10): $caption"
title=$(vertical_changes 24 5 120 14)
empty=$(vertical_changes 200 5 120 14)
echo "readme_linux: client $client, frame $frame, caption $caption; caption pixels off their" \
  "column's top row: $title under the title, $empty beside it"
[ "$title" -ge 40 ] || fail "no caption text glyphs: only $title pixels change under the title"
[ "$empty" -le 10 ] || fail "the caption bar beside the title is not plain ($empty pixels change)"
echo "readme_linux: the README's commands built and showed the window; screenshot $shot"
