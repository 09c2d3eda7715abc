#!/usr/bin/env bash
# A letter written with LF line ends in UTF-8, as editors on Linux save it, opened in the real
# binary in an 80x25 tmux pane: its accents show, an edit with an accented letter is saved, and
# the file stays LF and UTF-8 with the change.
#
# usage: lf_utf8_letter.sh PATH/TO/scrivo
# Exit 0 on success, 77 when tmux is missing (CTest counts that as skipped), 1 on failure.

set -uo pipefail
export LC_ALL=C.UTF-8  # character columns, not bytes, in ${var:offset:length}

binary=${1:?usage: startup_and_quit.sh PATH/TO/scrivo}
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
frame_shown() { [[ $(row 20) == *"letter.txt"* && $(row 19) == *"10 End"* ]]; }
row6_has() { [[ $(row 6) == *"$1"* ]]; }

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

# --- start ----------------------------------------------------------------------------------

work=$tmp/work
mkdir -p "$work" "$tmp/home"
# The settings too come from a Linux editor, with LF line ends; record 9 "12" chooses the
# enhanced mode, whose names are typed whole.
printf '\n\n\n8\n4\n71\n20\n\n12\n' >"$work/define.scv"
printf 'Caf\xc3\xa9 au lait\nA bient\xc3\xb4t\n' >"$work/letter.txt"
printf 'set -g status off\nset -g history-limit 0\n' >"$tmp/tmux.conf"
cat >"$tmp/run.sh" <<EOF
cd '$work' || exit 99
export HOME='$tmp/home' XDG_CONFIG_HOME='$tmp/home/.config' LC_ALL=C.UTF-8
export PATH='$(dirname "$binary")':"\$PATH"
$(basename "$binary") '"letter.txt"'
echo \$? >'$tmp/exit.part' && mv '$tmp/exit.part' '$tmp/exit'
exec sleep 60
EOF

t -f "$tmp/tmux.conf" new-session -d -s e2e -x 80 -y 25 "sh '$tmp/run.sh'" ||
  { echo "FAIL: tmux could not start a session"; exit 1; }

wait_until 10 frame_shown || fail "no frame naming letter.txt within 10 s"
wait_stable || fail "the start-up screen keeps changing"
expect_contains 4 "6.7E" "the enhanced mode of the LF settings file"
expect_text 6 9 "Café au lait" "first line of the letter"
expect_text 7 9 "A bientôt" "second line of the letter"

# --- Ins, then "Très " typed before the first word -----------------------------------------

t send-keys -t e2e IC
t send-keys -t e2e -l 'Très '
wait_until 5 row6_has "Très Café au lait" || fail "the typed text did not show"

# --- F2 under the same name, overwrite answered "y" ------------------------------------------

t send-keys -t e2e F2
wait_until 5 pane_has "Enter file name to save to" || fail "F2 showed no SAVE popup"
t send-keys -t e2e -l 'letter.txt'
t send-keys -t e2e Enter
wait_until 5 pane_has "Overwrite it?" || fail "no overwrite question for letter.txt"
t send-keys -t e2e y
wait_until 5 pane_lacks "Overwrite it?" || fail "the SAVE popup stayed"
wait_stable || fail "the screen keeps changing after the save"

expected=$(printf 'Tr\xc3\xa8s Caf\xc3\xa9 au lait\nA bient\xc3\xb4t\n\n' | od -An -tx1)
got=$(od -An -tx1 <"$work/letter.txt")
[[ $got == "$expected" ]] || fail "letter.txt holds$got, expected$expected"

# --- Quit -------------------------------------------------------------------------------------

t send-keys -t e2e F10
wait_until 5 pane_has "QUIT!" || fail "F10 showed no QUIT! popup"
t send-keys -t e2e y
wait_until 10 test -f "$tmp/exit" || fail "the program did not end within 10 s of 'y'"
[[ $(cat "$tmp/exit") == 0 ]] || fail "the program ended with exit code $(cat "$tmp/exit")"

echo "PASS: LF UTF-8 letter shown with its accents, edited, saved back as LF UTF-8"
