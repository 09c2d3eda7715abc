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

binary=$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")
[[ -x $binary ]] || { echo "FAIL: no executable at $binary"; exit 1; }
for tool in Xvfb xdotool xclip script xterm; do
  command -v "$tool" >/dev/null ||
    { echo "FAIL: $tool is not installed (make test installs it)"; exit 1; }
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/scrivo-paste.XXXXXX")
work=$tmp/work
home=$tmp/home
log=$tmp/screen.log
mkdir -p "$work" "$home"
server="" terminal_pid="" selection_pid="" window=""

# Everything this script started ends with it; a CTest timeout's SIGKILL, which no trap
# sees, is met by the watchdog, which outlives the script.
cleanup() {
  [[ -f $tmp/script.pid ]] && kill "$(cat "$tmp/script.pid")" 2>/dev/null
  [[ -n $selection_pid ]] && kill "$selection_pid" 2>/dev/null
  [[ -n $terminal_pid ]] && kill "$terminal_pid" 2>/dev/null
  [[ -n $server ]] && kill "$server" 2>/dev/null
  kill "$watchdog" 2>/dev/null
  rm -rf "$tmp" 2>/dev/null || { sleep 0.5; rm -rf "$tmp"; }
}
(
  trap 'kill "$nap" 2>/dev/null; exit 0' TERM
  sleep "${E2E_WATCHDOG:-100}" &
  nap=$!
  wait "$nap"
  for pid in "$tmp/script.pid" "$tmp/selection.pid" "$tmp/terminal.pid" "$tmp/server.pid"; do
    [[ -f $pid ]] && kill -KILL "$(cat "$pid")"
  done
  rm -rf "$tmp"
) >/dev/null 2>&1 &
watchdog=$!
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

fail() {
  echo "FAIL (xterm paste): $*"
  [[ -f $tmp/exit ]] && echo "(the program had ended, exit code $(cat "$tmp/exit"))"
  [[ -s $log ]] && { echo "---- the last bytes written ----"; tail -c 800 "$log" |
    LC_ALL=C tr -c '[:print:]\n' '.'; echo; echo "--------------------------------"; }
  exit 1
}

# Every call to the X server has a time limit: a server that has gone must not hold the test.
x() { timeout 10 "$@"; }

# Its own display: the first free one where Xvfb comes up; -displayfd says when it takes
# connections. The range lies beside real_terminal.sh's, so that both can run at once.
display_first=${E2E_DISPLAY_FIRST:-127}
display_last=${E2E_DISPLAY_LAST:-$((display_first + 39))}
[[ $display_first =~ ^[0-9]+$ && $display_last =~ ^[0-9]+$ ]] ||
  { echo "FAIL: E2E_DISPLAY_FIRST and E2E_DISPLAY_LAST must be display numbers"; exit 1; }
server_ready() {
  local tries=300
  while ((tries-- > 0)); do
    [[ -s $tmp/ready ]] && return 0
    kill -0 "$server" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}
start_server() {
  local n
  for ((n = display_first; n <= display_last; n++)); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    : >"$tmp/ready"
    Xvfb ":$n" -nolisten tcp -screen 0 1280x1024x24 -displayfd 3 3>"$tmp/ready" \
      >"$tmp/xvfb.log" 2>&1 &
    server=$!
    echo "$server" >"$tmp/server.pid"
    if server_ready; then
      export DISPLAY=:$n
      return 0
    fi
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    server=""
  done
  echo "SKIP: Xvfb could not start on any display from :$display_first to :$display_last"
  exit 77
}

start_terminal() {
  cat >"$tmp/run.sh" <<RUN
cd '$work' || exit 99
export HOME='$home' XDG_CONFIG_HOME='$home/.config' XDG_CACHE_HOME='$home/.cache' SHELL=/bin/sh
exec 3<&0
script -qfec '$binary' '$log' <&3 3<&- &
echo \$! >'$tmp/script.pid'
wait \$!
echo \$? >'$tmp/exit.part' && mv '$tmp/exit.part' '$tmp/exit'
exec sleep 60
RUN
  env HOME="$home" LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$tmp" xterm -geometry 80x25 \
    -e sh "$tmp/run.sh" >"$tmp/terminal.log" 2>&1 &
  terminal_pid=$!
  echo "$terminal_pid" >"$tmp/terminal.pid"
  window=$(timeout 30 xdotool search --sync --onlyvisible --class xterm | head -n 1)
  [[ -n $window ]] || fail "no xterm window within 30 s: $(tail -n 5 "$tmp/terminal.log")"
  wait_until 15 log_has "Current File:" || fail "no start-up screen within 15 s"
  x xdotool mousemove --window "$window" 200 150 >/dev/null
  x xdotool windowfocus --sync "$window" >/dev/null || fail "the window could not take the focus"
}

mark=0
log_has() {
  local written
  written=$(tail -c +$((mark + 1)) "$log" 2>/dev/null)
  [[ $written == *"$1"* ]]
}
set_mark() { mark=$(stat -c %s "$log"); }
press_until() {  # text what key...
  local text=$1 what=$2
  shift 2
  set_mark
  x xdotool key --delay 40 "$@" || fail "xdotool could not press $*"
  wait_until 10 log_has "$text" || fail "$what: '$text' did not show after the keys $*"
}

# The selection's owner stays until the end; -quiet keeps it in the foreground, where its
# number is known.
select_text() {
  printf '%s' "$1" | xclip -quiet -selection primary -i >/dev/null 2>&1 &
  selection_pid=$!
  echo "$selection_pid" >"$tmp/selection.pid"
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
