#!/usr/bin/env bash
# Alt/W in a real terminal program on an X server of its own (Xvfb): a short letter (a
# trailing blank, an "é", a heart, a page break) goes to the clipboard, then one marked line
# of it, and each time the CLIPBOARD selection, read back with xclip, must hold the text's
# bytes as UTF-8 with LF line ends and no trailing blanks; after the program has ended the
# last copy must still be there.
#
# The ways to the clipboard:
# - terminal: the program finds no X display, so only the terminal's code (OSC 52) carries
#   the text; xterm is started with SetSelection taken out of disallowedWindowOps, kitty
#   allows it as it comes;
# - xclip: the program hands the text to xclip as well, in a stock xterm, which refuses the
#   terminal's code, so that only xclip can have put it there.
#
# usage: clipboard.sh PATH/TO/scrivo xterm|kitty terminal|xclip
# The X displays tried are :167 to :206, or E2E_DISPLAY_FIRST to E2E_DISPLAY_LAST when set.
# Exit 0 on success, 77 when no X server can be started (CTest counts that as skipped),
# 1 on failure.

usage="usage: clipboard.sh PATH/TO/scrivo xterm|kitty terminal|xclip"
binary=${1:?$usage}
terminal=${2:?$usage}
route=${3:?$usage}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/x11_lib.sh"
# The displays lie beside those of real_terminal.sh and xterm_paste.sh, so that all can run
# at once.
x11_setup scrivo-clipboard 167 Xvfb xdotool xclip script "$terminal"

fail() { x11_fail "$terminal, $route" "$*"; }

start_terminal() {
  local display_for_program="unset DISPLAY"
  [[ $route == xclip ]] && display_for_program="export DISPLAY='$DISPLAY'"
  x11_run_script "unset WAYLAND_DISPLAY
$display_for_program"
  echo 'exec sleep 60' >>"$tmp/run.sh"
  case $terminal:$route in
    xterm:terminal) x11_start_terminal xterm 25 -xrm 'XTerm*disallowedWindowOps: 20,21,SetXprop' ;;
    xterm:xclip) x11_start_terminal xterm 25 ;;
    kitty:terminal) x11_start_terminal kitty 25 ;;
    *) fail "no such terminal and route: $terminal $route" ;;
  esac
  window=$(timeout 30 xdotool search --sync --onlyvisible --class "$terminal" | head -n 1)
  [[ -n $window ]] || fail "no $terminal window within 30 s: $(tail -n 5 "$tmp/terminal.log")"
  wait_until 15 log_has "Current File:" || fail "no start-up screen within 15 s"
  x xdotool mousemove --window "$window" 200 150 >/dev/null
  x xdotool windowfocus --sync "$window" >/dev/null || fail "the window could not take the focus"
}

press() {
  x xdotool key --delay 40 "$@" || fail "xdotool could not press $*"
}
type_text() {
  x xdotool type --delay 40 "$1" || fail "xdotool could not type '$1'"
}

clipboard_holds() {  # hex pairs
  x xclip -selection clipboard -o >"$tmp/clipboard" 2>/dev/null || return 1
  [[ $(hex_of "$tmp/clipboard") == "$1" ]]
}
expect_clipboard() {  # text what
  local expected
  expected=$(hex_of_text "$1")
  wait_until 10 clipboard_holds "$expected" ||
    fail "$2: the clipboard holds
  $(hex_of "$tmp/clipboard")
expected
  $expected"
}

case $route in
  terminal) where="to the terminal." ;;
  xclip) where="to the X clipboard." ;;
esac

start_server
start_terminal

type_text "Dear Ann,  "
press Return
type_text "café "
press ctrl+c Return alt+p Return  # a heart, then a page break on a line of its own
type_text "Bye."
press_until "4 lines copied $where" "Alt/W" alt+w
expect_clipboard $'Dear Ann,\ncafé ♥\n\f\nBye.\n' "the whole document"
press space  # closes the popup, and types nothing

press Up Up alt+b  # line 2 marked
press_until "1 line copied $where" "Alt/W on the block" alt+w
log_has "CLIPBOARD: MARKED BLOCK" || fail "the popup's title does not name the block"
expect_clipboard $'café ♥\n' "the block"
press Return

press_until "QUIT!" "F10" F10
type_text y
wait_until 10 test -f "$tmp/exit" || fail "the program did not end within 10 s of 'y'"
[[ $(cat "$tmp/exit") == 0 ]] || fail "the program ended with exit code $(cat "$tmp/exit")"
expect_clipboard $'café ♥\n' "after the end of the program"
echo "PASS: $terminal: Alt/W put the document and the block on the clipboard $where"
