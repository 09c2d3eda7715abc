#!/usr/bin/env bash
# The editor under an interactive shell's job control: stopped from outside with kill -TSTP
# it gives the shell its terminal back (the shell's screen and modes), and `fg` brings the
# editor back whole, its text as it was, keys taken again and pastes marked again.
#
# usage: job_control.sh PATH/TO/scrivo
# Exit 0 on success, 77 when tmux or bash is missing, 1 on failure.

binary=${1:?usage: job_control.sh PATH/TO/scrivo}
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_setup
command -v bash >/dev/null || { echo "SKIP: bash is not installed"; exit 77; }

cat >"$tmp/bashrc" <<RC
PS1='shell> '
cd '$work'
export HOME='$home' XDG_CONFIG_HOME='$home/.config' XDG_CACHE_HOME='$home/.cache' LC_ALL=C.UTF-8
export PATH='$(dirname "$binary")':"\$PATH"
RC
t -f "$tmp/tmux.conf" new-session -d -s e2e -x 80 -y 25 "bash --noprofile --rcfile '$tmp/bashrc' -i" ||
  { echo "FAIL: tmux could not start a session"; exit 1; }
wait_until 10 pane_has "shell>" || fail "no shell prompt"
t send-keys -t e2e "stty -g > '$tmp/modes.before'; $(basename "$binary") & echo \$! > '$tmp/pid'; fg" Enter
wait_until 10 legend_shown || fail "no start-up frame within 10 s"
type_text "Dear Ann,"
wait_until 5 pane_has "Dear Ann," || fail "the text typed did not show"

kill -TSTP "$(cat "$tmp/pid")"
wait_until 5 pane_has "Stopped" || fail "the shell did not see the editor stop"
wait_until 5 pane_lacks "Current File:" || fail "the editor's screen stayed after the stop"
[[ $(pane_flag alternate_on) == 0 ]] || fail "the shell got the terminal in full-screen mode"
t send-keys -t e2e "stty -g > '$tmp/modes.stopped'" Enter
wait_until 5 test -s "$tmp/modes.stopped" || fail "the shell took no command while the editor was stopped"
[[ $(cat "$tmp/modes.stopped") == "$(cat "$tmp/modes.before")" ]] ||
  fail "the terminal modes the shell got back differ from its own"

t send-keys -t e2e "clear; fg" Enter
wait_until 10 legend_shown || fail "fg did not bring the editor's screen back"
wait_until 5 pane_has "Dear Ann," || fail "the text was not redrawn after fg"
type_text " hello"
wait_until 5 pane_has "Dear Ann, hello" || fail "keys were not taken after fg"
# The shell turned the paste marks off before it ran fg: the editor asks for them again. Unmarked,
# the Ctrl/G in the paste would open the directory popup.
printf ' pasted\x07!' >"$tmp/paste.txt"
t load-buffer -b scrivo "$tmp/paste.txt" && t paste-buffer -p -d -b scrivo -t e2e
wait_until 5 pane_has "Dear Ann, hello pasted!" || fail "a paste after fg was not typed as text"

keys_until "QUIT!" F10
t send-keys -t e2e y
wait_until 10 pane_has "shell>" || fail "the editor did not end"
t send-keys -t e2e "stty -g > '$tmp/modes.after'" Enter
wait_until 5 test -s "$tmp/modes.after" || fail "the shell took no command after the editor ended"
[[ $(cat "$tmp/modes.after") == "$(cat "$tmp/modes.before")" ]] || fail "the terminal modes were not restored"
echo "PASS: job_control"
