#!/usr/bin/env bash
# The palette example, driven as a user drives it, on an X server of its own with Wine's X11
# driver (the demo's session helpers and probe): it starts with 4096 rows and a ticking status
# line; File > Save palette writes palette.bmp and palette.txt; View > List switches the view and
# the popup menu (right click) switches it back; the "Rows..." button opens the modal "Rows" form,
# whose "256 rows" button closes it and leaves 256 rows; then the "Rows" form from the keyboard
# alone: Ctrl+R opens it with the focus in its field (the row count, selected), Tab and
# Shift+Tab move to OK and back, typing replaces the count, Enter takes it, and in a second
# showing Esc leaves the rows as they were; closing the form ends the program with exit code 0.
# Every wait has a time limit.
#
# Usage: e2e.sh PALETTE.exe PROBE.exe WORK_DIR
set -uo pipefail

palette=$1
probe_exe=$2
work=$3
mkdir -p "$work"
rm -f "$work"/*.png "$work"/program.* "$work"/palette.*

. "$(dirname "$0")/../../demo/session.sh"
session_e2e palette

form=(TForm Palette)
cd "$work" || fail "no work folder"
session_start_program "$palette"  # its files go to the work folder
facts=$(session_window "${form[@]}" 120) || exit 1
read -r client_x client_y client_w client_h <<<"$(field client "$facts")"
step "the form appeared"

listing() { probe list-view "${form[@]}"; }
# rows_are N: the list view holds N rows.
rows_are() { [ "$(field rows "$(listing)")" = "$1" ]; }
view_is() { [ "$(field view "$(listing)")" = "$1" ]; }

all=$(listing) || fail "reading the list view"
[ "$(field view "$all")" = 1 ] || fail "the list view is not in report view"
grep -qx 'column 0 120 Colour' <<<"$all" && grep -qx 'column 1 150 Red, green, blue' <<<"$all" ||
  fail "the list view's headers are wrong: $(grep '^column' <<<"$all")"
[ "$(field rows "$all")" = 4096 ] || fail "the list view holds $(field rows "$all") rows, not 4096"
grep -qx 'cell 0 0 #000000' <<<"$all" && grep -qx 'cell 4095 0 #FFFFFF' <<<"$all" &&
  grep -qx 'cell 4095 1 255, 255, 255' <<<"$all" && grep -qx 'cell 273 1 17, 17, 17' <<<"$all" ||
  fail "the list view's cells are wrong"
step "4096 rows in report view, headers and cells right"

# The status bar (the client area's bottom 24 pixels) changes as the timer ticks its clock.
status_line() {
  shot status &&
    convert "$work/status.png" -crop "${client_w}x24+${client_x}+$((client_y + client_h - 24))" \
      +repage rgb:- | md5sum
}
first=$(status_line)
ticked() { [ "$(status_line)" != "$first" ]; }
wait_until 15 ticked || fail "the status bar did not change within 15 s: the timer does not tick"
step "the timer ticks the clock in the status bar"
bar=$(grep '^child TStatusBar ' <<<"$facts") || fail "the form has no status bar"
read -r _ _ _ _ bar_y _ <<<"$bar"
[ "$bar_y" -gt $((client_y + client_h - 24)) ] || fail "the status bar is not at the bottom: $bar"

# "Pause the clock" stops the clock: the status bar stays as it is; a second click restarts it.
pause=$(grep '^child TCheckBox .*text=Pause the clock$' <<<"$facts") || fail "no \"Pause the clock\""
read -r _ _ _ pause_x pause_y _ <<<"$pause"
click "$pause_x" "$pause_y"
sleep 1.5  # the tick that may have been under way when the box was clicked
first=$(status_line)
sleep 3
[ "$(status_line)" = "$first" ] || fail "the clock still ticks with \"Pause the clock\" checked"
click "$pause_x" "$pause_y"
wait_until 15 ticked || fail "the clock did not tick again once \"Pause the clock\" was cleared"
step "\"Pause the clock\" stopped the clock and a second click restarted it"

# menu KEY DOWNS: opens a menu of the bar with Alt+KEY, moves DOWNS entries down, takes the entry.
menu() { session_menu "${form[@]}" "$@"; }

menu f 0  # File > Save palette
saved() { [ -s "$work/palette.bmp" ] && [ -s "$work/palette.txt" ]; }
wait_until 30 saved || fail "File > Save palette wrote no palette.bmp and palette.txt"
[ "$(identify -format '%w x %h' "$work/palette.bmp")" = "4096 x 16" ] ||
  fail "palette.bmp is $(identify -format '%w x %h' "$work/palette.bmp"), not 4096 x 16"
[ "$(pixel "$work/palette.bmp" 0 8)" = "0,0,0" ] && [ "$(pixel "$work/palette.bmp" 4095 8)" = "255,255,255" ] &&
  [ "$(pixel "$work/palette.bmp" 3840 8)" = "255,0,0" ] ||
  fail "palette.bmp does not hold the palette's colours"
[ "$(wc -l <"$work/palette.txt")" -eq 4096 ] && [ "$(head -c 9 "$work/palette.txt" | od -An -c | tr -s ' ')" = " # 0 0 0 0 0 0 \r \n" ] &&
  [ "$(tail -n 1 "$work/palette.txt" | tr -d '\r')" = "#FFFFFF" ] ||
  fail "palette.txt does not hold the 4096 names, one per CR LF line"
shot saved
step "File > Save palette wrote palette.bmp (4096 x 16) and palette.txt (4096 lines)"

menu v 1  # View > List
wait_until 30 view_is 3 || fail "View > List did not switch the list view to list view"
step "View > List switched the view"

# The popup menu: a right click on the form's free client area; its first entry is "Report view".
xdotool mousemove --sync $((client_x + 520)) $((client_y + 200)) click 3
probe window '#32768' '' 30000 >/dev/null || fail "a right click on the form opened no popup menu"
xdotool key Down Return
probe gone '#32768' '' 30000 || fail "the popup menu did not close"
wait_until 30 view_is 1 || fail "the popup menu's \"Report view\" did not switch back to report view"
step "the popup menu's \"Report view\" switched back"

button=$(grep '^child TButton .*text=Rows\.\.\.$' <<<"$facts") || fail "no \"Rows...\" button"
read -r _ _ _ x y _ <<<"$button"
click "$x" "$y"
dialog=$(probe window TForm Rows 30000) || fail "\"Rows...\" opened no \"Rows\" form"
few=$(grep '^child TButton .*text=256 rows$' <<<"$dialog") || fail "the \"Rows\" form has no \"256 rows\""
shot rows
read -r _ _ _ x y _ <<<"$few"
click "$x" "$y"
probe gone TForm Rows 30000 || fail "\"256 rows\" did not close the \"Rows\" form"
wait_until 30 rows_are 256 || fail "the modal form's result did not leave 256 rows"
step "the modal \"Rows\" form returned its result: 256 rows"

# The "Rows" form from the keyboard alone. Its children in tab order: the label, the field, OK,
# Cancel, "256 rows", "4096 rows".
field=1
ok=2
# Ctrl+R, then waits for the "Rows" form to hold the focus in its field.
rows_form() {
  probe focus "${form[@]}" 30000 >/dev/null || fail "the form never held the keyboard focus"
  xdotool key ctrl+r
  probe window TForm Rows 30000 >/dev/null || fail "Ctrl+R opened no \"Rows\" form"
  probe focus TForm Rows 30000 >/dev/null || fail "the \"Rows\" form never held the keyboard focus"
  wait_until 30 child_focused_is TForm Rows $field ||
    fail "the \"Rows\" form did not start in its field: $(probe controls TForm Rows)"
}
rows_form
child_text_is TForm Rows $field 256 || fail "the field shows \"$(child_text TForm Rows $field)\", not the 256 rows listed"
xdotool key Tab
wait_until 30 child_focused_is TForm Rows $ok || fail "Tab did not move from the field to OK"
xdotool key shift+Tab
wait_until 30 child_focused_is TForm Rows $field || fail "Shift+Tab did not move from OK back to the field"
xdotool type --delay 20 100
wait_until 30 child_text_is TForm Rows $field 100 ||
  fail "typing 100 over the selected count left \"$(child_text TForm Rows $field)\""
shot rows-typed
xdotool key Return
probe gone TForm Rows 30000 || fail "Enter did not close the \"Rows\" form"
wait_until 30 rows_are 100 || fail "Enter did not take the typed count: $(field rows "$(listing)") rows"
status_part_is "${form[@]}" 0 "100 colours" || fail "the status bar says \"$(status_part "${form[@]}" 0)\""
step "Ctrl+R opened the \"Rows\" form in its field; Tab, Shift+Tab, typing 100 and Enter left 100 rows"

rows_form
child_text_is TForm Rows $field 100 || fail "the field shows \"$(child_text TForm Rows $field)\", not 100"
xdotool type --delay 20 7
wait_until 30 child_text_is TForm Rows $field 7 || fail "typing 7 left \"$(child_text TForm Rows $field)\""
xdotool key Escape
probe gone TForm Rows 30000 || fail "Esc did not close the \"Rows\" form"
wait_until 30 status_part_is "${form[@]}" 0 "Rows unchanged" ||
  fail "Esc was not taken as Cancel: the status bar says \"$(status_part "${form[@]}" 0)\""
rows_are 100 || fail "Esc changed the rows to $(field rows "$(listing)")"
step "a second Ctrl+R started in the field again, and Esc left the 100 rows"

close_window "${form[@]}"
session_wait_program 30
[ "$session_exit_code" -eq 0 ] || fail "the program ended with exit code $session_exit_code"
step "closing the form ended the program with exit code 0"
echo "palette e2e: PASS (screenshots in $work)"
