# Shared helpers of the scripts that run the program in a real terminal program on an X
# server of their own (Xvfb), under script(1), whose log of what the program wrote says when
# each step has been answered.
#
# A script sources lib.sh and this file, defines its own fail() (on x11_fail), and calls
# x11_setup PREFIX FIRST_DISPLAY TOOL...; then start_server, and its own terminal.
# Each process the script starts leaves its number in $tmp/NAME.pid (NAME one of
# x11_processes), so that the end of the script, or the watchdog, ends it.

x11_processes=(script selection terminal server)

# Checks the binary and the tools, makes $tmp (with $work, $home and the log $log), and the
# watchdog that ends everything should the script itself be killed (a CTest timeout's
# SIGKILL, which no trap sees). The displays tried are FIRST_DISPLAY to 39 above it, or
# E2E_DISPLAY_FIRST to E2E_DISPLAY_LAST when set.
x11_setup() {  # prefix first-display tool...
  local prefix=$1
  display_first=${E2E_DISPLAY_FIRST:-$2}
  display_last=${E2E_DISPLAY_LAST:-$((display_first + 39))}
  shift 2
  [[ $display_first =~ ^[0-9]+$ && $display_last =~ ^[0-9]+$ ]] ||
    { echo "FAIL: E2E_DISPLAY_FIRST and E2E_DISPLAY_LAST must be display numbers"; exit 1; }
  binary=$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")
  [[ -x $binary ]] || { echo "FAIL: no executable at $binary"; exit 1; }
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null ||
      { echo "FAIL: $tool is not installed (make test installs it)"; exit 1; }
  done
  tmp=$(mktemp -d "${TMPDIR:-/tmp}/$prefix.XXXXXX")
  work=$tmp/work
  home=$tmp/home
  log=$tmp/screen.log
  mkdir -p "$work" "$home"
  server="" window=""
  (
    trap 'kill "$nap" 2>/dev/null; exit 0' TERM
    sleep "${E2E_WATCHDOG:-100}" &
    nap=$!
    wait "$nap"
    x11_end_processes -KILL
    rm -rf "$tmp"
  ) >/dev/null 2>&1 &
  watchdog=$!
  trap x11_cleanup EXIT
  trap 'exit 1' INT TERM HUP
}

x11_end_processes() {  # [signal]
  local name
  for name in "${x11_processes[@]}"; do
    [[ -f $tmp/$name.pid ]] && kill "${1:--TERM}" "$(cat "$tmp/$name.pid")" 2>/dev/null
  done
}

x11_cleanup() {
  x11_end_processes
  kill "$watchdog" 2>/dev/null
  rm -rf "$tmp" 2>/dev/null || { sleep 0.5; rm -rf "$tmp"; }
}

# Every call to the X server has a time limit: a server that has gone must not hold the test.
x() { timeout 10 "$@"; }

# Its own display: the first free one of the range where Xvfb comes up; -displayfd says when
# it takes connections.
start_server() {
  local n
  for ((n = display_first; n <= display_last; n++)); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    : >"$tmp/ready"
    Xvfb ":$n" -nolisten tcp -screen 0 1280x1024x24 -displayfd 3 3>"$tmp/ready" \
      >"$tmp/xvfb.log" 2>&1 &
    server=$!
    echo "$server" >"$tmp/server.pid"
    if server_ready; then
      export DISPLAY=:$n
      return 0
    fi
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    server=""
    rm -f "$tmp/server.pid"
  done
  echo "SKIP: Xvfb could not start on any display from :$display_first to :$display_last"
  [[ -s $tmp/xvfb.log ]] && tail -n 5 "$tmp/xvfb.log"
  exit 77
}
# True once the server takes connections; false when it ends first (another took the
# display) or is not up within 15 s.
server_ready() {
  local tries=300
  while ((tries-- > 0)); do
    [[ -s $tmp/ready ]] && return 0
    kill -0 "$server" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

# What the program has written since `mark` (a byte offset of the log) holds the text.
mark=0
log_has() {
  local written
  written=$(tail -c +$((mark + 1)) "$log" 2>/dev/null)
  [[ $written == *"$1"* ]]
}
set_mark() { mark=$(stat -c %s "$log"); }

# Key presses (xdotool's names), then waits for the text to come from the program.
press_until() {  # text what key...
  local text=$1 what=$2
  shift 2
  set_mark
  x xdotool key --delay 40 "$@" || fail "xdotool could not press $*"
  wait_until 10 log_has "$text" || fail "$what: '$text' did not show after the keys $*"
}

# The report of a failed step, with what the program wrote last; ends the script.
x11_fail() {  # context message
  echo "FAIL ($1): $2"
  [[ -f $tmp/exit ]] && echo "(the program had ended, exit code $(cat "$tmp/exit"))"
  [[ -s $log ]] && { echo "---- the last bytes written ----"; tail -c 800 "$log" |
    LC_ALL=C tr -c '[:print:]\n' '.'; echo; echo "--------------------------------"; }
  exit 1
}

# The start of $tmp/run.sh, which the terminal runs: PROGRAM (by default the program under
# script) in the work folder, after the SETUP lines. Its number goes to script.pid, so that
# the end of the test can end it: it outlives a terminal that is killed. Started in the
# background, which without job control stays in the foreground process group, with the
# terminal as its input. Its exit code goes to $tmp/exit. The caller appends what follows.
x11_run_script() {  # [setup] [program]
  local setup=${1:-} program=${2:-"script -qfec '$binary' '$log'"}
  cat >"$tmp/run.sh" <<RUN
cd '$work' || exit 99
export HOME='$home' XDG_CONFIG_HOME='$home/.config' XDG_CACHE_HOME='$home/.cache' SHELL=/bin/sh
$setup
exec 3<&0
$program <&3 3<&- &
echo \$! >'$tmp/script.pid'
wait \$!
echo \$? >'$tmp/exit.part' && mv '$tmp/exit.part' '$tmp/exit'
RUN
}

# Starts kitty, or xterm with ARGS, on $tmp/run.sh: 80 columns by ROWS, in a UTF-8 locale (in
# which a stock xterm sends Alt with a letter as another letter), its number in terminal.pid.
x11_start_terminal() {  # kitty|xterm rows [xterm-arg...]
  local name=$1 rows=$2
  shift 2
  local -a environment=(env HOME="$home" LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$tmp")
  if [[ $name == kitty ]]; then
    "${environment[@]}" LIBGL_ALWAYS_SOFTWARE=1 kitty --config=NONE -o remember_window_size=no \
      -o initial_window_width=80c -o initial_window_height="${rows}c" sh "$tmp/run.sh" \
      >"$tmp/terminal.log" 2>&1 &
  else
    "${environment[@]}" xterm "$@" -geometry "80x$rows" -e sh "$tmp/run.sh" \
      >"$tmp/terminal.log" 2>&1 &
  fi
  echo $! >"$tmp/terminal.pid"
}
