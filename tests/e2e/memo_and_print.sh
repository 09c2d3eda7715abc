#!/usr/bin/env bash
# A memo started from the command line and printed to a SCRIVO_LPT1 file, in the real binary
# in an 80x25 tmux pane: the words "Anna Berg" make the memo header with the sender from the
# settings file; F5 with the font menu on (record 10 "F") shows the Epson menu (record 11 "E"),
# refuses Bold with Quality, and prints Pica and Bold with a form feed; Esc prints nothing.
# A second start with record 11 "IBM" shows the Proprinter menu, refuses Compressed with
# Elite and the form feed, and prints Pica and Compressed. The raw bytes at the printer are
# compared whole: set-up codes, the tab stop at the Ruler's "P" (column 11), TAB-led lines.
#
# usage: memo_and_print.sh PATH/TO/scrivo
# Exit 0 on success, 77 when tmux is missing (CTest counts that as skipped), 1 on failure.

binary=${1:?usage: memo_and_print.sh PATH/TO/scrivo}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_setup

printer=$tmp/lpt1.out
E2E_ENV="SCRIVO_LPT1='$printer'"
settings() {  # record 11
  printf '%s\r\n' "Ann Author" "" "" 8 4 71 20 "..........P.....T" "" F "$1" >"$work/define.scv"
}

# --- the memo header ------------------------------------------------------------------------

settings Epson
date_before=$(short_date)
e2e_start 80 25 Anna Berg
date_after=$(short_date)
# The date's last character stands at the right margin, column 62 of the text.
date_line=$(shown_of 6 9 "$(printf '%62s' "$date_before")" "$(printf '%62s' "$date_after")") ||
  fail "the memo's first line is not the date ($date_before) at the right margin"
expect_text 7 9 " " "memo line 2"
expect_text 8 9 "To: Anna Berg " "memo line 3"
expect_text 10 9 "From: Ann Author " "memo line 5"
expect_text 12 9 "Subject: " "memo line 7"
expect_contains 5 "row:   7 col: 10" "the cursor behind Subject:"
expect_contains 20 " Current File: NONE ASSIGNED " "a memo has no file yet"
type_text "Books"
memo_hex=$(hex_of_lines "$date_line" " " "To: Anna Berg" " " "From: Ann Author" " " \
  "Subject: Books" "" | sed 's/0d 0a/0d 0a 09/g')
memo_hex="09 $memo_hex"
memo_hex=${memo_hex% 09}  # every line led by a TAB

# --- F5: the Epson menu -----------------------------------------------------------------------

keys_until "EPSON COMPATIBLE" F5
expect_text 7 25 " EPSON COMPATIBLE ══ (F)ormfeed is OFF" "the Epson header"
expect_text 12 12 "TYPES: (P)ica       (E)lite       (Q)uality  (T)iny" "the Epson types"
expect_text 13 12 "STYLES:(C)ompressed (D)oubleWidth (B)old     (I)talic" "the Epson styles"
expect_colours 12 12 cyan black "the types line"
expect_colours 13 12 white black "the styles line"
expect_text 15 12 "Current Setting => AS SET WHEN Scrivo ENTERED" "the setting at start"
keys q b  # Bold is refused with Quality
expect_text 15 12 "Current Setting => QUALITY " "Q chosen, B refused"
keys p b f
expect_text 15 12 "Current Setting => PICA/BOLD " "Pica and Bold"
expect_text 7 60 "ON " "the form feed turned on"
keys_until_gone "EPSON COMPATIBLE" Enter
wait_until 5 test -s "$printer" || fail "nothing reached the printer"
wait_stable
epson="1b 40 1b 50 1b 47 1b 44 00 1b 44 0a 00 $memo_hex 0c"
expect_file_bytes "$printer" "$epson" "the Epson job"

keys_until "EPSON COMPATIBLE" F5
expect_text 15 12 "Current Setting => PICA/BOLD " "the setting kept from the last job"
expect_text 7 60 "ON " "the form feed kept from the last job"
keys_until_gone "EPSON COMPATIBLE" Escape
expect_file_bytes "$printer" "$epson" "nothing more after Esc"
quit_program

# --- a second start: the Proprinter menu ------------------------------------------------------

settings IBM
rm -f "$printer"
e2e_start 80 25
type_text "Dear Anna,"
keys Enter
type_text "the books came."
keys_until "IBM PROPRINTER" F5
expect_text 7 25 " IBM PROPRINTER ═" "the Proprinter header"
expect_pane_lacks "(F)ormfeed" "the Proprinter menu"
expect_text 12 12 "TYPES: (P)ica     (E)lite     (Q)uality    (T)iny" "the Proprinter types"
expect_text 13 12 "STYLES: (C)ompressed    (D)oubleWidth      (B)old" "the Proprinter styles"
keys e c  # Compressed is refused with Elite
expect_text 15 12 "Current Setting => ELITE " "E chosen, C refused"
keys p c f i  # F and I only beep here
expect_text 15 12 "Current Setting => PICA/COMP " "Pica and Compressed"
keys_until_gone "IBM PROPRINTER" Enter
wait_until 5 test -s "$printer" || fail "nothing reached the printer"
wait_stable
reset="1b 49 00 1b 46 1b 54 1b 41 0c 1b 57 00 1b 32 1b 48 12"
lines=$(hex_of_lines "Dear Anna," "the books came." "" | sed 's/0d 0a/0d 0a 09/g')
expect_file_bytes "$printer" "$reset 12 1b 30 0f 1b 44 00 1b 44 0a 00 09 ${lines% 09}" \
  "the Proprinter job (no form feed)"
quit_program

echo "PASS: memo header from the command line; Epson and Proprinter menus and their raw bytes"
