#!/usr/bin/env bash
# Drives the real binary in an 80x25 tmux pane through the file commands: F8 lists a folder of
# documents (one under a long name), sorts it by name and by extension, deletes a file and gets
# another; Ctrl/P changes to a second folder where F2 then saves; Alt/A sorts the document's
# lines on column 3 through the scvsort.com built beside the editor.
#
# usage: files_and_folders.sh PATH/TO/scrivo   (scvsort.com lies in the same folder)
# Exit 0 on success, 77 when tmux is missing (CTest counts that as skipped), 1 on failure.

set -uo pipefail
export LC_ALL=C.UTF-8

binary=${1:?usage: files_and_folders.sh PATH/TO/scrivo}
binary=$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")
[[ -x $binary ]] || { echo "FAIL: no executable at $binary"; exit 1; }
[[ -x $(dirname "$binary")/scvsort.com ]] || { echo "FAIL: no scvsort.com beside $binary"; exit 1; }
command -v tmux >/dev/null || { echo "SKIP: tmux is not installed"; exit 77; }
unset TMUX

tmp=$(mktemp -d "${TMPDIR:-/tmp}/scrivo-e2e.XXXXXX")
socket=$tmp/tmux.sock
cleanup() {
  kill "$watchdog" 2>/dev/null
  tmux -S "$socket" kill-server >/dev/null 2>&1
  # A program ended by the hangup may still be writing its emergency copy into the folder.
  rm -rf "$tmp" 2>/dev/null || { sleep 0.5; rm -rf "$tmp"; }
}
# Should this script be killed (a CTest timeout sends SIGKILL), the watchdog still takes the
# tmux server and the program in it down.
(
  trap 'kill "$nap" 2>/dev/null; exit 0' TERM
  sleep 50 &
  nap=$!
  wait "$nap"
  tmux -S "$socket" kill-server
  rm -rf "$tmp"
) >/dev/null 2>&1 &
watchdog=$!
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

t() { tmux -S "$socket" "$@"; }

fail() {
  echo "FAIL: $*"
  echo "---- pane ----"
  t capture-pane -p -t e2e 2>/dev/null
  echo "--------------"
  exit 1
}

row() { t capture-pane -p -t e2e -S $(($1 - 1)) -E $(($1 - 1)); }
pane() { t capture-pane -p -t e2e; }
pane_has() { [[ $(pane) == *"$1"* ]]; }
pane_lacks() { ! pane_has "$1"; }

wait_until() {  # seconds command...
  local tries=$(($1 * 10))
  shift
  while ((tries-- > 0)); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

wait_stable() {
  local before now tries=50
  before=$(t capture-pane -p -e -t e2e)
  while ((tries-- > 0)); do
    sleep 0.1
    now=$(t capture-pane -p -e -t e2e)
    [[ $now == "$before" ]] && return 0
    before=$now
  done
  return 1
}

row_is() {  # row column text
  local line
  line=$(row "$1")
  [[ ${line:$(($2 - 1)):${#3}} == "$3" ]]
}

expect_text() {  # row column text what
  wait_until 5 row_is "$1" "$2" "$3" || fail "$4: expected '$3' at row $1, column $2; row: '$(row "$1")'"
}

# Sends keys and waits until the screen has settled.
keys() {
  t send-keys -t e2e "$@"
  wait_stable || fail "the screen keeps changing after: $*"
}

# The three list cells of a screen row, 12 columns each from columns 14, 31 and 48.
expect_list_row() {  # row a b c what
  expect_text "$1" 14 "$2" "$5"
  expect_text "$1" 31 "$3" "$5"
  expect_text "$1" 48 "$4" "$5"
}

# --- the folder --------------------------------------------------------------------------------

work=$tmp/work
mkdir -p "$work/second" "$tmp/home"
# Enhanced mode, so that the listing shows every file.
printf '\r\n\r\n\r\n8\r\n4\r\n71\r\n20\r\n\r\n12\r\n' >"$work/define.scv"
printf 'alpha text\r\n' >"$work/ALPHA.SCV"
printf '1 zulu\r\n2 alpha\r\n3 mike\r\n' >"$work/a-very-long-document-name.scv"
printf 'beta\r\n' >"$work/beta.c"
printf 'notes\r\n' >"$work/notes.txt"

cat >"$tmp/tmux.conf" <<'CONF'
set -g status off
set -g history-limit 0
CONF
cat >"$tmp/run.sh" <<RUN
cd '$work' || exit 99
export HOME='$tmp/home' XDG_CONFIG_HOME='$tmp/home/.config' LC_ALL=C.UTF-8
export PATH='$(dirname "$binary")':"\$PATH"
$(basename "$binary")
echo \$? >'$tmp/exit.part' && mv '$tmp/exit.part' '$tmp/exit'
exec sleep 60
RUN

t -f "$tmp/tmux.conf" new-session -d -s e2e -x 80 -y 25 "sh '$tmp/run.sh'" ||
  { echo "FAIL: tmux could not start a session"; exit 1; }
wait_until 10 pane_has "NONE ASSIGNED" || fail "no start-up frame within 10 s"
wait_stable || fail "the start-up screen keeps changing"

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

keys F10
wait_until 5 pane_has "QUIT!" || fail "F10 showed no QUIT! popup"
t send-keys -t e2e y
wait_until 10 test -f "$tmp/exit" || fail "the program did not end within 10 s"
[[ $(cat "$tmp/exit") == 0 ]] || fail "the program ended with exit code $(cat "$tmp/exit")"

echo "PASS: F8 listing sorted by name and extension, delete, Get, Ctrl/P and F2 there, Alt/A sort"
