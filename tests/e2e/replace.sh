#!/usr/bin/env bash
# Search and replace in the real binary in an 80x25 tmux pane, on a letter named on its command
# line: Alt/G asks for the name to change and its replacement, in its own case and as a whole
# word; each match is painted red with the question on the legend bar, and Y, N and A answer
# it; a line that would grow past the right margin is left and counted. One Ctrl/Z takes the
# whole run back and Alt/Y makes it again; Esc in the popup changes nothing; Alt/F then finds
# the Find text; F2 saves what the screen shows.
#
# usage: replace.sh PATH/TO/scrivo
# Exit 0 on success, 77 when tmux is missing (CTest counts that as skipped), 1 on failure.

binary=${1:?usage: replace.sh PATH/TO/scrivo}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_setup

postscript="P.S. $(printf '%50s' '' | tr ' ' '.') Smith"  # 61 characters, the margin is 62
printf '%s\r\n' "Dear Mr Smith," "Smithson and Smith wrote to SMITH." "Mr Smith said yes." \
  "$postscript" >"$work/LETTER.SCV"
e2e_start 80 25 '"LETTER.SCV"'

# Line n of the document stands on screen row 5 + n from column 9.
expect_doc() {  # what line...
  local what=$1 n=1 text
  shift
  for text in "$@"; do
    expect_text $((5 + n)) 9 "$(printf '%-62s' "$text")" "$what, line $n"
    n=$((n + 1))
  done
}
original=("Dear Mr Smith," "Smithson and Smith wrote to SMITH." "Mr Smith said yes." "$postscript")
replaced=("Dear Mr Smithers," "Smithson and Smith wrote to SMITH." "Mr Smithers said yes."
  "$postscript")
expect_doc "the letter at start" "${original[@]}"

# --- the popup and the run ---------------------------------------------------------------------

keys_until " Find =>" M-g
expect_contains 7 " REPLACE " "the popup's title"
expect_contains 8 "Replace works downward from the cursor, as search" "the popup's explanation"
type_text Smith
keys Enter
type_text Smithers
keys_until "Any case? (Y/N)" Enter
keys_until "Whole words only? (Y/N)" n
keys_until "Replace?  Y)es  N)o  A)ll  Esc)stop" y
expect_pane_lacks " Find =>" "the popup closed for the run"
expect_contains 5 "row:   1 col:  9" "the cursor on the first match"
expect_colours 6 17 red green "the match 'Smith' painted red"
expect_colours 6 21 red green "the match's last letter"
expect_colours 6 22 black green "the comma behind the match"
expect_text 19 9 "Replace?  Y)es  N)o  A)ll  Esc)stop" "the question on the legend bar"

keys y  # Smithson is no whole word: the next match is the Smith behind it
expect_contains 5 "row:   2 col: 14" "the cursor on the second match"
expect_text 6 9 "Dear Mr Smithers, " "Y replaced the first match"
expect_colours 7 22 red green "the second match painted red"
keys n  # SMITH has other capitals: the next match is on line 3
expect_contains 5 "row:   3 col:  4" "N went on to the third match"
expect_colours 7 22 black green "the skipped match is no longer red"
keys_until "2 replaced." a
expect_contains 12 "1 not replaced: its line would grow past the right margin." \
  "the line that would not fit"
keys_until_gone "2 replaced." Space
expect_doc "after the run" "${replaced[@]}"
expect_text 19 9 "F1 Hlp│2 Sav" "the legend is back"
expect_contains 5 "row:   4 col: 62" "the cursor behind the last match"

# --- one undo step, and the popup left with Esc --------------------------------------------------

keys C-z
expect_doc "Ctrl/Z took the whole run back" "${original[@]}"
expect_contains 5 "row:   1 col:  1" "the cursor where Alt/G was pressed"
keys M-y
expect_doc "Alt/Y made the run again" "${replaced[@]}"

keys C-t
keys_until " Find =>Smith" M-g
keys_until_gone " Find =>" Escape
expect_doc "Esc in the popup changed nothing" "${replaced[@]}"
expect_contains 5 "row:   1 col:  1" "the cursor stayed"

keys M-f  # the search string is the Find text: it stands in Smithers
expect_contains 5 "row:   1 col: 14" "Alt/F found 'Smith' behind the cursor"
expect_colours 6 17 red green "the found text painted red"

# --- F2 saves what the screen shows -----------------------------------------------------------

keys_until "Enter file name to save to" F2
type_text CHANGED
keys_until_gone "Enter file name to save to" Enter
expect_file_has_bytes "$work/CHANGED.SCV" "$(hex_of_lines "${replaced[@]}")" "the saved letter"

quit_program
echo "PASS: Alt/G with Y, N and A, the margin count, Ctrl/Z and Alt/Y, Esc, Alt/F, F2"
