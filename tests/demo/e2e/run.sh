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
probe=$2
work=$3
mkdir -p "$work"
rm -f "$work"/*.png "$work"/*.log

step() { echo "e2e: $*"; }
fail() {
  echo "e2e: FAIL: $*" >&2
  [ -f "$work/demo.err" ] && { echo "--- demo's standard error:" >&2; tail -n 40 "$work/demo.err" >&2; }
  exit 1
}

for tool in Xvfb xdotool import convert wine wineboot; do
  command -v "$tool" >/dev/null || fail "$tool is missing (tools/bootstrap installs it)"
done

# --- an X server of its own ----------------------------------------------------------------------
xvfb_pid=""
demo_pid=""
cleanup() {
  [ -n "$demo_pid" ] && kill -0 "$demo_pid" 2>/dev/null && kill "$demo_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
}
trap cleanup EXIT

# Polls COMMAND every 0.1 s until it succeeds or LIMIT seconds pass.
wait_until() {
  local limit=$1
  shift
  local deadline=$((SECONDS + limit))
  until "$@"; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.1
  done
}

: >"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" \
  </dev/null >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_until 30 test -s "$work/display" || fail "Xvfb did not start (see $work/xvfb.log)"
export DISPLAY=:$(head -n 1 "$work/display")
step "X server on $DISPLAY"

# --- a Wine prefix of its own: X11 driver, unmanaged windows, no crash dialog --------------------
export WINEPREFIX=$work/wineprefix
export WINEARCH=win64
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
(
  flock 9
  if [ ! -f "$WINEPREFIX/.casement-ready" ]; then
    step "setting up the Wine prefix $WINEPREFIX"
    WINEDEBUG=-all wineboot -i </dev/null >/dev/null 2>&1
    # Without a window manager, unmanaged windows hide and close in milliseconds, not seconds.
    WINEDEBUG=-all wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
    WINEDEBUG=-all wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1
    WINEDEBUG=-all wineserver -w
    touch "$WINEPREFIX/.casement-ready"
  fi
) 9>"$WINEPREFIX.lock"

probe() { WINEDEBUG=-all wine "$probe" "$@" </dev/null 2>/dev/null | tr -d '\r'; }
# field KEY TEXT: the words after KEY on the line of TEXT that starts with KEY.
field() { awk -v k="$1" '$1 == k { $1 = ""; sub(/^ /, ""); print; exit }' <<<"$2"; }
# Red, green, blue of one screenshot pixel as "R,G,B".
pixel() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:; }
shot() { import -window root "$work/$1.png" 2>/dev/null; }

demo_running() { kill -0 "$demo_pid" 2>/dev/null; }
demo_ended() { ! demo_running; }

# --- start ---------------------------------------------------------------------------------------
form_class=TForm
form_caption="Run time creation"
WINEDEBUG=-all,err+heap,warn+heap wine "$demo" </dev/null >"$work/demo.out" 2>"$work/demo.err" &
demo_pid=$!
step "demo started (process $demo_pid)"

facts=$(probe window "$form_class" "$form_caption" 120000) ||
  fail "the form \"$form_caption\" did not appear within 120 s"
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
corner=$(pixel "$work/form.png" 2 2)
[ "$corner" != "255,0,0" ] || fail "the screen outside the form is red too"
step "the client area is red: $red_box"

# Texts and the list view, read from the windows.
caption=$(field caption "$facts")
[ "$caption" = "$form_caption" ] || fail "the form's caption is \"$caption\""
button_line=$(grep '^child TButton ' <<<"$facts") || fail "the form has no TButton child"
[ "${button_line##*text=}" = "ok" ] || fail "the button reads \"${button_line##*text=}\", not \"ok\""
read -r _ _ _ button_x button_y _ <<<"$button_line"
listing=$(probe list-view "$form_class" "$form_caption") || fail "reading the list view: $listing"
expected_listing="view 1
columns 2
column 0 100 1
column 1 95 2
rows 2
cell 0 0 item_1
cell 0 1 subitem_1
cell 1 0 item_2
cell 1 1 subitem_2"
[ "$listing" = "$expected_listing" ] ||
  fail "the list view holds
$listing
instead of
$expected_listing"
step "caption, button text and list view (report, headers 1/100 and 2/95, two rows) are right"

# --- a message box: appears with its caption and text, takes the keyboard focus ------------------
# box CAPTION TEXT: waits for the box and checks its text; prints its facts.
box() {
  local facts
  facts=$(probe window '#32770' "$1" 30000) || fail "no box captioned \"$1\" within 30 s"
  [ "$(field message "$facts")" = "$2" ] ||
    fail "the box \"$1\" says \"$(field message "$facts")\", not \"$2\""
  echo "$facts"
}
box_gone() { probe gone '#32770' "$1" 30000 || fail "the box \"$1\" is still there after 30 s"; }
form_alive() {
  probe window "$form_class" "$form_caption" 0 >/dev/null || fail "the form is gone"
  probe responsive "$form_class" "$form_caption" || fail "the form does not answer messages"
  demo_running || fail "the demo ended"
}
click() { xdotool mousemove --sync "$1" "$2" click 1; }

click_button() {
  click "$button_x" "$button_y"
  local facts
  facts=$(box TButton "Button Click") || exit 1
  grep -q '^child Button 1 .*text=OK$' <<<"$facts" || fail "the \"TButton\" box has no OK button"
  probe focus '#32770' TButton 30000 >/dev/null ||
    fail "the \"TButton\" box never became the foreground window with the keyboard focus"
  shot button_box
  xdotool key Return
  box_gone TButton
  form_alive
}

click_button
step "the button showed \"Button Click\" under \"TButton\"; Return closed it; the form stays"

# --- closing: "Quit ?" with Yes and No -----------------------------------------------------------
close_form() {
  local point
  point=$(probe close-point "$form_class" "$form_caption") || fail "no close button: $point"
  read -r _ close_x close_y <<<"$point"
  click "$close_x" "$close_y"
  quit_facts=$(box Application "Quit ?") || exit 1
  grep -q '^child Button 6 .*text=&Yes$' <<<"$quit_facts" || fail "the \"Quit ?\" box has no Yes"
  grep -q '^child Button 7 .*text=&No$' <<<"$quit_facts" || fail "the \"Quit ?\" box has no No"
  [ "$(grep -c '^child Button ' <<<"$quit_facts")" -eq 2 ] || fail "the \"Quit ?\" box has more buttons"
}
answer() {
  local line
  line=$(grep "^child Button $1 " <<<"$quit_facts")
  read -r _ _ _ x y _ <<<"$line"
  click "$x" "$y"
}

close_form
shot quit_box
answer 7
box_gone Application
form_alive
click_button
step "closing asked \"Quit ?\" under \"Application\"; No kept the form, and the loop runs on"

close_form
answer 6
wait_until 30 demo_ended || fail "the demo did not end within 30 s of Yes"
wait "$demo_pid"
rc=$?
demo_pid=""
if grep -qE '(err|warn):heap:|Unhandled exception|page fault' "$work/demo.err"; then
  fail "the demo's run reported a fault"
fi
[ "$rc" -eq 0 ] || fail "the demo ended with exit code $rc"
step "Yes ended the demo with exit code 0"
echo "e2e: PASS (screenshots in $work)"
