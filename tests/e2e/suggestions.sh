#!/usr/bin/env bash
# Drives the real binary in an 80x25 tmux pane through the spelling suggestions as a person
# would: Alt/Q lists two misspellings, S on one of them shows the suggestions of the built
# word list with the meant word first, Enter puts it in place of every occurrence in their
# case and says how many, the word leaves the list, Esc shows the corrected text, and the
# next Alt/Q no longer reports it.
#
# usage: suggestions.sh PATH/TO/scrivo
# Exit 0 on success, 77 when tmux or the built word list is missing (skipped), 1 on failure.

binary=${1:?usage: suggestions.sh PATH/TO/scrivo}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
[[ -f $(dirname "$binary")/scspell.DIC ]] || { echo "SKIP: no scspell.DIC beside the binary"; exit 77; }
e2e_setup
e2e_start 80 25

type_text "Teh cat sat on teh mta."
keys_until "POSSIBLE ERRORS:   2" M-q
expect_text 8 31 "teh" "the second possible error"

# --- S on "teh": the suggestions, the meant word first --------------------------------------

keys Right
keys_until "SUGGESTIONS FOR: teh" s
expect_text 8 14 "the" "the first suggestion"
expect_contains 17 "ENTER to Replace All" "the suggestions' legend"

# --- Enter: both occurrences replaced in their case; the list shrinks ------------------------

keys_until "2 replaced by \"the\"." Enter
keys_until "POSSIBLE ERRORS:   1" Space
expect_text 8 14 "mta" "the word left on the list"
keys_until_gone "POSSIBLE ERRORS" Escape
expect_text 6 9 "The cat sat on the mta." "the corrected text"

# --- Alt/Q again: only the other word is reported --------------------------------------------

keys_until "POSSIBLE ERRORS:   1" M-q
expect_text 8 14 "mta" "the one word left"
keys_until_gone "POSSIBLE ERRORS" Escape

quit_program
echo "PASS: S offered \"the\" for \"teh\", Enter replaced both in their case, the list and Alt/Q followed"
