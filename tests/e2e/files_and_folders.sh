#!/usr/bin/env bash
# Drives the real binary in an 80x25 tmux pane through the file commands: F8 lists a folder of
# documents (one under a long name), sorts it by name and by extension, deletes a file and gets
# another; Ctrl/P changes to a second folder where F2 then saves; Alt/A and Alt/O sort the
# document's lines on column 3 through the scvsort.com built beside the editor, and F2 saves
# the sorted lines.
#
# usage: files_and_folders.sh PATH/TO/scrivo   (scvsort.com lies in the same folder)
# Exit 0 on success, 77 when tmux is missing (CTest counts that as skipped), 1 on failure.

binary=${1:?usage: files_and_folders.sh PATH/TO/scrivo}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
[[ -x $(dirname "$binary")/scvsort.com ]] || { echo "FAIL: no scvsort.com beside $binary"; exit 1; }
e2e_setup

# The three list cells of a screen row, 12 columns each from columns 14, 31 and 48.
expect_list_row() {  # row a b c what
  expect_text "$1" 14 "$2" "$5"
  expect_text "$1" 31 "$3" "$5"
  expect_text "$1" 48 "$4" "$5"
}

# --- the folder --------------------------------------------------------------------------------

mkdir -p "$work/second"
# Enhanced mode, so that the listing shows every file.
printf '\r\n\r\n\r\n8\r\n4\r\n71\r\n20\r\n\r\n12\r\n' >"$work/define.scv"
printf 'alpha text\r\n' >"$work/ALPHA.SCV"
printf '1 zulu\r\n2 alpha\r\n3 mike\r\n' >"$work/a-very-long-document-name.scv"
printf 'beta\r\n' >"$work/beta.c"
printf 'notes\r\n' >"$work/notes.txt"
e2e_start 80 25

# --- F8: the listing, sorted by name and by extension -------------------------------------------

keys F8
expect_text 7 13 " DIRECTORY C:$work " "the DIRECTORY title"
expect_list_row 8 "ALPHA   .SCV" "A-VERY~1.SCV" "BETA    .C  " "the listing"
expect_list_row 9 "DEFINE  .SCV" "NOTES   .TXT" "            " "the listing"

keys f
expect_list_row 8 "A-VERY~1.SCV" "ALPHA   .SCV" "BETA    .C  " "sorted by name"
expect_list_row 9 "DEFINE  .SCV" "NOTES   .TXT" "            " "sorted by name"

keys e
expect_list_row 8 "BETA    .C  " "A-VERY~1.SCV" "ALPHA   .SCV" "sorted by extension"
expect_list_row 9 "DEFINE  .SCV" "NOTES   .TXT" "            " "sorted by extension"

# --- D deletes the highlighted file from the disk and the list -----------------------------------

keys d
wait_until 5 pane_has "FILE DELETE!" || fail "D showed no FILE DELETE! popup"
expect_text 11 16 '"BETA.C"' "the name to delete"
keys y
wait_until 5 pane_lacks "FILE DELETE!" || fail "the FILE DELETE! popup stayed"
[[ ! -e $work/beta.c ]] || fail "beta.c is still on the disk after the delete"
expect_list_row 8 "A-VERY~1.SCV" "ALPHA   .SCV" "DEFINE  .SCV" "the list after the delete"

# --- Enter gets the highlighted file -------------------------------------------------------------

keys Enter
wait_until 5 pane_has "Is it OK to get the file now?" || fail "Enter did not lead to Get"
keys y
wait_until 5 pane_has "Current File: A-VERY~1.SCV" || fail "the picked file is not the Current File"
expect_text 6 9 "1 zulu" "the retrieved document"
expect_text 8 9 "3 mike" "the retrieved document"

# --- Ctrl/P to the second folder; F2 saves there -------------------------------------------------

keys C-p
wait_until 5 pane_has "Current Path: C:$work" || fail "Ctrl/P showed no current path"
t send-keys -t e2e -l second
keys Enter
wait_until 5 pane_has "New Path: C:$work/second" || fail "Ctrl/P did not change to the folder"
keys Space
wait_until 5 pane_lacks "New Path:" || fail "the PATH popup stayed"

keys F2
wait_until 5 pane_has "Enter file name to save to" || fail "F2 showed no name prompt"
t send-keys -t e2e -l SAVED.TXT
keys Enter
wait_until 5 test -f "$work/second/SAVED.TXT" || fail "F2 did not save into the new folder"
[[ ! -e $work/SAVED.TXT ]] || fail "F2 saved into the old folder"

# --- Alt/A sorts the lines on column 3 through scvsort.com ---------------------------------------

keys Right Right
keys M-a
# The empty line after the text sorts first; the keys from column 3 on are alpha, mike, zulu.
expect_text 7 9 "2 alpha" "the sorted document"
expect_text 8 9 "3 mike" "the sorted document"
expect_text 9 9 "1 zulu" "the sorted document"
pane_lacks "SORT PROCESS ABORTED" || fail "the sort was aborted"
expect_text 20 10 " Current File: SAVED.TXT " "the Current File after the sort"
for leftover in scvtemp.srt scvsort.srt; do
  [[ ! -e $work/second/$leftover && ! -e $work/$leftover ]] || fail "$leftover was left behind"
done

# --- Alt/O sorts them the other way; F2 saves the sorted lines ----------------------------------

keys Right Right  # the sort put the cursor on line 1, column 1
keys M-o
expect_text 6 9 "1 zulu" "the document sorted descending"
expect_text 7 9 "3 mike" "the document sorted descending"
expect_text 8 9 "2 alpha" "the document sorted descending"
pane_lacks "SORT PROCESS ABORTED" || fail "the descending sort was aborted"
keys_until "Enter file name to save to" F2
t send-keys -t e2e -l SAVED.TXT
keys_until "Overwrite" Enter
keys_until_gone "Overwrite" y
expect_file_bytes "$work/second/SAVED.TXT" "$(hex_of_lines "1 zulu" "3 mike" "2 alpha" "")" \
  "the sorted lines saved (the empty line sorted last, and no line added by the two sorts)"

quit_program
echo "PASS: F8 listing sorted by name and extension, delete, Get, Ctrl/P and F2 there, Alt/A and Alt/O sorts"
