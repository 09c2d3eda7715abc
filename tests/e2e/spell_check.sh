#!/usr/bin/env bash
# Drives the real binary in an 80x25 tmux pane through the spelling checker as a person
# would: a text with two misspellings, Alt/Q shows both in the POSSIBLE ERRORS list, U adds
# them to the user dictionary, and the next Alt/Q finds none.
#
# usage: spell_check.sh PATH/TO/scrivo
# Exit 0 on success, 77 when tmux or the built word list is missing (skipped), 1 on failure.

set -uo pipefail
export LC_ALL=C.UTF-8  # character columns, not bytes, in ${var:offset:length}

binary=${1:?usage: spell_check.sh PATH/TO/scrivo}
binary=$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")
[[ -x $binary ]] || { echo "FAIL: no executable at $binary"; exit 1; }
command -v tmux >/dev/null || { echo "SKIP: tmux is not installed"; exit 77; }
unset TMUX

tmp=$(mktemp -d "${TMPDIR:-/tmp}/scrivo-e2e.XXXXXX")
socket=$tmp/tmux.sock
cleanup() {
  kill "$watchdog" 2>/dev/null
  tmux -S "$socket" kill-server >/dev/null 2>&1
  rm -rf "$tmp"
}
# Should this script itself be killed (a CTest timeout sends SIGKILL, which no trap sees), the
# watchdog still takes the tmux server and the program in it down.
(
  trap 'kill "$nap" 2>/dev/null; exit 0' TERM
  sleep 50 &
  nap=$!
  wait "$nap"
  tmux -S "$socket" kill-server
  rm -rf "$tmp"
) >/dev/null 2>&1 &
watchdog=$!
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

t() { tmux -S "$socket" "$@"; }

fail() {
  echo "FAIL: $*"
  [[ -f $tmp/exit ]] && echo "(the program had ended, exit code $(cat "$tmp/exit"))"
  echo "---- pane ----"
  t capture-pane -p -t e2e 2>/dev/null
  echo "--------------"
  exit 1
}

# Row r (1-based) of the pane as text, or with its escape sequences when $2 is -e.
row() { t capture-pane -p "${@:2}" -t e2e -S $(($1 - 1)) -E $(($1 - 1)); }
pane() { t capture-pane -p -t e2e; }
pane_flag() { t display-message -p -t e2e "#{$1}"; }
pane_has() { [[ $(pane) == *"$1"* ]]; }
pane_lacks() { ! pane_has "$1"; }
frame_shown() { [[ $(row 20) == *"NONE ASSIGNED"* && $(row 19) == *"10 End"* ]]; }

# Polls (every 0.1 s, at most $1 s) until the command in the other arguments succeeds.
wait_until() {
  local tries=$(($1 * 10))
  shift
  while ((tries-- > 0)); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

# A screen that changes no more between two looks, so a half-written frame is not judged.
wait_stable() {
  local before now tries=50
  before=$(t capture-pane -p -e -t e2e)
  while ((tries-- > 0)); do
    sleep 0.1
    now=$(t capture-pane -p -e -t e2e)
    [[ $now == "$before" ]] && return 0
    before=$now
  done
  return 1
}

expect_text() {  # row column text what
  local line
  line=$(row "$1")
  [[ ${line:$(($2 - 1)):${#3}} == "$3" ]] ||
    fail "$4: expected '$3' at row $1, column $2; row: '$line'"
}

expect_contains() {  # row text what
  local line
  line=$(row "$1")
  [[ $line == *"$2"* ]] || fail "$3: expected '$2' on row $1; row: '$line'"
}

[[ -f $(dirname "$binary")/scspell.DIC ]] || { echo "SKIP: no scspell.DIC beside the binary"; exit 77; }

# --- start ----------------------------------------------------------------------------------

work=$tmp/work
mkdir -p "$work" "$tmp/home"
cat >"$tmp/tmux.conf" <<'CONF'
set -g status off
set -g history-limit 0
CONF
cat >"$tmp/run.sh" <<RUN
cd '$work' || exit 99
export HOME='$tmp/home' XDG_CONFIG_HOME='$tmp/home/.config' LC_ALL=C.UTF-8
export PATH='$(dirname "$binary")':"\$PATH"
$(basename "$binary")
echo \$? >'$tmp/exit.part' && mv '$tmp/exit.part' '$tmp/exit'
exec sleep 60
RUN

t -f "$tmp/tmux.conf" new-session -d -s e2e -x 80 -y 25 "sh '$tmp/run.sh'" ||
  { echo "FAIL: tmux could not start a session"; exit 1; }
wait_until 10 frame_shown || fail "no start-up frame within 10 s"
wait_stable || fail "the start-up screen keeps changing"

# --- a text with two misspellings, Alt/Q ----------------------------------------------------

t send-keys -t e2e -l "Teh cat sat on teh mta."
wait_until 5 pane_has "teh mta." || fail "the typed text did not appear"
t send-keys -t e2e M-q
wait_until 10 pane_has "POSSIBLE ERRORS:   2" || fail "Alt/Q did not list two possible errors"
wait_stable || fail "the list keeps changing"
expect_text 8 14 "mta" "first possible error"
expect_text 8 31 "teh" "second possible error"
expect_contains 17 "ESC to Exit" "the list's legend"
[[ ! -e $work/scvtemp.spl && ! -e $work/scvtemp.MIS ]] || fail "a work file was left behind"

# --- U, answered Y: both words go to the user dictionary ------------------------------------

t send-keys -t e2e u
wait_until 5 pane_has "UPDATE SCUSER DICTIONARY? (Y/N)" || fail "U asked nothing"
t send-keys -t e2e Y
wait_until 5 pane_lacks "UPDATE SCUSER" || fail "the update popup stayed"
wait_until 5 test -f "$work/scuser.dic" || fail "no scuser.dic was written"
[[ $(od -An -c "$work/scuser.dic" | tr -d ' \n') == 'mta\r\nteh\r\n' ]] ||
  fail "scuser.dic holds '$(od -An -c "$work/scuser.dic")'"
expect_text 8 14 "mta" "the list after the update"
t send-keys -t e2e Escape
wait_until 5 pane_lacks "POSSIBLE ERRORS" || fail "Esc did not close the list"

# --- Alt/Q again: nothing left to report ----------------------------------------------------

t send-keys -t e2e M-q
wait_until 10 pane_has "POSSIBLE ERRORS:   0" || fail "the second Alt/Q still found errors"
t send-keys -t e2e Escape
wait_until 5 pane_lacks "POSSIBLE ERRORS" || fail "Esc did not close the empty list"

t send-keys -t e2e F10
wait_until 5 pane_has "QUIT!" || fail "F10 showed no QUIT! popup"
t send-keys -t e2e y
wait_until 10 test -f "$tmp/exit" || fail "the program did not end within 10 s of 'y'"
[[ $(cat "$tmp/exit") == 0 ]] || fail "the program ended with exit code $(cat "$tmp/exit")"

echo "PASS: Alt/Q listed both misspellings, U added them, the next Alt/Q found none"
