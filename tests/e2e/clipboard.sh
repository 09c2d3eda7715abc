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

fail() {
  echo "FAIL ($terminal, $route): $*"
  [[ -f $tmp/exit ]] && echo "(the program had ended, exit code $(cat "$tmp/exit"))"
  [[ -s $log ]] && { echo "---- the last bytes written ----"; tail -c 800 "$log" |
    LC_ALL=C tr -c '[:print:]\n' '.'; echo; echo "--------------------------------"; }
  exit 1
}

start_terminal() {
  local display_for_program="unset DISPLAY"
  [[ $route == xclip ]] && display_for_program="export DISPLAY='$DISPLAY'"
  cat >"$tmp/run.sh" <<RUN
cd '$work' || exit 99
export HOME='$home' XDG_CONFIG_HOME='$home/.config' XDG_CACHE_HOME='$home/.cache' SHELL=/bin/sh
unset WAYLAND_DISPLAY
$display_for_program
exec 3<&0
script -qfec '$binary' '$log' <&3 3<&- &
echo \$! >'$tmp/script.pid'
wait \$!
echo \$? >'$tmp/exit.part' && mv '$tmp/exit.part' '$tmp/exit'
exec sleep 60
RUN
  local -a environment=(env HOME="$home" LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$tmp")
  case $terminal:$route in
    xterm:terminal)
      "${environment[@]}" xterm -xrm 'XTerm*disallowedWindowOps: 20,21,SetXprop' \
        -geometry 80x25 -e sh "$tmp/run.sh" >"$tmp/terminal.log" 2>&1 &
      ;;
    xterm:xclip)
      "${environment[@]}" xterm -geometry 80x25 -e sh "$tmp/run.sh" >"$tmp/terminal.log" 2>&1 &
      ;;
    kitty:terminal)
      "${environment[@]}" LIBGL_ALWAYS_SOFTWARE=1 kitty --config=NONE -o remember_window_size=no \
        -o initial_window_width=80c -o initial_window_height=25c sh "$tmp/run.sh" \
        >"$tmp/terminal.log" 2>&1 &
      ;;
    *) fail "no such terminal and route: $terminal $route" ;;
  esac
  echo $! >"$tmp/terminal.pid"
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
