#!/usr/bin/env bash
# The KeySaver in the real binary in an 80x25 tmux pane: Alt/K records typed characters,
# extended keys (two places each) and Ctrl/D, the bottom line counting them; a second Alt/K
# stops; each Alt/R replays the keys, and F2 saves the three lines they made.
#
# usage: key_saver.sh PATH/TO/scrivo
# Exit 0 on success, 77 when tmux is missing (CTest counts that as skipped), 1 on failure.

binary=${1:?usage: key_saver.sh PATH/TO/scrivo}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_setup
e2e_start 80 25

keys IC  # insert mode, so that "* " goes in front of the word
keys M-k
expect_contains 20 " KeySaver Mode   0 " "recording starts with no keys"
type_text "Item"
keys Home
type_text "* "
date_before=$(short_date)
keys End Space C-d Enter
date_after=$(short_date)
# 4 characters, Home (2), 2 characters, End (2), a blank, Ctrl/D and Enter
expect_contains 20 " KeySaver Mode  13 " "thirteen places recorded"
line=$(shown_of 6 9 "* Item $date_before " "* Item $date_after ") ||
  fail "Ctrl/D typed no date ($date_before): '$(row 6)'"
line=${line% }

keys M-k
expect_contains 20 " Keys Saved =   13 " "recording stopped"
keys M-r
expect_text 7 9 "$line " "the first replay"
keys M-r
expect_text 8 9 "$line " "the second replay"
expect_contains 5 "row:   4 col:  1" "the cursor after two replays"
expect_contains 20 " Keys Saved =   13 " "the recording is kept"

keys_until "Enter file name to save to" F2
type_text ITEMS
keys_until_gone "Enter file name to save to" Enter
expect_file_bytes "$work/ITEMS.SCV" "$(hex_of_lines "$line" "$line" "$line" "" "")" \
  "the saved lines"
quit_program
echo "PASS: Alt/K recorded 13 places, Alt/R replayed them twice, F2 saved the result"
