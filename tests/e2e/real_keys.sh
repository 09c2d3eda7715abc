#!/usr/bin/env bash
# The keys in a real terminal program on an X server of its own (Xvfb), pressed through
# xdotool: kitty, which answers the program's keyboard question and so sends every key in the
# progressive keyboard protocol; xterm, which does not; and tmux in an xterm, which answers
# for itself and does not either. The same presses must make the same document in each: Esc
# closing a popup, Enter, Tab, Backspace, Del, the keypad's digits, sign and Enter, the arrows,
# Home and End, Ctrl/T, Ctrl/B and Ctrl/Z, Alt/E, F2 and F10; and in kitty and xterm the wheel
# moves the cursor, as the terminal sends it as arrow keys on the alternate screen. After the
# end, Esc comes from the terminal as the lone byte it was before.
#
# The program runs under script(1), whose log of what it wrote says when each step has been
# answered.
#
# usage: real_keys.sh PATH/TO/scrivo kitty|xterm|tmux
# The X displays tried are :167 to :206, or E2E_DISPLAY_FIRST to E2E_DISPLAY_LAST when set.
# Exit 0 on success, 77 when no X server can be started (CTest counts that as skipped),
# 1 on failure.

binary=${1:?usage: real_keys.sh PATH/TO/scrivo kitty|xterm|tmux}
terminal=${2:?usage: real_keys.sh PATH/TO/scrivo kitty|xterm|tmux}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/x11_lib.sh"
case $terminal in
  kitty) tools=(kitty) ;;
  xterm) tools=(xterm) ;;
  tmux) tools=(xterm tmux) ;;
  *) echo "FAIL: no such terminal: $terminal"; exit 1 ;;
esac
# The displays lie beside the other X scripts', so that all can run at once.
x11_setup scrivo-keys 167 Xvfb xdotool script "${tools[@]}"
# The tmux server outlives nothing: it ends with its one session, or here.
trap 'tmux -S "$tmp/tmux.socket" kill-server 2>/dev/null; x11_cleanup' EXIT

fail() { x11_fail "$terminal" "$*"; }

start_terminal() {
  local program="script -qfec '$binary' '$log'"
  if [[ $terminal == tmux ]]; then
    # Its defaults but for the prefix key, which would take Ctrl/B.
    printf 'set -g prefix None\nunbind-key C-b\n' >"$tmp/tmux.conf"
    program="tmux -S '$tmp/tmux.socket' -f '$tmp/tmux.conf' new-session \"$program\""
  fi
  x11_run_script "export PATH='$(dirname "$binary")':\"\$PATH\"" "$program"
  cat >>"$tmp/run.sh" <<RUN
# What the terminal sends for Esc once the program has given it back: one read.
stty raw -echo
: >'$tmp/reading'
timeout --foreground 20 dd bs=16 count=1 of='$tmp/esc-after.part' 2>/dev/null
mv '$tmp/esc-after.part' '$tmp/esc-after'
RUN
  case $terminal in
    kitty) x11_start_terminal kitty 25 ;;
    tmux) x11_start_terminal xterm 26 ;;  # and the status line of tmux
    *) x11_start_terminal xterm 25 ;;
  esac
  local class=${tools[0]}
  window=$(timeout 30 xdotool search --sync --onlyvisible --class "$class" | head -n 1)
  [[ -n $window ]] || fail "no $class window within 30 s: $(tail -n 5 "$tmp/terminal.log")"
  wait_until 15 log_has "Current File:" || fail "no start-up screen within 15 s"
  x xdotool mousemove --window "$window" 200 150 >/dev/null
  x xdotool windowfocus --sync "$window" >/dev/null || fail "the window could not take the focus"
}

press() { x xdotool key --delay 40 "$@" || fail "xdotool could not press $*"; }
type_text() { x xdotool type --delay 40 "$1" || fail "xdotool could not type '$1'"; }
# Whether the program's log holds the code, counted.
log_count() { LC_ALL=C grep -aoF -- "$1" "$log" | wc -l; }

start_server
start_terminal

# kitty answers the keyboard question and gets the protocol's first level; xterm and tmux do
# not answer it. The question goes out before the first screen; an answer is read with the
# first keys.
type_text "alpha"
press Return
protocol_on=$'\e[>1u'
if [[ $terminal == kitty ]]; then
  wait_until 10 log_has "$protocol_on" || fail "kitty answered, but the protocol was not turned on"
fi

type_text "bravo"
press Return
type_text "charlie"
press Return
for word in delta echo foxtrot golf; do
  type_text "$word"
  press Return
done
press ctrl+t End KP_1               # alpha1
press Down End BackSpace            # brav
press_until "Enter file name to save to" "F2" F2
press Escape
type_text "!"                       # brav!, only if Esc closed the popup
press Down Home Tab                 # cha_lie: typed over at the first tab stop
type_text "_"
press Down Home Right Delete        # dlta
press Down End KP_Add               # echo+
press Down Home Right alt+e         # f
press ctrl+z                        # foxtrot again
press ctrl+t Down Down Down Down Down Down Home Right Right KP_Enter  # go and lf
press ctrl+b                        # after the last line's text
type_text "Z"
if [[ $terminal != tmux ]]; then
  press ctrl+t
  x xdotool click 5 || fail "xdotool could not turn the wheel"
  type_text "W"                     # five lines down, over the sixth line's first letter
fi

press_until "Enter file name to save to" "F2" F2
type_text "KEYS"
press Return
wait_until 10 test -f "$work/KEYS.SCV" || fail "F2 saved no KEYS.SCV"
sixth=foxtrot
[[ $terminal != tmux ]] && sixth=Woxtrot
# Typing goes over the text (the insert mode is off at start); Ctrl/B went to the last line.
expected="$(hex_of_lines "alpha1" "brav!" "cha_lie" "dlta" "echo+" "$sixth" "go" "lf" "" "Z")"
saved_as_expected() { [[ $(hex_of "$work/KEYS.SCV") == "$expected" ]]; }
wait_until 5 saved_as_expected ||
  fail "the saved document holds
  $(hex_of "$work/KEYS.SCV")
expected
  $expected"

press_until "QUIT!" "F10" F10
type_text y
wait_until 10 test -f "$tmp/exit" || fail "the program did not end within 10 s of 'y'"
[[ $(cat "$tmp/exit") == 0 ]] || fail "the program ended with exit code $(cat "$tmp/exit")"
if [[ $terminal == kitty ]]; then
  [[ $(log_count "$protocol_on") == 1 && $(log_count $'\e[<u') == 1 ]] ||
    fail "the protocol was pushed $(log_count "$protocol_on") times and popped $(log_count $'\e[<u')"
else
  [[ $(log_count "$protocol_on") == 0 ]] || fail "the protocol was turned on in $terminal"
fi

wait_until 10 test -f "$tmp/reading" || fail "the shell after the program did not start reading"
press Escape
wait_until 10 test -f "$tmp/esc-after" || fail "Esc after the end sent nothing"
[[ $(hex_of "$tmp/esc-after") == 1b ]] ||
  fail "after the end the terminal sent $(hex_of "$tmp/esc-after") for Esc, not 1b"
echo "PASS: $terminal: Esc, Enter, Tab, Backspace, Del, the keypad, the arrows, Home, End," \
  "Ctrl/T, Ctrl/B, Ctrl/Z, Alt/E, F2 and F10 made the same document$(
  [[ $terminal != tmux ]] && echo ", the wheel moved the cursor")"
