# Shared helpers of the end-to-end scripts: the real binary in a tmux pane of its own, with a
# watchdog, polling instead of fixed sleeps, and a failure that prints the screen it saw.
#
# A script sets `binary` (the scrivo to run) and calls e2e_setup; then e2e_start starts the
# program in the pane, and the helpers below look at it and type into it.
# Exit codes: 0 success, 77 skipped (tmux missing), 1 failure.

set -uo pipefail
export LC_ALL=C.UTF-8  # character columns, not bytes, in ${var:offset:length}

# Checks the binary and tmux, makes the temporary folder ($tmp, with $work and $home) and the
# watchdog that takes the tmux server down should the script itself be killed (a CTest
# timeout sends SIGKILL, which no trap sees).
e2e_setup() {
  binary=$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")
  [[ -x $binary ]] || { echo "FAIL: no executable at $binary"; exit 1; }
  command -v tmux >/dev/null || { echo "SKIP: tmux is not installed"; exit 77; }
  unset TMUX
  tmp=$(mktemp -d "${TMPDIR:-/tmp}/scrivo-e2e.XXXXXX")
  socket=$tmp/tmux.sock
  work=$tmp/work
  home=$tmp/home
  mkdir -p "$work" "$home"
  (
    trap 'kill "$nap" 2>/dev/null; exit 0' TERM
    sleep "${E2E_WATCHDOG:-50}" &
    nap=$!
    wait "$nap"
    tmux -S "$socket" kill-server
    rm -rf "$tmp"
  ) >/dev/null 2>&1 &
  watchdog=$!
  trap e2e_cleanup EXIT
  trap 'exit 1' INT TERM HUP
  printf 'set -g status off\nset -g history-limit 0\n' >"$tmp/tmux.conf"
}

e2e_cleanup() {
  kill "$watchdog" 2>/dev/null
  tmux -S "$socket" kill-server >/dev/null 2>&1
  # A program ended by the hangup may still be writing its emergency copy into the folder.
  rm -rf "$tmp" 2>/dev/null || { sleep 0.5; rm -rf "$tmp"; }
}

t() { tmux -S "$socket" "$@"; }

# Starts the program in a pane of `columns` x `rows` with the given arguments, each one
# word of the program's command line, and waits for its first frame. The pane runs it in
# $work with no user settings and the build folder on PATH, notes its exit code and terminal
# modes when it ends, and then stays open and quiet.
e2e_start() {  # columns rows [argument...]
  local columns=$1 rows=$2 arguments="" word
  shift 2
  for word in "$@"; do arguments+=" '${word//\'/\'\\\'\'}'"; done
  t kill-server >/dev/null 2>&1  # a script may run the program more than once
  rm -f "$tmp/exit" "$tmp/modes"
  cat >"$tmp/run.sh" <<RUN
cd '$work' || exit 99
export HOME='$home' XDG_CONFIG_HOME='$home/.config' XDG_CACHE_HOME='$home/.cache' LC_ALL=C.UTF-8 ${E2E_ENV:-}
export PATH='$(dirname "$binary")':"\$PATH"
modes=\$(stty -g)
$(basename "$binary")$arguments
code=\$?
[ "\$(stty -g)" = "\$modes" ] && echo same >'$tmp/modes' || echo changed >'$tmp/modes'
echo \$code >'$tmp/exit.part' && mv '$tmp/exit.part' '$tmp/exit'
exec sleep 60
RUN
  t -f "$tmp/tmux.conf" new-session -d -s e2e -x "$columns" -y "$rows" "sh '$tmp/run.sh'" ||
    { echo "FAIL: tmux could not start a session"; exit 1; }
  local size
  size=$(pane_flag pane_width)x$(pane_flag pane_height)
  [[ $size == "${columns}x$rows" ]] || fail "the pane is $size, not ${columns}x$rows"
  wait_until 10 legend_shown || fail "no start-up frame within 10 s"
  wait_stable || fail "the start-up screen keeps changing"
  [[ ! -f $tmp/exit ]] || fail "the program ended on its own"
}

fail() {
  echo "FAIL: $*"
  [[ -f $tmp/exit ]] && echo "(the program had ended, exit code $(cat "$tmp/exit"))"
  echo "---- pane ----"
  t capture-pane -p -t e2e 2>/dev/null
  echo "--------------"
  exit 1
}

# --- looking at the pane ------------------------------------------------------------------

# Row r (1-based) of the pane as text, or with its escape sequences when $2 is -e.
row() { t capture-pane -p "${@:2}" -t e2e -S $(($1 - 1)) -E $(($1 - 1)); }
pane() { t capture-pane -p -t e2e; }
pane_flag() { t display-message -p -t e2e "#{$1}"; }
pane_has() { [[ $(pane) == *"$1"* ]]; }
pane_lacks() { ! pane_has "$1"; }
legend_shown() { pane_has "10 End" && pane_has "Current File:"; }
row_is() {  # row column text
  local line
  line=$(row "$1")
  [[ ${line:$(($2 - 1)):${#3}} == "$3" ]]
}
row_has() { [[ $(row "$1") == *"$2"* ]]; }

# Polls (every 0.05 s, at most $1 s) until the command in the other arguments succeeds.
wait_until() {
  local tries=$(($1 * 20))
  shift
  while ((tries-- > 0)); do
    if "$@"; then return 0; fi
    sleep 0.05
  done
  return 1
}

# A screen that changes no more between two looks, so a half-written frame is not judged.
wait_stable() {
  local before now tries=100
  before=$(t capture-pane -p -e -t e2e)
  while ((tries-- > 0)); do
    sleep 0.05
    now=$(t capture-pane -p -e -t e2e)
    [[ $now == "$before" ]] && return 0
    before=$now
  done
  return 1
}

# --- typing -------------------------------------------------------------------------------

# Sends tmux key names and waits until the screen has settled.
keys() {
  t send-keys -t e2e "$@"
  wait_stable || fail "the screen keeps changing after: $*"
}
# Types text literally and waits until the screen has settled.
type_text() {
  t send-keys -t e2e -l "$1"
  wait_stable || fail "the screen keeps changing after typing '$1'"
}
# Sends keys and waits for a text to show.
keys_until() {  # text key...
  local text=$1
  shift
  t send-keys -t e2e "$@"
  wait_until 5 pane_has "$text" || fail "'$text' did not show after: $*"
  wait_stable || fail "the screen keeps changing after: $*"
}
# Sends keys and waits for a text to go.
keys_until_gone() {  # text key...
  local text=$1
  shift
  t send-keys -t e2e "$@"
  wait_until 5 pane_lacks "$text" || fail "'$text' stayed after: $*"
  wait_stable || fail "the screen keeps changing after: $*"
}

# F10 answered "y": the program ends with code 0 and the terminal modes as they were.
quit_program() {
  keys_until "QUIT!" F10
  t send-keys -t e2e y
  wait_until 10 test -f "$tmp/exit" || fail "the program did not end within 10 s of 'y'"
  [[ $(cat "$tmp/exit") == 0 ]] || fail "the program ended with exit code $(cat "$tmp/exit")"
  [[ $(cat "$tmp/modes") == same ]] || fail "the terminal modes were not restored (stty differs)"
}

# --- expectations -------------------------------------------------------------------------

expect_text() {  # row column text what
  wait_until 3 row_is "$1" "$2" "$3" ||
    fail "$4: expected '$3' at row $1, column $2; row: '$(row "$1")'"
}

# The date as the program types it (month and day without leading zeros, two-digit year), in
# the time zone the program runs in, which it inherits from this script through tmux.
short_date() { date +%-m/%-d/%y; }

# Waits (at most 3 s) until row r shows one of the texts at column c, and prints that one:
# a date is looked for as read before and after the key, as a run may cross midnight.
shown_of() {  # row column text...
  local tries=60 text
  while ((tries-- > 0)); do
    for text in "${@:3}"; do
      row_is "$1" "$2" "$text" && { printf '%s\n' "$text"; return 0; }
    done
    sleep 0.05
  done
  return 1
}

expect_contains() {  # row text what
  wait_until 3 row_has "$1" "$2" || fail "$3: expected '$2' on row $1; row: '$(row "$1")'"
}

expect_pane_lacks() {  # text what
  pane_lacks "$1" || fail "$2: '$1' is on the screen"
}

# The bytes of a file as hex pairs on one line, for comparing with an expected string.
hex_of() { od -An -v -tx1 "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }
expect_file_bytes() {  # file "hex pairs" what
  [[ -f $1 ]] || fail "$3: there is no $1"
  local got
  got=$(hex_of "$1")
  [[ $got == "$2" ]] || fail "$3: $1 holds
  $got
expected
  $2"
}
# A file's bytes contain the hex pairs.
expect_file_has_bytes() {  # file "hex pairs" what
  [[ -f $1 ]] || fail "$3: there is no $1"
  local got
  got=$(hex_of "$1")
  [[ " $got " == *" $2 "* ]] || fail "$3: $1 lacks the bytes $2; it holds
  $got"
}
hex_of_text() { printf '%s' "$1" | od -An -v -tx1 | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }
# The hex pairs of document lines as a file holds them, each ended by CR LF.
hex_of_lines() { printf '%s\r\n' "$@" | od -An -v -tx1 | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }

# --- colours from the escape sequences of a row -------------------------------------------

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
