#!/usr/bin/env bash
# A short piece of work in a real terminal program on an X server of its own (Xvfb), typed
# as key presses through xdotool: two lines, Alt/B and Alt/C copy the first, Alt/S and Alt/F
# find a word, Alt/K records keys that Alt/R replays, a typed "â" stays a letter, and F2
# saves. The saved file's bytes show whether every key arrived as the key it is. Afterwards
# Alt/B must come as the terminal's own setting makes it again.
#
# The terminals: xterm and kitty as each comes, without resources or a configuration, and
# xterm-esc, an xterm whose resources already ask for Esc before Alt keys.
#
# The program runs under script(1), whose log of what it wrote says when each step has been
# answered; that the terminal itself has taken the program's first codes (among them the one
# that makes Alt keys come as Esc and the key) is seen on the window's pixels.
#
# usage: real_terminal.sh PATH/TO/scrivo xterm|xterm-esc|kitty
# The X displays tried are :87 to :126, or E2E_DISPLAY_FIRST to E2E_DISPLAY_LAST when set.
# Exit 0 on success, 77 when no X server can be started (CTest counts that as skipped),
# 1 on failure.

binary=${1:?usage: real_terminal.sh PATH/TO/scrivo xterm|xterm-esc|kitty}
terminal=${2:?usage: real_terminal.sh PATH/TO/scrivo xterm|xterm-esc|kitty}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/x11_lib.sh"
x11_setup scrivo-x11 87 Xvfb xdotool import script "${terminal%-esc}"

fail() {
  echo "FAIL ($terminal): $*"
  [[ -f $tmp/exit ]] && echo "(the program had ended, exit code $(cat "$tmp/exit"))"
  if [[ -s $log ]]; then
    echo "---- the screen the program wrote ----"
    show_screen "$log" || tail -c 1500 "$log" | LC_ALL=C tr -c '[:print:]\n' '.'
    echo "--------------------------------------"
  fi
  exit 1
}

# The screen that the bytes of the log make, through the terminal model pyte (Debian's
# python3-pyte), which reads CSI ? n r, xterm's XTRESTORE, as a scroll region.
show_screen() {
  /usr/bin/python3 - "$1" <<'PY' 2>/dev/null
import sys
import pyte

class Screen(pyte.Screen):
    def set_margins(self, *margins, private=False):
        if not private:
            super().set_margins(*margins)

screen = Screen(80, 25)
stream = pyte.ByteStream(screen)
data = open(sys.argv[1], "rb").read()
stream.feed(data[data.find(b"\n") + 1:])  # after script's own first line
print("\n".join(line.rstrip() for line in screen.display))
PY
}

# --- the terminal and the program -----------------------------------------------------------

start_terminal() {
  x11_run_script "export PATH='$(dirname "$binary")':\"\$PATH\""
  cat >>"$tmp/run.sh" <<RUN
# What the terminal sends for Alt/B once the program has given it back.
stty raw -echo
: >'$tmp/reading'
timeout --foreground 20 dd bs=1 count=2 of='$tmp/alt-after.part' 2>/dev/null
mv '$tmp/alt-after.part' '$tmp/alt-after'
RUN
  case $terminal in
    xterm) x11_start_terminal xterm 25 ;;
    # a user whose resources already ask for Esc, which the end must keep
    xterm-esc) x11_start_terminal xterm 25 -xrm 'XTerm*metaSendsEscape: true' ;;
    kitty) x11_start_terminal kitty 25 ;;
    *) fail "no such terminal: $terminal" ;;
  esac
  window=$(timeout 30 xdotool search --sync --onlyvisible --class "${terminal%-esc}" | head -n 1)
  [[ -n $window ]] || fail "no $terminal window within 30 s: $(tail -n 5 "$tmp/terminal.log")"
  wait_until 15 log_has "Current File:" || fail "no start-up screen within 15 s"
  wait_until 15 window_shows_screen ||
    fail "the $terminal window does not show the screen within 15 s"
  x xdotool mousemove --window "$window" 20 20 >/dev/null
  x xdotool windowfocus --sync "$window" >/dev/null || fail "the window could not take the focus"
}


# The window is mostly the editing screen's green, no longer the terminal's own white
# (xterm) or black (kitty): the terminal has read the program's first codes.
window_shows_screen() {
  local pixel
  pixel=$(x import -window "$window" -resize '1x1!' -depth 8 txt:- 2>/dev/null | tail -n 1)
  [[ $pixel =~ \(([0-9]+),([0-9]+),([0-9]+) ]] || return 1
  ((BASH_REMATCH[2] - BASH_REMATCH[3] > 40))
}

press() {
  x xdotool key --delay 40 "$@" || fail "xdotool could not press $*"
}
type_text() {
  x xdotool type --delay 40 "$1" || fail "xdotool could not type '$1'"
}

# --- the work ---------------------------------------------------------------------------------

start_server
start_terminal

type_text "alpha one"
press Return
type_text "bravo two"
press Return Up Up alt+b Down Down alt+c  # line 1 marked and copied above line 3
press_until " Find =>" "Alt/S" alt+s
type_text "bravo"
press Return ctrl+t alt+f  # the cursor after "bravo" on line 2
press_until "KeySaver Mode" "Alt/K" alt+k
type_text "!"
press End
type_text " ok"
press_until "Keys Saved =" "the second Alt/K" alt+k
press Down Home alt+r  # the same on the copy in line 3
press ctrl+t End
type_text " â"
press_until "Enter file name to save to" "F2" F2
type_text "WORK"
press Return
wait_until 10 test -f "$work/WORK.SCV" || fail "F2 saved no WORK.SCV"
# Alt/F left the cursor after "bravo", where the recorded "!" took the blank's place; Alt/R
# did it again at the start of the copy. Code page 437 has "â" as 0x83. The save writes the
# empty lines up to the document's last line too.
expected="$(hex_of_lines "alpha one "$'\x83' "bravo!two ok" "!lpha one ok" "" "")"
saved_as_expected() { [[ $(hex_of "$work/WORK.SCV") == "$expected" ]]; }
wait_until 5 saved_as_expected ||
  fail "the saved document holds
  $(hex_of "$work/WORK.SCV")
expected
  $expected"

press_until "QUIT!" "F10" F10
type_text y
wait_until 10 test -f "$tmp/exit" || fail "the program did not end within 10 s of 'y'"
[[ $(cat "$tmp/exit") == 0 ]] || fail "the program ended with exit code $(cat "$tmp/exit")"

# The terminal's own way with Alt is back: a stock xterm sets the eighth bit again (Alt/B is
# "â" in UTF-8), kitty sends Esc and the key as it always does.
case $terminal in
  xterm) own="c3 a2" ;;
  xterm-esc | kitty) own="1b 62" ;;
esac
wait_until 10 test -f "$tmp/reading" || fail "the shell after the program did not start reading"
x xdotool key alt+b || fail "xdotool could not press Alt/B after the end"
wait_until 10 test -f "$tmp/alt-after" || fail "Alt/B after the end sent no two bytes"
[[ $(hex_of "$tmp/alt-after") == "$own" ]] ||
  fail "after the end the terminal sent $(hex_of "$tmp/alt-after") for Alt/B, not its own $own"
echo "PASS: $terminal: Alt/B, Alt/C, Alt/S, Alt/F, Alt/K, Alt/R, a typed â and F2 arrived as keys;" \
  "the terminal's own Alt came back"
