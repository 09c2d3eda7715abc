#!/usr/bin/env bash
# Drives the real binary in an 80x25 tmux pane and checks what a person sees: the start-up
# frame, its colours, Reset answered "no", Quit answered "yes", and a terminal given back clean.
#
# usage: startup_and_quit.sh PATH/TO/scrivo
# Exit 0 on success, 77 when tmux is missing (CTest counts that as skipped), 1 on failure.

binary=${1:?usage: startup_and_quit.sh PATH/TO/scrivo}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_setup
e2e_start 80 25
[[ $(row 20) == *"NONE ASSIGNED"* && $(row 19) == *"10 End"* ]] || fail "the start-up frame is not where it belongs"

# --- the start-up screen --------------------------------------------------------------------

expect_text 4 8 "╔" "top left corner"
expect_text 4 71 "╗" "top right corner"
expect_text 20 8 "╚" "bottom left corner"
expect_text 20 71 "╝" "bottom right corner"
expect_contains 4 "Scrivo" "banner title"
expect_contains 4 "6.70" "banner version"
expect_contains 5 "row:" "status bar"
expect_contains 5 "col:" "status bar"
expect_text 19 9 "F1 Hlp│2 Sav│3 Get│4 Mar│5 Prt│6 Dln│7 Ref│8 Dir│9 Rst│10 End" "legend"
expect_text 20 10 " Current File: NONE ASSIGNED " "Current File line"

expect_colours 4 8 white red "top border"
expect_colours 4 40 white red "top border"
expect_colours 20 40 white red "bottom border"
expect_colours 6 9 black green "text window"
expect_colours 18 70 black green "text window"
expect_colours 5 60 black white "status bar"

# --- F9, answered "n": the popup comes and goes, the program keeps running -----------------

t send-keys -t e2e F9
wait_until 5 pane_has RESET || fail "F9 showed no RESET popup"
t send-keys -t e2e n
wait_until 5 pane_lacks RESET || fail "the RESET popup stayed after 'n'"
wait_stable || fail "the screen keeps changing after Reset"
[[ ! -f $tmp/exit ]] || fail "the program ended after Reset answered 'n'"
expect_text 20 10 " Current File: NONE ASSIGNED " "Current File line after Reset"
expect_colours 10 40 black green "text window after Reset"

# --- F10, answered "y": the program ends with code 0 and gives the terminal back -----------

t send-keys -t e2e F10
wait_until 5 pane_has "QUIT!" || fail "F10 showed no QUIT! popup"
t send-keys -t e2e y
wait_until 10 test -f "$tmp/exit" || fail "the program did not end within 10 s of 'y'"
code=$(cat "$tmp/exit")
[[ $code == 0 ]] || fail "the program ended with exit code $code"
[[ $(cat "$tmp/modes") == same ]] || fail "the terminal modes were not restored (stty differs)"
[[ $(pane_flag alternate_on) == 0 ]] || fail "the terminal was left on the alternate screen"
[[ $(pane_flag cursor_flag) == 1 ]] || fail "the cursor was left hidden"
# No frame left behind and nothing printed on the way out.
leftover=$(pane | grep -v '^ *$')
[[ -z $leftover ]] || fail "the screen after the end is not clean: '$leftover'"

echo "PASS: start-up frame, Reset 'n', Quit 'y', exit code 0, terminal restored"
