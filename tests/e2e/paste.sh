#!/usr/bin/env bash
# Pastes into the real binary in an 80x25 tmux pane, pasted with paste-buffer -p as tmux pastes
# into a program that asked for bracketed paste: in the enhanced mode a backtick in the paste
# is a character and ends nothing, control bytes run no command, CR LF is one line end, the
# typographic characters fold to plain ones; one Ctrl/Z takes the paste back and one Alt/Y
# makes it again; pasted into the SAVE field, a name is typed and the field stays open.
#
# usage: paste.sh PATH/TO/scrivo
# Exit 0 on success, 77 when tmux is missing (CTest counts that as skipped), 1 on failure.

binary=${1:?usage: paste.sh PATH/TO/scrivo}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_setup
printf '\r\n\r\n\r\n8\r\n4\r\n71\r\n20\r\n\r\n12\r\n' >"$work/define.scv"  # the enhanced mode
e2e_start 80 25

# Pastes the bytes of the file given, as they are (-r: no LF made CR).
paste_file() {
  t load-buffer -b scrivo "$1" || fail "tmux could not load $1"
  t paste-buffer -p -r -d -b scrivo -t e2e
  wait_stable || fail "the screen keeps changing after the paste"
}

printf 'Use the `make` command.\x02\x04\x07\r\nIt\xe2\x80\x99s \xe2\x80\x9cquoted\xe2\x80\x9d \xe2\x80\x94 fine\xe2\x80\xa6 caf\xc3\xa9\r\nend' \
  >"$tmp/text.txt"
paste_file "$tmp/text.txt"
[[ ! -f $tmp/exit ]] || fail "the paste ended the program"
expect_text 6 9 'Use the `make` command. ' "the first pasted line, its control bytes dropped"
expect_text 7 9 "It's \"quoted\" -- fine... café " "the typographic characters folded"
expect_text 8 9 "end " "CR LF is one line end"
expect_contains 5 "row:   3 col:  4" "the cursor behind the paste"
expect_pane_lacks "GET" "Ctrl/G opened nothing"

keys C-z
blank=$(printf '%62s' '')
expect_text 6 9 "$blank" "one Ctrl/Z took the whole paste back"
expect_text 7 9 "$blank" "one Ctrl/Z took the second line back"
expect_contains 5 "row:   1 col:  1" "the cursor where the paste began"
keys M-y
expect_text 8 9 "end " "one Alt/Y made the paste again"

keys_until "Enter file name to save to" F2
printf 'PASTED.TXT\nnot part of the name' >"$tmp/name.txt"
paste_file "$tmp/name.txt"
expect_contains 12 "PASTED.TXT" "the name pasted into the field"
pane_has "Enter file name to save to" || fail "the paste ended the SAVE field"
keys_until_gone "Enter file name to save to" Enter
expect_file_has_bytes "$work/PASTED.TXT" \
  "$(hex_of_text 'Use the `make` command.') 0d 0a $(hex_of_text "It's \"quoted\" -- fine... caf") 82 0d 0a $(hex_of_text end)" \
  "the saved paste"
quit_program
echo "PASS: the pastes were typed as text, undone and redone whole, and named the file"
