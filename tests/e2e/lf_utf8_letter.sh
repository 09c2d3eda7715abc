#!/usr/bin/env bash
# A letter written with LF line ends in UTF-8, as editors on Linux save it, opened in the real
# binary in an 80x25 tmux pane: its accents show, an edit with an accented letter is saved, and
# the file stays LF and UTF-8 with the change; saved unchanged, it is what was read.
#
# usage: lf_utf8_letter.sh PATH/TO/scrivo
# Exit 0 on success, 77 when tmux is missing (CTest counts that as skipped), 1 on failure.

binary=${1:?usage: lf_utf8_letter.sh PATH/TO/scrivo}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_setup
row6_has() { [[ $(row 6) == *"$1"* ]]; }

# --- start ----------------------------------------------------------------------------------

# The settings too come from a Linux editor, with LF line ends; record 9 "12" chooses the
# enhanced mode, whose names are typed whole.
printf '\n\n\n8\n4\n71\n20\n\n12\n' >"$work/define.scv"
printf 'Caf\xc3\xa9 au lait\nA bient\xc3\xb4t\n\n' >"$work/letter.txt"
cp "$work/letter.txt" "$work/original.txt"
e2e_start 80 25 '"letter.txt"'
[[ $(row 20) == *"letter.txt"* ]] || fail "the frame does not name letter.txt"
expect_contains 4 "6.7E" "the enhanced mode of the LF settings file"
expect_text 6 9 "Café au lait" "first line of the letter"
expect_text 7 9 "A bientôt" "second line of the letter"

# --- F2 unchanged to a new name: the same bytes as were read ----------------------------------

t send-keys -t e2e F2
wait_until 5 pane_has "Enter file name to save to" || fail "F2 showed no SAVE popup"
t send-keys -t e2e -l 'copy.txt'
t send-keys -t e2e Enter
wait_until 5 pane_lacks "Enter file name to save to" || fail "the SAVE popup stayed"
wait_stable || fail "the screen keeps changing after the save"
cmp -s "$work/original.txt" "$work/copy.txt" ||
  fail "copy.txt differs from what was read: $(od -An -tx1 <"$work/copy.txt")"

# --- Ins, then "Très " typed before the first word -----------------------------------------

t send-keys -t e2e IC
t send-keys -t e2e -l 'Très '
wait_until 5 row6_has "Très Café au lait" || fail "the typed text did not show"

# --- F2 under the same name, overwrite answered "y" ------------------------------------------

t send-keys -t e2e F2
wait_until 5 pane_has "Enter file name to save to" || fail "F2 showed no SAVE popup"
t send-keys -t e2e -l 'letter.txt'
t send-keys -t e2e Enter
wait_until 5 pane_has "Overwrite it?" || fail "no overwrite question for letter.txt"
t send-keys -t e2e y
wait_until 5 pane_lacks "Overwrite it?" || fail "the SAVE popup stayed"
wait_stable || fail "the screen keeps changing after the save"

expected=$(printf 'Tr\xc3\xa8s Caf\xc3\xa9 au lait\nA bient\xc3\xb4t\n\n' | od -An -tx1)  # its one empty line
got=$(od -An -tx1 <"$work/letter.txt")
[[ $got == "$expected" ]] || fail "letter.txt holds$got, expected$expected"

# --- Quit -------------------------------------------------------------------------------------

t send-keys -t e2e F10
wait_until 5 pane_has "QUIT!" || fail "F10 showed no QUIT! popup"
t send-keys -t e2e y
wait_until 10 test -f "$tmp/exit" || fail "the program did not end within 10 s of 'y'"
[[ $(cat "$tmp/exit") == 0 ]] || fail "the program ended with exit code $(cat "$tmp/exit")"

echo "PASS: LF UTF-8 letter shown with its accents, edited, saved back as LF UTF-8"
