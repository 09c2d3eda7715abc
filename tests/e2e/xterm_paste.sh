#!/usr/bin/env bash
# Pastes in a real xterm on an X server of its own (Xvfb): the PRIMARY selection, set with
# xclip, pasted once with a middle click and once with Shift+Insert through xdotool, as a
# user pastes text selected in another window. xterm marks both as pastes (the program asks
# it to), so in the enhanced mode the backtick in them ends nothing; one Ctrl/Z takes the
# second paste back whole, and F2 saves what the first one typed.
#
# The program runs under script(1), whose log of what it wrote says when each step has been
# answered.
#
# usage: xterm_paste.sh PATH/TO/scrivo
# The X displays tried are :127 to :166, or E2E_DISPLAY_FIRST to E2E_DISPLAY_LAST when set.
# Exit 0 on success, 77 when no X server can be started (CTest counts that as skipped),
# 1 on failure.

binary=${1:?usage: xterm_paste.sh PATH/TO/scrivo}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/x11_lib.sh"
# The displays lie beside real_terminal.sh's, so that both can run at once.
x11_setup scrivo-paste 127 Xvfb xdotool xclip script xterm

fail() { x11_fail "xterm paste" "$*"; }

start_terminal() {
  x11_run_script
  echo 'exec sleep 60' >>"$tmp/run.sh"
  x11_start_terminal xterm 25
  window=$(timeout 30 xdotool search --sync --onlyvisible --class xterm | head -n 1)
  [[ -n $window ]] || fail "no xterm window within 30 s: $(tail -n 5 "$tmp/terminal.log")"
  wait_until 15 log_has "Current File:" || fail "no start-up screen within 15 s"
  x xdotool mousemove --window "$window" 200 150 >/dev/null
  x xdotool windowfocus --sync "$window" >/dev/null || fail "the window could not take the focus"
}

# The selection's owner stays until the end; -quiet keeps it in the foreground, where its
# number is known.
select_text() {
  printf '%s' "$1" | xclip -quiet -selection primary -i >/dev/null 2>&1 &
  echo $! >"$tmp/selection.pid"
  wait_until 5 selection_is "$1" || fail "xclip did not take the PRIMARY selection"
}
selection_is() { [[ $(x xclip -selection primary -o 2>/dev/null) == "$1" ]]; }

start_server
printf '\r\n\r\n\r\n8\r\n4\r\n71\r\n20\r\n\r\n12\r\n' >"$work/define.scv"  # the enhanced mode
start_terminal
select_text $'Use `make` now.\nIt\u2019s done\u2026 ok'

set_mark
x xdotool click 2 || fail "xdotool could not click the middle button"
wait_until 10 log_has "done... ok" || fail "the middle click pasted nothing"
[[ ! -f $tmp/exit ]] || fail "the paste ended the program"
x xdotool type --delay 40 " "
press_until "done... ok" "Shift+Insert" shift+Insert
[[ ! -f $tmp/exit ]] || fail "the second paste ended the program"
x xdotool key ctrl+z || fail "xdotool could not press Ctrl/Z"
press_until "Enter file name to save to" "F2" F2
x xdotool type --delay 40 "PASTED" && x xdotool key Return
wait_until 10 test -f "$work/PASTED" || fail "F2 saved no PASTED"
expected="$(hex_of_lines 'Use `make` now.' "It's done... ok " "")"
saved_as_expected() { [[ $(hex_of "$work/PASTED") == "$expected" ]]; }
wait_until 5 saved_as_expected ||
  fail "the saved document holds
  $(hex_of "$work/PASTED")
expected
  $expected"

press_until "QUIT!" "F10" F10
x xdotool type y
wait_until 10 test -f "$tmp/exit" || fail "the program did not end within 10 s of 'y'"
[[ $(cat "$tmp/exit") == 0 ]] || fail "the program ended with exit code $(cat "$tmp/exit")"
echo "PASS: xterm: the PRIMARY selection pasted with a middle click and Shift+Insert came as" \
  "text; one Ctrl/Z took a paste back"
