#!/usr/bin/env bash
# Undo and redo in the real binary in an 80x25 tmux pane: Ctrl/Z takes back a typed run and an
# ENTER, Alt/Y makes them again; the KeySaver records Ctrl/Z and Alt/Y and Alt/R replays them;
# F2 saves what the replays left.
#
# usage: undo_redo.sh PATH/TO/scrivo
# Exit 0 on success, 77 when tmux is missing (CTest counts that as skipped), 1 on failure.

binary=${1:?usage: undo_redo.sh PATH/TO/scrivo}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_setup
e2e_start 80 25

blank=$(printf '%62s' '')
type_text "Hello world"
keys Enter
type_text "Second line"
expect_text 7 9 "Second line " "the typed second line"
expect_contains 5 "row:   2 col: 12" "the cursor behind the typing"

keys C-z
expect_text 7 9 "$blank" "Ctrl/Z took the typed run back"
expect_contains 5 "row:   2 col:  1" "the cursor where the typing began"
keys C-z
expect_text 6 9 "Hello world " "the first line stays"
expect_contains 5 "row:   1 col: 12" "Ctrl/Z took ENTER back"
keys M-y
expect_contains 5 "row:   2 col:  1" "Alt/Y made ENTER again"
keys M-y
expect_text 7 9 "Second line " "Alt/Y made the typing again"
expect_contains 5 "row:   2 col: 12" "the cursor behind the typing again"

# Recorded: Ctrl/Z is one place; it undoes while it is recorded.
keys M-k
keys C-z
keys M-k
expect_contains 20 " Keys Saved =    1 " "Ctrl/Z recorded as one place"
expect_text 7 9 "$blank" "the recorded Ctrl/Z undid the typing"
keys M-y
expect_text 7 9 "Second line " "Alt/Y typed it back"
keys M-r
expect_text 7 9 "$blank" "the replayed Ctrl/Z undid it again"

# Recorded: Alt/Y is two places, an extended key.
keys M-k
keys M-y
keys M-k
expect_contains 20 " Keys Saved =    2 " "Alt/Y recorded as two places"
expect_text 7 9 "Second line " "the recorded Alt/Y redid the typing"
keys C-z
expect_text 7 9 "$blank" "Ctrl/Z took it back once more"
keys M-r
expect_text 7 9 "Second line " "the replayed Alt/Y redid it"

keys_until "Enter file name to save to" F2
type_text UNDONE
keys_until_gone "Enter file name to save to" Enter
expect_file_bytes "$work/UNDONE.SCV" "$(hex_of_lines "Hello world" "Second line" "")" \
  "the saved lines"
quit_program
echo "PASS: Ctrl/Z and Alt/Y undid and redid, the KeySaver recorded and replayed both"
