#!/usr/bin/env bash
# A letter written in the real binary in an 80x25 tmux pane: the words wrap at the margin as
# they are typed, a shortened line is filled again by F7, F2 saves it as CR LF lines, F9
# empties the window and F3 brings the letter back with its colours.
#
# usage: letter_save_get.sh PATH/TO/scrivo
# Exit 0 on success, 77 when tmux is missing (CTest counts that as skipped), 1 on failure.

binary=${1:?usage: letter_save_get.sh PATH/TO/scrivo}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_setup
e2e_start 80 25

# --- typing: the words wrap at the right margin (column 62 of the text) ---------------------

type_text "Dear Anna, thank you for the lovely books you sent me last week. I have read two of them already and enjoyed both very much."
expect_text 6 9 "Dear Anna, thank you for the lovely books you sent me last    " "first wrapped line"
expect_text 7 9 "week. I have read two of them already and enjoyed both very   " "second wrapped line"
expect_text 8 9 "much. " "third wrapped line"
expect_contains 5 "row:   3 col:  6" "the cursor behind the last word"
expect_colours 6 9 black green "the typed text"

# --- F7: "last " taken out of line 1, the paragraph is filled again -------------------------

keys Up Up End BSpace BSpace BSpace BSpace BSpace
expect_text 6 9 "Dear Anna, thank you for the lovely books you sent me         " "line 1 shortened"
keys F7
# The gap left behind "week. " is one column, too small for "I": it stays on the next line.
expect_text 6 9 "Dear Anna, thank you for the lovely books you sent me week.   " "reformatted line 1"
expect_text 7 9 "I have read two of them already and enjoyed both very much.   " "reformatted line 2"
expect_text 8 9 "          " "the paragraph's old third line is gone"

# --- F2: saved as letter.SCV, each line ended by CR LF ---------------------------------------

keys_until "Enter file name to save to" F2
type_text letter
keys_until_gone "Enter file name to save to" Enter
expect_contains 20 " Current File: letter.SCV " "the Current File after the save"
line1="Dear Anna, thank you for the lovely books you sent me week. "
line2="I have read two of them already and enjoyed both very much."
expect_file_bytes "$work/letter.SCV" "$(hex_of_lines "$line1" "$line2" "" "")" \
  "the saved letter (two lines of text, then the empty lines up to lastLine)"

# --- F9 answered "y": an empty window --------------------------------------------------------

keys_until "RESET" F9
keys_until_gone "RESET" y
for r in 6 7 8; do expect_text "$r" 9 "$(printf '%62s' '')" "row $r after Reset"; done
expect_contains 5 "row:   1 col:  1" "the cursor after Reset"
expect_colours 6 9 black green "the text window after Reset"

# --- F3: the letter comes back ----------------------------------------------------------------

keys_until "Enter file name to retrieve" F3
type_text letter
keys_until "Is it OK to get the file now?" Enter
keys_until_gone "Is it OK" y
expect_text 6 9 "$line1" "line 1 got back"
expect_text 7 9 "$line2" "line 2 got back"
expect_contains 20 " Current File: letter.SCV " "the Current File after Get"
expect_colours 7 9 black green "the text got back"
expect_colours 4 40 white red "the top border"

quit_program
echo "PASS: word wrap, F7 reformat, F2 save (bytes checked), F9 reset, F3 get"
