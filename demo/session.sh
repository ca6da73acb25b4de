# Shell helpers for running a Windows program of this project on an X display under Wine and
# looking at it from outside: an X server of its own (Xvfb), a Wine prefix with the X11 driver,
# the probe program that reads windows through the window system, screenshots and real input.
# Sourced by tools/demo and the end-to-end tests; the caller sets `work` (a directory for logs,
# the display number and screenshots) and `probe_exe` (the probe program) and defines fail(), or
# calls session_e2e (at the end), which defines it.

# Polls COMMAND every 0.1 s until it succeeds or LIMIT seconds pass; the status says which.
wait_until() {
  local limit=$1
  shift
  local deadline=$((SECONDS + limit))
  until "$@"; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.1
  done
}

session_need() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is missing (tools/bootstrap installs it)"
  done
}

# Starts Xvfb on a free display (1024 x 768) and exports DISPLAY; session_stop ends it.
session_xvfb_pid=""
session_start_xvfb() {
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" \
    </dev/null >"$work/xvfb.log" 2>&1 &
  session_xvfb_pid=$!
  wait_until 30 test -s "$work/display" || fail "Xvfb did not start (see $work/xvfb.log)"
  export DISPLAY=:$(head -n 1 "$work/display")
}

# Ends what the session started: the program (by its process id, when still running) and Xvfb.
session_program_pid=""
session_stop() {
  if [ -n "$session_program_pid" ] && kill -0 "$session_program_pid" 2>/dev/null; then
    kill "$session_program_pid" 2>/dev/null
  fi
  [ -n "$session_xvfb_pid" ] && kill "$session_xvfb_pid" 2>/dev/null
  session_xvfb_pid=""
}

# Uses the Wine prefix PREFIX with the X11 driver, set up on first use by the package's runner
# (cmake/casement-run --prepare: unmanaged windows, no crash dialog, Wine's own fonts), and
# exports what the direct wine calls below need.
session_prefix() {
  local runner
  runner=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/cmake/casement-run
  CASEMENT_WINEPREFIX=$1 CASEMENT_WINE_DRIVER=x11 "$runner" --prepare ||
    fail "setting up the Wine prefix $1 failed"
  export WINEPREFIX=$1
  export WINEARCH=win64
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
}

# Starts PROGRAM.exe under Wine with the heap checks on; its output goes to $work/program.out and
# .err (not to the caller: Wine's service processes would hold the caller's pipes open).
session_start_program() {
  WINEDEBUG=-all,err+heap,warn+heap wine "$1" </dev/null >"$work/program.out" \
    2>"$work/program.err" &
  session_program_pid=$!
}
session_program_running() { kill -0 "$session_program_pid" 2>/dev/null; }
session_program_ended() { ! session_program_running; }

# Waits up to LIMIT seconds for the program to end and leaves its exit code in session_exit_code,
# or fails. A run whose
# output reports a heap fault or an unhandled exception fails even when the program exited 0.
session_wait_program() {
  wait_until "$1" session_program_ended || fail "the program did not end within $1 s"
  wait "$session_program_pid"
  session_exit_code=$?
  session_program_pid=""
  if grep -qE '(err|warn):heap:|Unhandled exception|page fault' "$work/program.err"; then
    fail "the program's run reported a fault (see $work/program.err)"
  fi
}

# The probe program (tests/demo/e2e/probe.cpp) in the same prefix and display.
probe() { WINEDEBUG=-all wine "$probe_exe" "$@" </dev/null 2>/dev/null | tr -d '\r'; }

# session_window CLASS CAPTION LIMIT: waits up to LIMIT seconds for the program's visible
# top-level window and prints what `probe window` tells of it; fails at once when the program
# ends first, and when the limit passes. (Run in a command substitution, its fail ends only that
# subshell: follow it with `|| exit 1`.)
session_window() {
  local deadline=$((SECONDS + $3)) facts
  until facts=$(probe window "$1" "$2" 2000); do
    session_program_ended && fail "the program ended before its window \"$2\" appeared"
    [ $SECONDS -ge $deadline ] && fail "the window \"$2\" did not appear within $3 s"
  done
  echo "$facts"
}
# field KEY FACTS: the words after KEY on the first line of FACTS that starts with KEY.
field() { awk -v k="$1" '$1 == k { $1 = ""; sub(/^ /, ""); print; exit }' <<<"$2"; }

# shot NAME: a screenshot of the whole screen as $work/NAME.png.
shot() { import -window root "$work/$1.png" 2>/dev/null; }
# pixel FILE X Y: the pixel's red, green and blue as "R,G,B".
pixel() {
  convert "$1" -format \
    "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}
# click X Y: a left click there. `mousemove --sync` waits for the pointer to move, which under
# Wine takes some 15 s when it is at the point already: then the pointer is not moved.
click() {
  local X= Y= SCREEN= WINDOW=
  eval "$(xdotool getmouselocation --shell 2>/dev/null)"
  if [ "$X" = "$1" ] && [ "$Y" = "$2" ]; then
    xdotool click 1
  else
    xdotool mousemove --sync "$1" "$2" click 1
  fi
}

# close_window CLASS CAPTION: clicks the close button in the window's caption, as a user does.
close_window() {
  local point
  point=$(probe close-point "$1" "$2") || fail "no close button on \"$2\": $point"
  local _ x y
  read -r _ x y <<<"$point"
  click "$x" "$y"
}

# click_child FACTS CLASS ID: clicks the middle of the child window with that class and
# identifier, from the facts `probe window` printed.
click_child() {
  local line
  line=$(grep "^child $2 $3 " <<<"$1") || fail "no $2 child with identifier $3"
  local _ x y
  read -r _ _ _ x y _ <<<"$line"
  click "$x" "$y"
}

# The direct children of a window, from `probe controls CLASS CAPTION`, are numbered from 0 in
# z-order (the order the library made them in: tab order).
# child_focused_is CLASS CAPTION N: child number N holds the keyboard focus.
child_focused_is() { [ "$(probe controls "$1" "$2" | awk '/ focused=1 /{ print NR - 1 }')" = "$3" ]; }
# child_text CLASS CAPTION N: child number N's text as WM_GETTEXT gives it (an edit's typed text).
child_text() {
  probe controls "$1" "$2" | awk -v n="$3" 'NR - 1 == n { sub(/^[^=]*=[^=]*=[^=]*text=/, ""); print }'
}
child_text_is() { [ "$(child_text "$1" "$2" "$3")" = "$4" ]; }
# status_part CLASS CAPTION N: the text of part N of the window's status bar.
status_part() {
  probe status-bar "$1" "$2" | awk -v p="$3" '$1 == "part" && $2 == p { sub(/^part [0-9]+ ?/, ""); print }'
}
status_part_is() { [ "$(status_part "$1" "$2" "$3")" = "$4" ]; }

# session_menu CLASS CAPTION KEY DOWNS: in the window, once it holds the keyboard focus, opens a
# menu of its bar with Alt+KEY, moves DOWNS entries down and takes the entry.
session_menu() {
  probe focus "$1" "$2" 30000 >/dev/null || fail "the window \"$2\" never held the keyboard focus"
  xdotool key "alt+$3"
  probe window '#32768' '' 30000 >/dev/null || fail "Alt+$3 opened no menu"
  local i
  for ((i = 0; i < $4; ++i)); do xdotool key Down; done
  xdotool key Return
  probe gone '#32768' '' 30000 || fail "the menu did not close"
}

# session_e2e NAME: the start of an example's end-to-end test: its fail (the message, then the end
# of the program's error output) and step reports, the tools it uses, an X server of its own that
# ends with the script, and the Wine prefix $work/wineprefix.
session_e2e() {
  session_test_name=$1
  fail() {
    echo "$session_test_name e2e: FAIL: $*" >&2
    [ -s "$work/program.err" ] && tail -n 40 "$work/program.err" >&2
    exit 1
  }
  step() { echo "$session_test_name e2e: $(date +%T) $*"; }
  session_need Xvfb xdotool import convert identify wine wineboot winepath
  trap session_stop EXIT
  session_start_xvfb
  session_prefix "$work/wineprefix"
}
