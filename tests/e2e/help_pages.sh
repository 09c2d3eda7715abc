#!/usr/bin/env bash
# Every help page in the real binary in an 80x25 tmux pane: F1, Alt/F1 and Ctrl/F1 open the
# menu; each of the four topics is paged through to its closing line with PgDn, every section
# heading passing by in blue, and back to its top with PgUp; the All Keys page shows all its
# rows; a key the menu does not know leaves it standing, and Esc closes it.
#
# usage: help_pages.sh PATH/TO/scrivo
# Exit 0 on success, 77 when tmux is missing (CTest counts that as skipped), 1 on failure.

binary=${1:?usage: help_pages.sh PATH/TO/scrivo}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_setup
e2e_start 80 25
type_text "Some text the help must leave alone."

menu_shown() { pane_has "Select(1-5) =>" && pane_has "5. All Keys"; }

for opener in F1 M-F1 C-F1; do
  t send-keys -t e2e "$opener"
  wait_until 5 menu_shown || fail "$opener opened no help menu"
  wait_stable
  expect_text 9 12 "   1. General  - Editing and Function Keys & Wordwrap" "menu line 1 ($opener)"
  expect_text 13 12 '   5. All Keys - Show all "special" key definitions' "menu line 5 ($opener)"
  expect_contains 17 " Esc to Exit Help " "the menu's bottom line"
  keys_until_gone "Select(1-5)" Escape
  expect_text 6 9 "Some text the help must leave alone." "the text after the help ($opener)"
done

# A topic: its first heading on top in blue, the other headings passing by as PgDn pages
# down to the closing line, and PgUp back to the top.
read_topic() {  # number closing heading...
  local number=$1 closing=$2 seen="" pages=0 heading
  shift 2
  keys_until "Use ↑/↓ or PgUp/PgDn" "$number"
  expect_text 8 12 "$1" "topic $number's first heading"
  expect_colours 8 12 blue yellow "topic $number's first heading"
  expect_colours 9 12 black yellow "topic $number's text"
  seen=$(pane)
  while ! pane_has "$closing"; do
    ((pages++ < 10)) || fail "topic $number: no closing line after 10 PgDn"
    keys PgDn
    seen+=$(pane)
  done
  for heading in "$@"; do
    [[ $seen == *"$heading"* ]] || fail "topic $number: the heading '$heading' never showed"
  done
  pages=0
  while ! row_is 8 12 "$1"; do
    ((pages++ < 10)) || fail "topic $number: PgUp did not come back to the top"
    keys PgUp
  done
  keys_until "Select(1-5)" Escape
}

keys_until "Select(1-5)" F1
read_topic 1 "END OF GENERAL HELP.." "GENERAL:" "EDITING KEYS:" \
  "FUNCTION KEYS (F1 - This Help, F10 - Quit):" "SPECIAL KEYS:" "OTHER:"
read_topic 2 "END OF EXTENDED HELP..." "BLOCK COMMANDS:" "SEARCH COMMANDS:" \
  "KEYSAVER COMMANDS:" "FILE COMMANDS:" "SHORT-CUT COMMANDS:"
read_topic 3 "END OF SPELLER HELP..." "GENERAL HELP FOR SPELLER:" "LOCATING AN ERROR:" \
  "RETURN TO ERROR LIST:" "PURGING THE ERROR LIST:" "UPDATING THE USER DICTIONARY (SCUSER.DIC):"
read_topic 4 "END OF OTHER HELP .." "SORTING:" "PAGE BREAK AND REFORMATTING NOTE:" \
  "DIRECTORIES NOTE:" "DISCLAIMER:" "OTHER STUFF:"

# --- All Keys ------------------------------------------------------------------------------

keys_until "Hit any key to Return" 5
expect_text 5 3 " Home      - start of line.  ALT/Q - execute speller.   F1  - help.      " "All Keys row 1"
expect_text 10 3 " SHFT/Tab  - previous tab.   ALT/E - erase to end ln.   F6  - delete line." "All Keys row 6"
expect_text 16 3 " CTRL/PgUp - move to top.    ALT/B - mark block.         \`  - quit (enh)." "All Keys row 12"
expect_text 20 3 " CTRL/D    - replay date.    ALT/U - unmark block.                       " "All Keys row 16"
expect_contains 21 " Hit any key to Return to Help Menu " "the All Keys bottom line"
keys_until_gone "Hit any key to Return" x
menu_shown || fail "any key did not return to the help menu"

# --- a key the menu does not know, then Esc --------------------------------------------------

keys 9
menu_shown || fail "the menu went away on a key it does not know"
keys_until_gone "Select(1-5)" Escape
expect_text 6 9 "Some text the help must leave alone." "the text after the help"
expect_colours 6 9 black green "the text after the help"
quit_program
echo "PASS: F1, Alt/F1, Ctrl/F1; topics 1-4 paged to their ends and back; All Keys; Esc"
