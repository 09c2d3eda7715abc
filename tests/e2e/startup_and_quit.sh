#!/usr/bin/env bash
# Drives the real binary in an 80x25 tmux pane and checks what a person sees: the start-up
# frame, its colours, Reset answered "no", Quit answered "yes", and a terminal given back clean.
#
# usage: startup_and_quit.sh PATH/TO/scrivo
# Exit 0 on success, 77 when tmux is missing (CTest counts that as skipped), 1 on failure.

set -uo pipefail
export LC_ALL=C.UTF-8  # character columns, not bytes, in ${var:offset:length}

binary=${1:?usage: startup_and_quit.sh PATH/TO/scrivo}
binary=$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")
[[ -x $binary ]] || { echo "FAIL: no executable at $binary"; exit 1; }
command -v tmux >/dev/null || { echo "SKIP: tmux is not installed"; exit 77; }
unset TMUX

tmp=$(mktemp -d "${TMPDIR:-/tmp}/scrivo-e2e.XXXXXX")
socket=$tmp/tmux.sock
cleanup() {
  kill "$watchdog" 2>/dev/null
  tmux -S "$socket" kill-server >/dev/null 2>&1
  rm -rf "$tmp"
}
# Should this script itself be killed (a CTest timeout sends SIGKILL, which no trap sees), the
# watchdog still takes the tmux server and the program in it down.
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
  [[ -f $tmp/exit ]] && echo "(the program had ended, exit code $(cat "$tmp/exit"))"
  echo "---- pane ----"
  t capture-pane -p -t e2e 2>/dev/null
  echo "--------------"
  exit 1
}

# Row r (1-based) of the pane as text, or with its escape sequences when $2 is -e.
row() { t capture-pane -p "${@:2}" -t e2e -S $(($1 - 1)) -E $(($1 - 1)); }
pane() { t capture-pane -p -t e2e; }
pane_flag() { t display-message -p -t e2e "#{$1}"; }
pane_has() { [[ $(pane) == *"$1"* ]]; }
pane_lacks() { ! pane_has "$1"; }
frame_shown() { [[ $(row 20) == *"NONE ASSIGNED"* && $(row 19) == *"10 End"* ]]; }

# Polls (every 0.1 s, at most $1 s) until the command in the other arguments succeeds.
wait_until() {
  local tries=$(($1 * 10))
  shift
  while ((tries-- > 0)); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

# A screen that changes no more between two looks, so a half-written frame is not judged.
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

# --- colours from the escape sequences of a row ------------------------------------------

# Names a colour given as an SGR colour number (0-255) or as "r;g;b".
colour_name() {
  local names=(black red green yellow blue magenta cyan white) n=$1 r g b
  if [[ $n == *";"* ]]; then
    IFS=';' read -r r g b <<<"$n"
  elif ((n < 16)); then
    echo "${names[n % 8]}"
    return
  elif ((n >= 232)); then
    ((n < 244)) && echo black || echo white
    return
  else
    # the 6x6x6 cube: levels 0, 95, 135, ...; from 135 up a component counts as lit
    n=$((n - 16))
    r=$((n / 36 >= 2 ? 255 : 0)) g=$((n / 6 % 6 >= 2 ? 255 : 0)) b=$((n % 6 >= 2 ? 255 : 0))
  fi
  echo "${names[(r > 127) + 2 * (g > 127) + 4 * (b > 127)]}"
}

# Applies the parameters of one SGR sequence to sgr_fg / sgr_bg / sgr_reverse.
apply_sgr() {
  local -a p
  IFS=';' read -r -a p <<<"${1//:/;}"
  ((${#p[@]} == 0)) && p=(0)
  local i=0 code
  while ((i < ${#p[@]})); do
    code=${p[i]:-0}
    code=$((10#$code))
    case $code in
      0) sgr_fg=default sgr_bg=default sgr_reverse=0 ;;
      7) sgr_reverse=1 ;;
      27) sgr_reverse=0 ;;
      3[0-7]) sgr_fg=$(colour_name $((code - 30))) ;;
      9[0-7]) sgr_fg=$(colour_name $((code - 90))) ;;
      39) sgr_fg=default ;;
      4[0-7]) sgr_bg=$(colour_name $((code - 40))) ;;
      10[0-7]) sgr_bg=$(colour_name $((code - 100))) ;;
      49) sgr_bg=default ;;
      38 | 48)
        local value
        if [[ ${p[i + 1]:-} == 5 ]]; then
          value=$(colour_name "${p[i + 2]:-0}")
          i=$((i + 2))
        elif [[ ${p[i + 1]:-} == 2 ]]; then
          value=$(colour_name "${p[i + 2]:-0};${p[i + 3]:-0};${p[i + 4]:-0}")
          i=$((i + 4))
        else
          value=default
        fi
        if ((code == 38)); then sgr_fg=$value; else sgr_bg=$value; fi
        ;;
    esac
    i=$((i + 1))
  done
}

# Prints "foreground background" of column $2 (1-based) of row $1 as colour names.
cell_colours() {
  local line column=0 i=0 ch seq
  line=$(row "$1" -e)
  sgr_fg=default sgr_bg=default sgr_reverse=0
  while ((i < ${#line})); do
    ch=${line:i:1}
    if [[ $ch == $'\e' ]]; then
      if [[ ${line:i+1:1} == "[" ]]; then
        seq=""
        i=$((i + 2))
        while ((i < ${#line})) && [[ ${line:i:1} != [@-~] ]]; do
          seq+=${line:i:1}
          i=$((i + 1))
        done
        [[ ${line:i:1} == m ]] && apply_sgr "$seq"
      fi
      i=$((i + 1))
      continue
    fi
    column=$((column + 1))
    if ((column == $2)); then
      if ((sgr_reverse)); then echo "$sgr_bg $sgr_fg"; else echo "$sgr_fg $sgr_bg"; fi
      return
    fi
    i=$((i + 1))
  done
  echo "default default"  # past the last character tmux wrote: untouched cells
}

expect_colours() {  # row column foreground background what
  local got
  got=$(cell_colours "$1" "$2")
  [[ $got == "$3 $4" ]] ||
    fail "$5 (row $1, column $2): expected $3 on $4, found ${got/ / on }; row: $(row "$1" -e | cat -v)"
}

expect_text() {  # row column text what
  local line
  line=$(row "$1")
  [[ ${line:$(($2 - 1)):${#3}} == "$3" ]] ||
    fail "$4: expected '$3' at row $1, column $2; row: '$line'"
}

expect_contains() {  # row text what
  local line
  line=$(row "$1")
  [[ $line == *"$2"* ]] || fail "$3: expected '$2' on row $1; row: '$line'"
}

# --- start ----------------------------------------------------------------------------------

work=$tmp/work
mkdir -p "$work" "$tmp/home"
cat >"$tmp/tmux.conf" <<'EOF'
set -g status off
set -g history-limit 0
EOF
# The pane runs this: a fresh folder, no user settings, the build folder on PATH, and the exit
# code and terminal modes written down once the program has ended; then the pane stays open
# and quiet, so that what the program left on the terminal can be looked at.
cat >"$tmp/run.sh" <<EOF
cd '$work' || exit 99
export HOME='$tmp/home' XDG_CONFIG_HOME='$tmp/home/.config' LC_ALL=C.UTF-8
export PATH='$(dirname "$binary")':"\$PATH"
modes=\$(stty -g)
$(basename "$binary")
code=\$?
[ "\$(stty -g)" = "\$modes" ] && echo same >'$tmp/modes' || echo changed >'$tmp/modes'
echo \$code >'$tmp/exit.part' && mv '$tmp/exit.part' '$tmp/exit'
exec sleep 60
EOF

t -f "$tmp/tmux.conf" new-session -d -s e2e -x 80 -y 25 "sh '$tmp/run.sh'" ||
  { echo "FAIL: tmux could not start a session"; exit 1; }

size=$(pane_flag pane_width)x$(pane_flag pane_height)
[[ $size == 80x25 ]] || fail "the pane is $size, not 80x25"

wait_until 10 frame_shown ||
  fail "no start-up frame within 10 s"
wait_stable || fail "the start-up screen keeps changing"
[[ ! -f $tmp/exit ]] || fail "the program ended on its own"

# --- the start-up screen --------------------------------------------------------------------

expect_text 4 8 "╔" "top left corner"
expect_text 4 71 "╗" "top right corner"
expect_text 20 8 "╚" "bottom left corner"
expect_text 20 71 "╝" "bottom right corner"
expect_contains 4 "Scrivo" "banner title"
expect_contains 4 "6.70" "banner version"
expect_contains 5 "row:" "status bar"
expect_contains 5 "col:" "status bar"
expect_text 19 9 "F1 Hlp│2 Sav│3 Get│4 Mar│5 Prt│6 Dln│7 Ref│8 Dir│9 Rst│10 End" "legend"
expect_text 20 10 " Current File: NONE ASSIGNED " "Current File line"

expect_colours 4 8 white red "top border"
expect_colours 4 40 white red "top border"
expect_colours 20 40 white red "bottom border"
expect_colours 6 9 black green "text window"
expect_colours 18 70 black green "text window"
expect_colours 5 60 black white "status bar"

# --- F9, answered "n": the popup comes and goes, the program keeps running -----------------

t send-keys -t e2e F9
wait_until 5 pane_has RESET || fail "F9 showed no RESET popup"
t send-keys -t e2e n
wait_until 5 pane_lacks RESET || fail "the RESET popup stayed after 'n'"
wait_stable || fail "the screen keeps changing after Reset"
[[ ! -f $tmp/exit ]] || fail "the program ended after Reset answered 'n'"
expect_text 20 10 " Current File: NONE ASSIGNED " "Current File line after Reset"
expect_colours 10 40 black green "text window after Reset"

# --- F10, answered "y": the program ends with code 0 and gives the terminal back -----------

t send-keys -t e2e F10
wait_until 5 pane_has "QUIT!" || fail "F10 showed no QUIT! popup"
t send-keys -t e2e y
wait_until 10 test -f "$tmp/exit" || fail "the program did not end within 10 s of 'y'"
code=$(cat "$tmp/exit")
[[ $code == 0 ]] || fail "the program ended with exit code $code"
[[ $(cat "$tmp/modes") == same ]] || fail "the terminal modes were not restored (stty differs)"
[[ $(pane_flag alternate_on) == 0 ]] || fail "the terminal was left on the alternate screen"
[[ $(pane_flag cursor_flag) == 1 ]] || fail "the cursor was left hidden"
# No frame left behind and nothing printed on the way out.
leftover=$(pane | grep -v '^ *$')
[[ -z $leftover ]] || fail "the screen after the end is not clean: '$leftover'"

echo "PASS: start-up frame, Reset 'n', Quit 'y', exit code 0, terminal restored"
