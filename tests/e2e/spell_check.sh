#!/usr/bin/env bash
# Drives the real binary in an 80x25 tmux pane through the spelling checker as a person
# would: a text with three misspellings and a word of an existing user dictionary; Alt/Q
# lists the three, D takes one off the list, Enter finds the highlighted one in the text in
# any case, Alt/X shows the shortened list again, U merges its words into the user
# dictionary, and the next Alt/Q finds only the word that was taken off.
#
# usage: spell_check.sh PATH/TO/scrivo
# Exit 0 on success, 77 when tmux or the built word list is missing (skipped), 1 on failure.

binary=${1:?usage: spell_check.sh PATH/TO/scrivo}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
[[ -f $(dirname "$binary")/scspell.DIC ]] || { echo "SKIP: no scspell.DIC beside the binary"; exit 77; }
e2e_setup

printf 'blorp\r\nzyx\r\n' >"$work/scuser.dic"
e2e_start 80 25

# --- a text with three misspellings, Alt/Q ----------------------------------------------------

type_text "Teh cat sat on teh mta. Blorp and qwv."
keys_until "POSSIBLE ERRORS:   3" M-q
expect_text 8 14 "mta" "first possible error"
expect_text 8 31 "qwv" "second possible error"
expect_text 8 48 "teh" "third possible error"
expect_contains 17 "ESC to Exit" "the list's legend"
[[ ! -e $work/scvtemp.spl && ! -e $work/scvtemp.MIS && ! -e $work/scvtemp.mis ]] ||
  fail "a work file was left behind"

# --- D takes qwv off the list; Enter finds teh, in any case, from the top ----------------------

keys Right
keys_until "POSSIBLE ERRORS:   2" d
expect_text 8 31 "teh" "the list after D"
keys_until_gone "POSSIBLE ERRORS" Enter
expect_contains 5 "row:   1 col:  4" "the cursor behind the first 'Teh'"
expect_colours 6 9 red green "the found 'Teh' painted red"
expect_colours 6 11 red green "the found 'Teh' painted red"
expect_colours 6 12 black green "the text after the match"

# --- Alt/X, then U answered Y: the two words merge into the user dictionary ---------------------

keys_until "POSSIBLE ERRORS:   2" M-x
expect_text 8 14 "mta" "the shortened list, first word"
expect_text 8 31 "teh" "the shortened list, second word"
keys_until "UPDATE SCUSER DICTIONARY? (Y/N)" u
keys_until_gone "UPDATE SCUSER" Y
expect_file_bytes "$work/scuser.dic" "$(hex_of_lines blorp mta teh zyx)" "the merged user dictionary"
for leftover in scuser.upd 'scuser.di$'; do
  [[ ! -e $work/$leftover ]] || fail "$leftover was left behind"
done
keys_until_gone "POSSIBLE ERRORS" Escape

# --- Alt/Q again: only the word taken off the list is left ------------------------------------

keys_until "POSSIBLE ERRORS:   1" M-q
expect_text 8 14 "qwv" "the one word left"
keys_until_gone "POSSIBLE ERRORS" Escape

quit_program
echo "PASS: Alt/Q listed three, D, Enter found the word, Alt/X, U merged two into scuser.dic, Alt/Q found one"
