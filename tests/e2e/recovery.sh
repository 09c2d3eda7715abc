#!/usr/bin/env bash
# Unsaved work survives kill -9: the program keeps a copy of it in ~/.local/state/scrivo while
# the keyboard is quiet, the next start offers it (Y takes it, N keeps it for the start after),
# and a clean end takes it away. Each run types lines at a random pace and is killed at a random
# moment; the copy then holds every line that had the quiet time after it before the kill.
#
# usage: recovery.sh PATH/TO/scrivo
# Exit 0 on success, 77 when tmux is missing, 1 on failure.

binary=${1:?usage: recovery.sh PATH/TO/scrivo}
export E2E_WATCHDOG=150
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_setup

copies=$home/.local/state/scrivo
# The quiet time (2 s) and room for the write and a slow machine.
settled=2.8

now() { date +%s.%N; }
later_than() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }  # a > b
plus() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a + b }'; }
random_pause() { awk -v r=$((RANDOM % 1000)) -v most="$1" 'BEGIN { printf "%.3f", r * most / 1000 }'; }

program_pid() { pgrep -P "$(pane_flag pane_pid)" -x "$(basename "$binary")"; }
copy_count() { find "$copies" -maxdepth 1 -name 'recover-*' 2>/dev/null | wc -l; }
copies_are() { [[ $(copy_count) == "$1" ]]; }
# The lines of the only copy, without the header.
copy_lines() {
  local file
  file=$(find "$copies" -maxdepth 1 -name 'recover-*' | head -n 1)
  sed '1,/^\r$/d' "$file" | tr -d '\r' | grep -v '^$'
}

# Types `count` lines at a random pace, then waits a random while and kills the program with
# SIGKILL; prints nothing, but leaves the lines in $typed and the lines the copy must hold at
# least in $due.
type_and_kill() {  # trial count [final pause]
  local trial=$1 count=$2 final=${3:-} n sent=() kill_at
  typed=()
  for ((n = 1; n <= count; n++)); do
    t send-keys -t e2e -l "run $trial line $n"
    t send-keys -t e2e Enter
    typed+=("run $trial line $n")
    sent+=("$(now)")
    ((n < count)) && sleep "$(random_pause 3.2)"
  done
  sleep "${final:-$(random_pause 4)}"
  kill_at=$(now)
  kill -KILL "$(program_pid)" || fail "no program to kill"
  wait_until 5 test -f "$tmp/exit" || fail "the killed program did not end"
  # Every line followed by the quiet time before the next one or the kill is in the copy.
  due=0
  for ((n = 1; n <= count; n++)); do
    local next=$kill_at
    ((n < count)) && next=${sent[n]}
    later_than "$next" "$(plus "${sent[n - 1]}" "$settled")" && due=$n
  done
}

# The copy holds the first lines typed, in order, at least the due ones, and nothing else.
expect_copy_of_typed() {
  local held=() n
  mapfile -t held < <(copy_lines)
  echo "run $trial: ${#typed[@]} lines typed, $due followed by the quiet time, ${#held[@]} in the copy"
  ((${#held[@]} >= due)) || fail "the copy holds ${#held[@]} lines, not the $due typed before the quiet: ${held[*]}"
  ((${#held[@]} <= ${#typed[@]})) || fail "the copy holds more than was typed: ${held[*]}"
  for ((n = 0; n < ${#held[@]}; n++)); do
    [[ ${held[n]} == "${typed[n]}" ]] || fail "line $((n + 1)) of the copy is '${held[n]}', not '${typed[n]}'"
  done
}

offered() { pane_has "RECOVER" && pane_has "A copy of the text was written on"; }

printf 'on disk\r\n' >"$work/LETTER.SCV"
runs=4
for ((trial = 1; trial <= runs; trial++)); do
  e2e_start 80 25 '"LETTER.SCV"'
  [[ $(copy_count) == 0 ]] || fail "run $trial: a copy was there before any typing"
  # The last run ends with a quiet long enough for everything typed to be in the copy.
  if ((trial == runs)); then type_and_kill "$trial" 5 3.5; else type_and_kill "$trial" $((3 + RANDOM % 4)); fi
  if ((trial == runs && due != ${#typed[@]})); then fail "the last run's lines were not all due"; fi
  if ((due == 0)) && [[ $(copy_count) == 0 ]]; then continue; fi  # killed before any quiet
  [[ $(copy_count) == 1 ]] || fail "run $trial: $(copy_count) copies after the kill"
  expect_copy_of_typed
  [[ $(stat -c %a "$copies") == 700 ]] || fail "the copies' folder is not private"
  [[ $(stat -c %a "$(find "$copies" -name 'recover-*' | head -n 1)") == 600 ]] ||
    fail "the copy is not private"
  [[ $(cat "$work/LETTER.SCV") == $'on disk\r' ]] || fail "the file itself changed"

  e2e_start 80 25 '"LETTER.SCV"'
  wait_until 5 offered || fail "run $trial: the next start did not offer the copy"
  pane_has "written on $(short_date)" || fail "the popup does not say when the copy was written"
  if ((trial == 1)); then
    # N keeps the copy for the next start, which offers it again.
    keys n
    expect_pane_lacks "RECOVER" "the popup after N"
    expect_contains 6 "on disk" "the file's own text after N"
    quit_program
    [[ $(copy_count) == 1 ]] || fail "N did not keep the copy for the next start"
    e2e_start 80 25 '"LETTER.SCV"'
    wait_until 5 offered || fail "the copy kept with N was not offered again"
  fi
  keys y
  expect_pane_lacks "RECOVER" "the popup after Y"
  first=$(copy_lines | head -n 1)
  expect_contains 6 "$first" "the first recovered line"
  pane_has "Current File: LETTER.SCV" || fail "the document lost its name with Y"
  # A clean end takes the copy away; the file keeps its own text, since nothing was saved.
  quit_program
  [[ $(copy_count) == 0 ]] || fail "run $trial: the copy stayed after Quit"
  [[ $(cat "$work/LETTER.SCV") == $'on disk\r' ]] || fail "the file changed without a save"
done

# F2 to the file takes the copy away at once, before any quiet.
e2e_start 80 25 '"LETTER.SCV"'
type_text "saved "
wait_until 5 copies_are 1 || fail "no copy after the quiet time"
keys_until "Enter file name to save to" F2
t send-keys -t e2e -l LETTER
keys_until "Overwrite it?" Enter
keys y
wait_until 1 copies_are 0 || fail "the copy stayed after F2 to the file"
kill -KILL "$(program_pid)"
wait_until 5 test -f "$tmp/exit" || fail "the killed program did not end"
e2e_start 80 25 '"LETTER.SCV"'
expect_pane_lacks "RECOVER" "a start after a save"

# A second Scrivo on the same file names the first one, whose copy it leaves alone.
type_text "first "
wait_until 5 copies_are 1 || fail "no copy of the first Scrivo's work"
first_copy=$(find "$copies" -name 'recover-*')
t new-session -d -s second -x 80 -y 25 \
  "cd '$work' && HOME='$home' LC_ALL=C.UTF-8 '$binary' '\"LETTER.SCV\"'; sleep 60"
second_shows() { [[ $(t capture-pane -p -t second) == *"$1"* ]]; }
wait_until 5 second_shows "FILE IN USE" || fail "the second Scrivo did not name the first"
second_shows "Another Scrivo (process $(program_pid)) is editing" ||
  fail "the second Scrivo's notice does not name the first one's process"
t send-keys -t second x
wait_until 5 second_shows "Current File: LETTER.SCV" || fail "the notice did not go with a key"
second_shows "RECOVER" && fail "the second Scrivo offered the first one's copy"
[[ -f $first_copy ]] || fail "the first Scrivo's copy went"
t kill-session -t second
quit_program
echo "PASS: recovery"
