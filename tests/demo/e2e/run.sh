#!/usr/bin/env bash
# The demo, driven end to end as a user drives it: on an X server of its own (Xvfb, no window
# manager) with Wine's X11 driver, in a Wine prefix of its own, with real mouse and keyboard input
# (xdotool). What a screenshot shows is read from its pixels (ImageMagick); what it cannot tell
# (texts, list-view cells, header widths) is read from the windows by the probe program, which
# runs in the same prefix and display. Every wait has a time limit; none is a fixed sleep.
#
# Usage: run.sh DEMO.exe PROBE.exe WORK_DIR
set -uo pipefail

demo=$1
probe_exe=$2
work=$3
mkdir -p "$work"
rm -f "$work"/*.png "$work"/program.*

fail() {
  echo "e2e: FAIL: $*" >&2
  if [ -s "$work/program.err" ]; then
    echo "--- the demo's standard error:" >&2
    tail -n 40 "$work/program.err" >&2
  fi
  exit 1
}
step() { echo "e2e: $*"; }

. "$(dirname "$0")/../../../demo/session.sh"
session_need Xvfb xdotool import convert wine wineboot
trap session_stop EXIT
session_start_xvfb
step "X server on $DISPLAY"
session_prefix "$work/wineprefix"

# --- start ---------------------------------------------------------------------------------------
form=(TForm "Run time creation")
session_start_program "$demo"
step "demo started (process $session_program_pid)"

facts=$(session_window "${form[@]}" 120) || exit 1
step "the form appeared"
echo "$facts" | sed 's/^/  /'

# Position: 400 x 300, centred on the screen.
read -r left top right bottom <<<"$(field rect "$facts")"
read -r screen_w screen_h <<<"$(field screen "$facts")"
read -r client_x client_y client_w client_h <<<"$(field client "$facts")"
[ $((right - left)) -eq 400 ] && [ $((bottom - top)) -eq 300 ] ||
  fail "the form is $((right - left)) x $((bottom - top)), not 400 x 300"
dx=$((left - (screen_w - 400) / 2))
dy=$((top - (screen_h - 300) / 2))
[ ${dx#-} -le 1 ] && [ ${dy#-} -le 1 ] ||
  fail "the form at ($left, $top) is not centred on the $screen_w x $screen_h screen"
step "the form is 400 x 300 at ($left, $top), centred"

# Colour: the client area is red once painted. The region of pure red pixels is the client area:
# its bounding box matches the client rectangle and sits centred across the screen.
red_at() { [ "$(pixel "$work/$1.png" "$2" "$3")" = "255,0,0" ]; }
painted() {
  shot form &&
    red_at form $((client_x + client_w - 20)) $((client_y + client_h / 2)) &&
    red_at form $((client_x + 5)) $((client_y + client_h - 5)) &&
    red_at form $((client_x + 100)) $((client_y + 47))
}
wait_until 30 painted || fail "the client area is not red (screenshot $work/form.png)"
red_box=$(convert "$work/form.png" -fill black +opaque 'rgb(255,0,0)' -format '%@' info:)
[ "$red_box" = "${client_w}x${client_h}+${client_x}+${client_y}" ] ||
  fail "the red region is $red_box, the client area ${client_w}x${client_h}+${client_x}+${client_y}"
red_centre=$((client_x + client_w / 2))
[ $((red_centre - screen_w / 2)) -le 1 ] && [ $((screen_w / 2 - red_centre)) -le 1 ] ||
  fail "the red region's centre column $red_centre is not the screen's ($((screen_w / 2)))"
[ "$(pixel "$work/form.png" 2 2)" != "255,0,0" ] || fail "the screen outside the form is red too"
step "the client area is red: $red_box"

# Texts and the list view, read from the windows.
caption=$(field caption "$facts")
[ "$caption" = "${form[1]}" ] || fail "the form's caption is \"$caption\""
button_line=$(grep '^child TButton ' <<<"$facts") || fail "the form has no TButton child"
[ "${button_line##*text=}" = "ok" ] || fail "the button reads \"${button_line##*text=}\", not \"ok\""
listing=$(probe list-view "${form[@]}") || fail "reading the list view: $listing"
expected_listing="view 1
columns 2
column 0 100 1
column 1 95 2
rows 2
cell 0 0 item_1
cell 0 1 subitem_1
cell 1 0 item_2
cell 1 1 subitem_2"
[ "$listing" = "$expected_listing" ] || fail "the list view holds
$listing
instead of
$expected_listing"
step "caption, button text and list view (report, headers 1/100 and 2/95, two rows) are right"

# --- message boxes -------------------------------------------------------------------------------
# box CAPTION TEXT: waits for the box, checks its text and prints its facts.
box() {
  local facts
  facts=$(probe window '#32770' "$1" 30000) || fail "no box captioned \"$1\" within 30 s"
  [ "$(field message "$facts")" = "$2" ] ||
    fail "the box \"$1\" says \"$(field message "$facts")\", not \"$2\""
  echo "$facts"
}
box_gone() { probe gone '#32770' "$1" 30000 || fail "the box \"$1\" is still there after 30 s"; }
form_alive() {
  probe window "${form[@]}" 0 >/dev/null || fail "the form is gone"
  probe responsive "${form[@]}" || fail "the form does not answer messages"
  session_program_running || fail "the demo ended"
}

click_button() {
  click_child "$facts" TButton 0
  local box_facts
  box_facts=$(box TButton "Button Click") || exit 1
  grep -q '^child Button 1 .*text=OK$' <<<"$box_facts" || fail "the \"TButton\" box has no OK button"
  # Keys reach the focus of the foreground window: wait for the box to hold it.
  probe focus '#32770' TButton 30000 >/dev/null ||
    fail "the \"TButton\" box never became the foreground window with the keyboard focus"
  shot button_box
  xdotool key Return
  box_gone TButton
  form_alive
}

click_button
step "the button showed \"Button Click\" under \"TButton\"; Return closed it; the form stays"

# Closing asks "Quit ?" with exactly the buttons Yes (IDYES) and No (IDNO).
close_form() {
  close_window "${form[@]}"
  quit_facts=$(box Application "Quit ?") || exit 1
  grep -q '^child Button 6 .*text=&Yes$' <<<"$quit_facts" || fail "the \"Quit ?\" box has no Yes"
  grep -q '^child Button 7 .*text=&No$' <<<"$quit_facts" || fail "the \"Quit ?\" box has no No"
  [ "$(grep -c '^child Button ' <<<"$quit_facts")" -eq 2 ] ||
    fail "the \"Quit ?\" box has other buttons too"
}

close_form
shot quit_box
click_child "$quit_facts" Button 7
box_gone Application
form_alive
click_button
step "closing asked \"Quit ?\" under \"Application\"; No kept the form, and the loop runs on"

close_form
click_child "$quit_facts" Button 6
session_wait_program 30
[ "$session_exit_code" -eq 0 ] || fail "the demo ended with exit code $session_exit_code"
probe gone "${form[@]}" 0 || fail "the form is still there"
step "Yes ended the demo with exit code 0"
echo "e2e: PASS (screenshots in $work)"
