#!/usr/bin/env bash
# No outside program holds the editor, in the real binary in an 80x25 tmux pane: a sorter
# that never ends shows, after the patience (0.2 s here instead of the program's 2 s), that
# it still runs and that Esc stops it; Esc ends it and the sort fails with the document as it
# was, and a descendant that left the sorter's process group ends with it. A printer FIFO
# whose reader never reads is stopped the same way and reported as not ready. Then a
# termination signal that comes while a sorter hangs ends the editor, the sorter with it, and
# leaves no work file.
#
# usage: outside_programs.sh PATH/TO/scrivo
# Exit 0 on success, 77 when tmux is missing (CTest counts that as skipped), 1 on failure.

binary=${1:?usage: outside_programs.sh PATH/TO/scrivo}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_setup

running() {  # pid: alive and not a zombie
  local state
  state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) || return 1
  [[ -n $state && $state != Z ]]
}
gone() { ! running "$1"; }

# The sorter in the folder (the user's own, so it is trusted) hangs after noting its id and
# its parent's, the editor's.
printf '#!/bin/sh\necho $$ >"%s/sorter.pid"\necho $PPID >"%s/editor.pid"\nexec sleep 600\n' \
  "$tmp" "$tmp" >"$work/scvsort.com"
chmod 0755 "$work/scvsort.com"
mkfifo "$tmp/lpt1"
exec 7<>"$tmp/lpt1"  # a reader that never reads
E2E_ENV="SCRIVO_LPT1='$tmp/lpt1' SCRIVO_TEST_PATIENCE_MS=200"
printf 'zulu\r\nalpha\r\n' >"$work/LIST.SCV"
e2e_start 80 25 LIST.SCV

# --- the sorter that never ends, stopped with Esc -----------------------------------------------

keys M-a
wait_until 5 test -s "$tmp/sorter.pid" || fail "the sorter did not start"
sorter=$(cat "$tmp/sorter.pid")
expect_contains 7 "SORT" "the SORT popup while the sorter runs"
wait_until 6 pane_has "Still working - Esc stops it" || fail "no notice while the sorter hangs"
keys_until "The sort was stopped" Escape
expect_contains 10 "The sort was stopped; the document is as it was." "the stopped sort"
pane_has "SORT PROCESS ABORTED!" || fail "the stopped sort is not reported as failed"
pane_lacks "Esc stops it" || fail "the notice stayed after Esc"
wait_until 3 gone "$sorter" || fail "the sorter still runs after Esc"
keys_until_gone "SORT PROCESS ABORTED" Space
expect_text 6 9 "zulu " "the document as it was"
expect_text 7 9 "alpha " "the document as it was"
for leftover in scvtemp.srt scvsort.srt; do
  [[ ! -e $work/$leftover ]] || fail "$leftover was left behind"
done

# --- a descendant that left the sorter's process group goes with the sort -------------------------

# Deaf to SIGTERM, as the sleeps it starts are; one of them in a session of its own.
printf '#!/bin/sh\ntrap "" TERM\nsetsid sleep 777 &\necho $! >"%s/orphan.pid"\nexec sleep 600\n' \
  "$tmp" >"$work/scvsort.com"
chmod 0755 "$work/scvsort.com"
keys M-a
wait_until 5 test -s "$tmp/orphan.pid" || fail "the sorter did not start its descendant"
orphan=$(cat "$tmp/orphan.pid")
wait_until 6 pane_has "Still working - Esc stops it" || fail "no notice while the sorter hangs"
keys_until "The sort was stopped" Escape
wait_until 5 gone "$orphan" || fail "the sorter's descendant in a session of its own outlived the sort"
keys_until_gone "SORT PROCESS ABORTED" Space

# --- the printer that takes no byte, stopped with Esc --------------------------------------------

for n in $(seq 1 400); do printf '%060d\r\n' "$n"; done >"$work/LONG.SCV"
# The pipe is full before the job: what the printer took earlier nobody has read.
timeout 5 head -c 65536 /dev/zero >&7 || fail "the printer FIFO did not take its first 64 KiB"
rm -f "$work/scvsort.com"
quit_program
e2e_start 80 25 LONG.SCV
keys_until "Press any key to continue" F5
keys Space
wait_until 6 pane_has "Still working - Esc stops it" || fail "no notice while the printer waits"
keys_until "not ready" Escape
keys_until_gone "not ready" Space
quit_program
exec 7<&-

# --- a signal while the sorter hangs ends both, and no work file stays ----------------------------

printf '#!/bin/sh\necho $$ >"%s/sorter.pid"\necho $PPID >"%s/editor.pid"\nexec sleep 600\n' \
  "$tmp" "$tmp" >"$work/scvsort.com"
chmod 0755 "$work/scvsort.com"
rm -f "$tmp/sorter.pid" "$tmp/editor.pid"
e2e_start 80 25 LIST.SCV
keys M-a
wait_until 5 test -s "$tmp/editor.pid" || fail "the second sorter did not start"
sorter=$(cat "$tmp/sorter.pid")
kill -TERM "$(cat "$tmp/editor.pid")"
wait_until 10 test -f "$tmp/exit" || fail "the editor did not end within 10 s of SIGTERM"
[[ $(cat "$tmp/exit") == 143 ]] || fail "the editor ended with $(cat "$tmp/exit"), not 143"
running "$sorter" && fail "the sorter outlived the editor"
for leftover in scvtemp.srt scvsort.srt; do
  [[ ! -e $work/$leftover ]] || fail "$leftover was left behind by the signal"
done

echo "PASS: a hanging sorter and printer are stopped with Esc; a signal ends the sorter too"
