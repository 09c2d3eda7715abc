#!/usr/bin/env bash
# The block and search commands in the real binary, started with "-50" in an 80x50 tmux pane
# and a document named on its command line: Alt/S sets a search string that Alt/F finds in
# its own case only and Alt/N in any case, each match painted red; Alt/B marks two lines in
# the block colour, Alt/C copies them, Alt/M moves the copy, Alt/D deletes a line, and F2
# saves what the screen shows.
#
# usage: blocks_and_search.sh PATH/TO/scrivo
# Exit 0 on success, 77 when tmux is missing (CTest counts that as skipped), 1 on failure.

binary=${1:?usage: blocks_and_search.sh PATH/TO/scrivo}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_setup

# A frame down to row 45 of the 50, so that the taller screen is used.
printf '\r\n\r\n\r\n8\r\n4\r\n71\r\n45\r\n' >"$work/define.scv"
printf '%s\r\n' "Alpha line" "Bravo line" "Charlie line" "Delta line" "Echo line, ECHO again" \
  "Foxtrot line" >"$work/LINES.SCV"
e2e_start 80 50 -50 '"LINES.SCV"'

expect_contains 45 " Current File: LINES.SCV " "the start-up file on the frame's bottom row"
expect_text 44 9 "F1 Hlp│2 Sav" "the legend above the bottom row"
expect_colours 44 9 black white "the legend"
expect_colours 43 40 black green "the last row of the text window"

# Line n of the document stands on screen row 5 + n from column 9 while the view is at the top.
expect_doc() {  # what line...
  local what=$1 n=1 text
  shift
  for text in "$@"; do
    expect_text $((5 + n)) 9 "$(printf '%-62s' "$text")" "$what, line $n"
    n=$((n + 1))
  done
  expect_text $((5 + n)) 9 "$(printf '%62s' '')" "$what, line $n (empty)"
}
expect_doc "the document at start" "Alpha line" "Bravo line" "Charlie line" "Delta line" \
  "Echo line, ECHO again" "Foxtrot line"

# --- search: Alt/S, then Alt/F (exact) and Alt/N (any case) ----------------------------------

keys_until " Find =>" M-s
type_text echo
keys_until_gone " Find =>" Enter
keys M-f  # "echo" is nowhere in its own case: a beep, the cursor on the last line (7: one empty line after the text)
expect_contains 5 "row:   7 col:  1" "Alt/F found no exact 'echo'"
keys C-t M-n
expect_contains 5 "row:   5 col:  5" "Alt/N found 'Echo' behind the cursor"
expect_colours 10 9 red green "the match 'Echo' painted red"
expect_colours 10 12 red green "the match 'Echo' painted red"
expect_colours 10 13 black green "the text after the match"
keys M-n
expect_contains 5 "row:   5 col: 16" "Alt/N again found 'ECHO'"
expect_colours 10 20 red green "the match 'ECHO' painted red"

keys_until " Find =>" M-s
type_text ECHO
keys_until_gone " Find =>" Enter
keys C-t M-f
expect_contains 5 "row:   5 col: 16" "Alt/F went past 'Echo' to 'ECHO'"

# --- blocks -----------------------------------------------------------------------------------

keys C-t Down M-b Down M-b  # lines 2 and 3
expect_colours 7 9 blue green "the marked line 2"
expect_colours 8 20 blue green "the marked line 3"
expect_colours 9 9 black green "line 4, not marked"

keys Down Down Down M-c  # the copy goes above line 6
expect_doc "after Alt/C" "Alpha line" "Bravo line" "Charlie line" "Delta line" \
  "Echo line, ECHO again" "Bravo line" "Charlie line" "Foxtrot line"
expect_colours 11 9 blue green "the copy is the marked block"
expect_colours 7 9 black green "the source is no longer marked"
expect_contains 5 "row:   6 col:  1" "the cursor on the first copy"

keys C-t M-m  # the copy moves above line 1
expect_doc "after Alt/M" "Bravo line" "Charlie line" "Alpha line" "Bravo line" "Charlie line" \
  "Delta line" "Echo line, ECHO again" "Foxtrot line"
expect_colours 6 9 blue green "the moved lines are the block"
expect_colours 11 9 black green "the old place of the copy"

keys M-u Down Down Down Down Down M-b  # Delta alone
expect_colours 11 9 blue green "the Delta line marked"
keys M-d
expect_doc "after Alt/D" "Bravo line" "Charlie line" "Alpha line" "Bravo line" "Charlie line" \
  "Echo line, ECHO again" "Foxtrot line"
expect_colours 11 9 black green "no block after Alt/D"

# --- F2 under the start-up name ---------------------------------------------------------------

keys_until "Enter file name to save to" F2
type_text LINES
keys_until "Overwrite" Enter
keys_until_gone "Overwrite" y
expect_file_bytes "$work/LINES.SCV" "$(hex_of_lines "Bravo line" "Charlie line" "Alpha line" \
  "Bravo line" "Charlie line" "Echo line, ECHO again" "Foxtrot line" "" "")" \
  "the saved document (seven lines, then two empty lines up to lastLine)"

quit_program
echo "PASS: -50 in 80x50, Alt/S with Alt/F and Alt/N, Alt/B, Alt/C, Alt/M, Alt/D, F2"
