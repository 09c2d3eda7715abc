#!/usr/bin/env bash
# What a command writes before it waits for another program is on the screen while it waits:
# a sorter that will not sort until this script has seen "Sort in progress." in the pane.
#
# usage: work_in_progress.sh PATH/TO/scrivo
# Exit 0 on success, 77 when tmux is missing (CTest counts that as skipped), 1 on failure.

binary=${1:?usage: work_in_progress.sh PATH/TO/scrivo}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_setup

# In the current folder, where the editor looks before PATH. It gives up after 20 s, leaving
# "unseen", so that a screen never shown fails the test instead of holding it.
cat >"$work/scvsort.com" <<'SORTER'
#!/bin/sh
n=0
while [ ! -e seen ]; do
  n=$((n + 1)); [ $n -gt 400 ] && { : >unseen; exit 1; }
  sleep 0.05
done
sort "$1" >"$2"
SORTER
chmod 755 "$work/scvsort.com"

e2e_start 80 25
type_text "pear"
keys Enter
type_text "apple"
keys C-PageUp

t send-keys -t e2e M-a
wait_until 10 pane_has "Sort in progress." || fail "'Sort in progress.' was not shown while the sorter ran"
pane_has "SORT" || fail "the SORT popup is not on the screen"
: >"$work/seen"
wait_until 10 pane_lacks "Sort in progress." || fail "the SORT popup stayed after the sorter ended"
wait_stable || fail "the screen keeps changing after the sort"
[[ ! -e $work/unseen ]] || fail "the sorter gave up waiting"
expect_text 7 9 "apple" "the sorted first line of text"
expect_text 8 9 "pear" "the sorted second line of text"

quit_program
echo "PASS: the SORT popup is shown while the sorter runs"
