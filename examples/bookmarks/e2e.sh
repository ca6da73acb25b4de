#!/usr/bin/env bash
# The bookmarks example, driven as a user drives it, on an X server of its own with Wine's X11
# driver (the demo's session helpers and probe). Every wait polls with a time limit.
#
#   - four bookmarks added from the keyboard alone: Ins (three times) and Edit > Add... through
#     Alt+E, each in the "Add bookmark" form (focus in the title, typed text, Tab, typed URL,
#     Enter); one more typed and dropped with Esc;
#   - one edited: a click on its row, F2, the fields filled in, a new title typed, Enter;
#   - sorted by each column with header clicks, up and down (order and header arrows);
#   - one deleted from the popup menu (right click on its row), one with Del;
#   - Ctrl+S with no file yet: the save dialog, a typed name; the file's tab-separated lines;
#   - a change, then Ctrl+O: the confirmation answered No, the open dialog, the file read back;
#   - a change, then the close box: the confirmation answered Cancel (the program stays), then
#     File > Exit and Yes (the change saved); the program ends with exit code 0.
#
# Usage: e2e.sh BOOKMARKS.exe PROBE.exe WORK_DIR
set -uo pipefail

bookmarks=$1
probe_exe=$2
work=$3
mkdir -p "$work"
rm -f "$work"/*.png "$work"/program.* "$work"/*.txt

. "$(dirname "$0")/../../demo/session.sh"
session_e2e bookmarks

form=(TForm Bookmarks)
cd "$work" || fail "no work folder"
session_start_program "$bookmarks"
facts=$(session_window "${form[@]}" 120) || exit 1
step "the form appeared"

listing() { probe list-view-state "${form[@]}"; }
# The cells of one column, top row first, joined by "|".
column_of() { awk -v c="$1" '$1 == "cell" && $3 == c { sub(/^cell [0-9]+ [0-9]+ ?/, ""); print }' | paste -sd '|'; }
titles() { listing | column_of 0; }
titles_are() { [ "$(titles)" = "$1" ]; }
rows_are() { [ "$(field rows "$(listing)")" = "$1" ]; }
status() { status_part "${form[@]}" "$1"; }
status_is() { status_part_is "${form[@]}" "$@"; }

# The form must hold the keyboard focus before keys are sent to it.
focus_form() { probe focus "${form[@]}" 30000 >/dev/null || fail "the main form never held the keyboard focus"; }

# On the form "TForm" CAPTION: the children, whether child N holds the focus, its text.
controls() { probe controls TForm "$1"; }
focused_is() { child_focused_is TForm "$@"; }
text_is() { child_text_is TForm "$@"; }

# The "Add bookmark" form's children, in tab order: title label, title, URL label, URL, OK, Cancel.
kTitle=1
kUrl=3

# fill CAPTION TITLE URL: in the open bookmark form, types TITLE into the title field (which has
# the focus, its text selected), Tab, types URL (replacing that field's text), Enter.
fill() {
  local caption=$1
  probe window TForm "$caption" 30000 >/dev/null || fail "no \"$caption\" form appeared"
  probe focus TForm "$caption" 30000 >/dev/null || fail "the \"$caption\" form never held the focus"
  wait_until 30 focused_is "$caption" $kTitle || fail "\"$caption\" did not start in the title field: $(controls "$caption")"
  xdotool type --delay 15 "$2"
  wait_until 30 text_is "$caption" $kTitle "$2" || fail "typing gave the title \"$(controls "$caption" | sed -n 2p)\", not \"$2\""
  xdotool key Tab
  wait_until 30 focused_is "$caption" $kUrl || fail "Tab did not move from the title to the URL field"
  xdotool type --delay 15 "$3"
  wait_until 30 text_is "$caption" $kUrl "$3" || fail "typing gave the URL \"$(controls "$caption" | sed -n 4p)\", not \"$3\""
  xdotool key Return
  probe gone TForm "$caption" 30000 || fail "Enter did not close the \"$caption\" form"
}

# menu KEY DOWNS: opens a menu of the bar with Alt+KEY, moves DOWNS entries down, takes the entry.
menu() { session_menu "${form[@]}" "$@"; }

# --- adding ---------------------------------------------------------------------------------

status_is 0 "0 bookmarks" && status_is 1 "(untitled)" || fail "the status bar starts as \"$(status 0)\", \"$(status 1)\""
first_time=$(status 2)
[[ "$first_time" =~ ^[0-9]{2}:[0-9]{2}:[0-9]{2}$ ]] || fail "the status bar shows no time of day: \"$first_time\""
clock_moved() { [ "$(status 2)" != "$first_time" ]; }
wait_until 15 clock_moved || fail "the clock in the status bar did not change within 15 s"
step "the status bar shows the count, the file and a ticking clock"

focus_form
xdotool key Insert
fill "Add bookmark" "Zeta news" "https://b.example/news"
wait_until 30 titles_are "Zeta news" || fail "the first bookmark was not added: $(titles)"
focus_form
xdotool key Insert
fill "Add bookmark" "Alpha wiki" "https://c.example/wiki"
menu e 0  # Edit > Add...
fill "Add bookmark" "Mid blog" "https://a.example/blog"
# Esc is Cancel: nothing is added (the next bookmark follows Mid blog directly).
focus_form
xdotool key Insert
probe focus TForm "Add bookmark" 30000 >/dev/null || fail "Ins opened no \"Add bookmark\" form"
wait_until 30 focused_is "Add bookmark" $kTitle || fail "\"Add bookmark\" did not start in the title field"
xdotool type --delay 15 "Dropped"
wait_until 30 text_is "Add bookmark" $kTitle "Dropped" || fail "typing into the title failed"
xdotool key Escape
probe gone TForm "Add bookmark" 30000 || fail "Esc did not close the \"Add bookmark\" form"
focus_form
xdotool key Insert
fill "Add bookmark" "Beta forum" "https://d.example/forum"
wait_until 30 titles_are "Zeta news|Alpha wiki|Mid blog|Beta forum" || fail "the bookmarks are not all added: $(titles)"
all=$(listing)
[ "$(column_of 1 <<<"$all")" = "https://b.example/news|https://c.example/wiki|https://a.example/blog|https://d.example/forum" ] ||
  fail "the URLs are wrong: $(column_of 1 <<<"$all")"
while read -r added; do
  [[ "$added" =~ ^20[0-9]{2}-[01][0-9]-[0-3][0-9]\ [0-2][0-9]:[0-5][0-9]:[0-5][0-9]$ ]] || fail "\"$added\" is no time of adding"
done < <(column_of 2 <<<"$all" | tr '|' '\n')
wait_until 30 status_is 0 "4 bookmarks" || fail "the status bar counts \"$(status 0)\""
status_is 1 "(untitled) (modified)" || fail "the status bar shows \"$(status 1)\", not modified"
step "four bookmarks added by keyboard (Ins three times, Edit > Add... once), one dropped with Esc"

# --- editing ----------------------------------------------------------------------------------

# row_point TITLE: the screen point of the row with that title.
row_point() {
  local all row
  all=$(listing)
  row=$(awk -v t="$1" '$1 == "cell" && $3 == 0 { line = $0; sub(/^cell [0-9]+ 0 /, "", line); if (line == t) print $2 }' <<<"$all")
  [ -n "$row" ] || fail "no row \"$1\""
  awk -v r="$row" '$1 == "row-point" && $2 == r { print $3, $4 }' <<<"$all"
}
selected_title() { local all; all=$(listing); awk -v r="$(field selected "$all")" '$1 == "cell" && $2 == r && $3 == 0 { sub(/^cell [0-9]+ 0 /, ""); print }' <<<"$all"; }
selected_is() { [ "$(selected_title)" = "$1" ]; }
# select_row TITLE: a click on that row; waits until it is the selected one.
select_row() {
  local x y
  read -r x y <<<"$(row_point "$1")"
  click "$x" "$y"
  wait_until 30 selected_is "$1" || fail "a click on \"$1\" selected \"$(selected_title)\""
}

select_row "Alpha wiki"
focus_form
xdotool key F2
probe window TForm "Edit bookmark" 30000 >/dev/null || fail "F2 opened no \"Edit bookmark\" form"
wait_until 30 text_is "Edit bookmark" $kTitle "Alpha wiki" && text_is "Edit bookmark" $kUrl "https://c.example/wiki" ||
  fail "the \"Edit bookmark\" form does not show the bookmark: $(controls "Edit bookmark")"
shot edit
fill "Edit bookmark" "Alpha docs" "https://c.example/docs"
wait_until 30 titles_are "Zeta news|Alpha docs|Mid blog|Beta forum" || fail "the edited title is not in its row: $(titles)"
[ "$(listing | column_of 1)" = "https://b.example/news|https://c.example/docs|https://a.example/blog|https://d.example/forum" ] ||
  fail "the edited URL is not in its row: $(listing | column_of 1)"
[ "$(listing | column_of 2)" = "$(column_of 2 <<<"$all")" ] || fail "editing changed the times of adding"
step "F2 edited the clicked bookmark"

# --- sorting ----------------------------------------------------------------------------------

# sort_by COLUMN ARROW: a click on the column's header; waits for its arrow (up or down) alone.
arrows_are() { [ "$(listing | awk '$1 == "sort" { print $2, $3 }' | paste -sd '|')" = "$1" ]; }
# The second click of a column clicks 40 pixels beside the first: two clicks on one spot in quick
# succession are a double click, which sorts nothing.
sort_by() {
  local x y
  read -r x y <<<"$(listing | awk -v c="$1" '$1 == "header-point" && $2 == c { print $3, $4 }')"
  [ -n "$x" ] || fail "no header point for column $1"
  if [ "$2" = up ]; then x=$((x - 20)); else x=$((x + 20)); fi
  click "$x" "$y"
  wait_until 30 arrows_are "$1 $2" || fail "a click on header $1 left the arrows \"$(listing | awk '$1 == "sort"')\", not $1 $2"
}
sort_by 0 up
titles_are "Alpha docs|Beta forum|Mid blog|Zeta news" || fail "Title up gave $(titles)"
sort_by 0 down
titles_are "Zeta news|Mid blog|Beta forum|Alpha docs" || fail "Title down gave $(titles)"
sort_by 1 up
titles_are "Mid blog|Zeta news|Alpha docs|Beta forum" || fail "URL up gave $(titles)"
sort_by 1 down
titles_are "Beta forum|Alpha docs|Zeta news|Mid blog" || fail "URL down gave $(titles)"
sort_by 2 up
listing | column_of 2 | tr '|' '\n' | sort -c || fail "Added up is out of order: $(listing | column_of 2)"
sort_by 2 down
listing | column_of 2 | tr '|' '\n' | sort -rc || fail "Added down is out of order: $(listing | column_of 2)"
sort_by 0 up
titles_are "Alpha docs|Beta forum|Mid blog|Zeta news" || fail "Title up again gave $(titles)"
shot sorted
read -r _ rect_l rect_t rect_r rect_b <<<"$(probe window "${form[@]}" 2000 | grep '^rect ')"
step "header clicks sorted by title, URL and time of adding, up and down, with the arrows"

# --- deleting ---------------------------------------------------------------------------------

read -r x y <<<"$(row_point "Zeta news")"
xdotool mousemove --sync "$x" "$y" click 3
probe window '#32768' '' 30000 >/dev/null || fail "a right click on a row opened no popup menu"
shot popup
xdotool key Down Down Return  # Edit..., Delete
probe gone '#32768' '' 30000 || fail "the popup menu did not close"
wait_until 30 titles_are "Alpha docs|Beta forum|Mid blog" || fail "the popup menu's Delete left $(titles)"
step "the popup menu's Delete deleted the right-clicked bookmark"

select_row "Mid blog"
focus_form
xdotool key Delete
wait_until 30 titles_are "Alpha docs|Beta forum" || fail "Del left $(titles)"
wait_until 30 status_is 0 "2 bookmarks" || fail "the status bar counts \"$(status 0)\""
step "Del deleted the selected bookmark"

# --- saving and opening -----------------------------------------------------------------------

saved=$work/saved.txt
saved_windows=$(winepath -w "$saved" 2>/dev/null) || fail "winepath failed"
# choose_file CAPTION: types the file's name into the file dialog CAPTION and presses Enter.
choose_file() {
  probe window '#32770' "$1" 30000 >/dev/null || fail "no \"$1\" dialog appeared"
  probe focus '#32770' "$1" 30000 >/dev/null || fail "the \"$1\" dialog never held the focus"
  xdotool type --delay 10 "$saved_windows"
  xdotool key Return
  probe gone '#32770' "$1" 30000 || fail "the \"$1\" dialog did not close"
}

expected=$(listing)
focus_form
xdotool key ctrl+s
choose_file "Save bookmarks as"
wait_until 30 test -s "$saved" || fail "Ctrl+S and the save dialog wrote no $saved"
lines=$(tr -d '\r' <"$saved")
want=$(awk '$1 == "cell" { line = $0; sub(/^cell [0-9]+ [0-9]+ /, "", line); text[$2] = $3 == 0 ? line : text[$2] "\t" line; n = $2 + 1 } END { for (r = 0; r < n; ++r) print text[r] }' <<<"$expected")
[ "$lines" = "$want" ] || fail "saved.txt holds
$lines
not
$want"
[ "$(wc -l <"$saved")" = 2 ] && [ "$(grep -c $'\r$' "$saved")" = 2 ] || fail "saved.txt is not two CR LF lines"
wait_until 30 status_is 1 "$saved_windows" || fail "the status bar shows \"$(status 1)\", not the saved file"
step "Ctrl+S and the save dialog wrote the two bookmarks as tab-separated lines"

select_row "Beta forum"
focus_form
xdotool key Delete
wait_until 30 titles_are "Alpha docs" || fail "Del left $(titles)"
focus_form
xdotool key ctrl+o
box=$(probe window '#32770' Bookmarks 30000) || fail "Ctrl+O with a change did not ask first"
[ "$(field message "$box")" = "Save the changes to the bookmarks?" ] || fail "the question is \"$(field message "$box")\""
click_child "$box" Button 7  # No
probe gone '#32770' Bookmarks 30000 || fail "No did not close the question"
choose_file "Open bookmarks"
wait_until 30 titles_are "Alpha docs|Beta forum" || fail "opening saved.txt gave $(titles)"
[ "$(listing | grep '^cell ')" = "$(grep '^cell ' <<<"$expected")" ] || fail "the opened bookmarks differ from the saved ones"
status_is 1 "$saved_windows" || fail "the status bar shows \"$(status 1)\" after opening"
step "Ctrl+O asked, No dropped the change, the open dialog read saved.txt back"

# --- leaving ----------------------------------------------------------------------------------

select_row "Alpha docs"
focus_form
xdotool key Delete
wait_until 30 titles_are "Beta forum" || fail "Del left $(titles)"
close_window "${form[@]}"
box=$(probe window '#32770' Bookmarks 30000) || fail "closing with a change did not ask first"
click_child "$box" Button 2  # Cancel
probe gone '#32770' Bookmarks 30000 || fail "Cancel did not close the question"
probe window "${form[@]}" 2000 >/dev/null && probe responsive "${form[@]}" || fail "Cancel did not keep the program"
titles_are "Beta forum" || fail "Cancel changed the bookmarks: $(titles)"
menu f 3  # File > Exit (Open, Save, Save as, Exit)
box=$(probe window '#32770' Bookmarks 30000) || fail "File > Exit with a change did not ask first"
click_child "$box" Button 6  # Yes
session_wait_program 30
[ "$session_exit_code" -eq 0 ] || fail "the program ended with exit code $session_exit_code"
[ "$(tr -d '\r' <"$saved" | cut -f1,2)" = "$(printf 'Beta forum\thttps://d.example/forum')" ] ||
  fail "Yes did not save the change: $(cat "$saved")"
step "the close box asked (Cancel kept the program), File > Exit asked, Yes saved and the program ended with exit code 0"

# The README's picture: the sorted list, cut to the form's window.
convert "$work/sorted.png" -crop "$((rect_r - rect_l))x$((rect_b - rect_t))+${rect_l}+${rect_t}" +repage "$work/bookmarks.png" ||
  fail "cutting the screenshot failed"
echo "bookmarks e2e: PASS (screenshots in $work)"
