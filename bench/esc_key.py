#!/usr/bin/env python3
"""Esc closing a popup in real terminal programs: kitty, which speaks the progressive keyboard
protocol and so sends Esc as a whole sequence, xterm, and tmux in an xterm, which send the
lone Esc byte that Scrivo must wait for (ESCDELAY, 25 ms) to tell it from the start of a key's
sequence. All three run at once on an X server of their own (Xvfb), the keys pressed through
xdotool, interleaved: each round opens the F2 SAVE popup and closes it with Esc in each
terminal in turn.

In each terminal Scrivo runs under a relay of this script (--relay) on a pseudo-terminal of
its own, which passes the bytes on both ways and notes when each chunk passed: the time is
from the key's bytes reaching Scrivo's terminal to the last byte of its answer (the last
before 50 ms of quiet), so the terminal's own delays (tmux holds a lone Esc for its
escape-time before it passes it on) are not counted. Only the standard library is used, with
Xvfb, xdotool, kitty, xterm and tmux. The script measures and prints; it judges nothing.

usage: bench/esc_key.py [--scrivo build/scrivo] [--rounds 15] [--results FILE]
"""

import argparse
import os
import pty
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import termios
import time
import tty

import results_file

QUIET = 0.050          # seconds without output that end an answer
F2_TEXT = b"Enter file name to save to"
FIRST_FRAME = b"Current File:"
PROTOCOL_ON = b"\x1b[>1u"
ESC_KEYS = {"1b": "Esc", "1b5b323775": "Esc [ 27 u"}
GIVE_UP = 10.0         # seconds for any one step


# --- the relay, run inside each terminal -----------------------------------------------------

def relay(folder, argv):
    """Runs argv on a new pseudo-terminal the size of this one, passes the bytes on both ways
    and writes when each chunk passed to folder/events (I or O, the monotonic time in ns, the
    bytes in hex for input, the count for output) and the output itself to folder/output."""
    size = termios.tcgetwinsize(0)
    saved = termios.tcgetattr(0)
    pid, master = pty.fork()
    if pid == 0:
        termios.tcsetwinsize(0, size)
        os.execv(argv[0], argv)
    tty.setraw(0)
    events = open(os.path.join(folder, "events"), "w", buffering=1)
    output = open(os.path.join(folder, "output"), "wb", buffering=0)
    try:
        while True:
            ready, _, _ = select.select([0, master], [], [])
            if 0 in ready:
                data = os.read(0, 4096)
                now = time.monotonic_ns()
                os.write(master, data)
                events.write(f"I {now} {data.hex()}\n")
            if master in ready:
                try:
                    data = os.read(master, 65536)
                except OSError:
                    break
                if not data:
                    break
                now = time.monotonic_ns()
                os.write(1, data)
                output.write(data)
                events.write(f"O {now} {len(data)}\n")
    finally:
        termios.tcsetattr(0, termios.TCSADRAIN, saved)
        os.waitpid(pid, 0)


# --- the terminals ---------------------------------------------------------------------------

class Terminal:
    def __init__(self, name, folder):
        self.name = name
        self.folder = os.path.join(folder, name)
        os.makedirs(self.folder)
        self.process = None
        self.window = None
        self.tmux_socket = os.path.join(folder, "tmux.socket") if name == "tmux" else None

    def output(self):
        try:
            with open(os.path.join(self.folder, "output"), "rb") as out:
                return out.read()
        except FileNotFoundError:
            return b""

    def events(self):
        try:
            with open(os.path.join(self.folder, "events")) as lines:
                return [line.split() for line in lines if line.count(" ") == 2]
        except FileNotFoundError:
            return []

    def start(self, scrivo, env, display_env):
        relay_argv = [sys.executable, os.path.abspath(__file__), "--relay", self.folder, "--",
                      scrivo]
        command = " ".join(f"'{part}'" for part in relay_argv)
        if self.name == "kitty":
            argv = ["kitty", "--config=NONE", "-o", "remember_window_size=no",
                    "-o", "initial_window_width=80c", "-o", "initial_window_height=25c",
                    "--class", "bench-kitty", *relay_argv]
            env = dict(env, LIBGL_ALWAYS_SOFTWARE="1")
        elif self.name == "xterm":
            argv = ["xterm", "-class", "bench-xterm", "-geometry", "80x25+0+560", "-e",
                    *relay_argv]
        else:
            conf = os.path.join(os.path.dirname(self.folder), "tmux.conf")
            with open(conf, "w") as out:
                out.write("set -g prefix None\nunbind-key C-b\n")  # tmux's defaults otherwise
            argv = ["xterm", "-class", "bench-tmux", "-geometry", "80x26+620+560", "-e",
                    "tmux", "-S", self.tmux_socket, "-f", conf, "new-session", command]
        self.process = subprocess.Popen(argv, env=dict(env, **display_env),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def find_window(self, display_env):
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--class",
                                f"bench-{self.name}"], env=display_env, capture_output=True,
                               text=True, timeout=30)
        self.window = found.stdout.split()[0] if found.stdout.split() else None

    def stop(self):
        if self.tmux_socket:
            subprocess.run(["tmux", "-S", self.tmux_socket, "kill-server"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if self.process and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()


def xdotool(display_env, *arguments):
    subprocess.run(["xdotool", *arguments], env=display_env, timeout=10, check=True,
                   stdout=subprocess.DEVNULL)


def wait_until(condition, limit=GIVE_UP, step=0.005):
    end = time.monotonic() + limit
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(step)
    return False


def settled(terminal, quiet=QUIET * 2):
    """Waits until the program has written nothing for `quiet` seconds."""
    size, since = len(terminal.output()), time.monotonic()
    end = since + GIVE_UP
    while time.monotonic() < end:
        time.sleep(0.005)
        now = len(terminal.output())
        if now != size:
            size, since = now, time.monotonic()
        elif time.monotonic() - since >= quiet:
            return True
    return False


def press(terminal, display_env, key):
    xdotool(display_env, "windowfocus", "--sync", terminal.window)
    xdotool(display_env, "key", key)


def close_time(terminal, display_env):
    """F2, then Esc: (ms from Esc's bytes reaching Scrivo to the last byte of its answer, the
    answer's bytes, how Esc came), or None when a step did not come."""
    before = len(terminal.output())
    press(terminal, display_env, "F2")
    if not wait_until(lambda: F2_TEXT in terminal.output()[before:]) or not settled(terminal):
        return None
    mark = len(terminal.events())
    press(terminal, display_env, "Escape")
    if not wait_until(lambda: any(e[0] == "O" for e in terminal.events()[mark:])):
        return None
    settled(terminal)
    events = terminal.events()[mark:]
    keys = [e for e in events if e[0] == "I"]
    if not keys or keys[0][2] not in ESC_KEYS:
        return None
    start = int(keys[0][1])
    last, count = None, 0
    for kind, when, what in events:
        when = int(when)
        if kind != "O" or when < start:
            continue
        if last is not None and when - last > QUIET * 1e9:
            break
        last, count = when, count + int(what)
    return (last - start) / 1e6, count, ESC_KEYS[keys[0][2]]


def start_server(folder):
    """Xvfb on the first free display from :207; its process and the DISPLAY environment."""
    for number in range(207, 247):
        if os.path.exists(f"/tmp/.X{number}-lock") or os.path.exists(f"/tmp/.X11-unix/X{number}"):
            continue
        read, write = os.pipe()
        server = subprocess.Popen(["Xvfb", f":{number}", "-nolisten", "tcp", "-screen", "0",
                                   "1280x1024x24", "-displayfd", str(write)], pass_fds=(write,),
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        ready, _, _ = select.select([read], [], [], 15)
        answer = os.read(read, 16) if ready else b""
        os.close(read)
        if answer.strip():
            return server, {"DISPLAY": f":{number}"}
        server.kill()
        server.wait()
    sys.exit("Xvfb could not start on any display from :207 to :246")


def figures(values):
    return [f"{statistics.median(values):.2f}", f"{min(values):.2f}", f"{max(values):.2f}"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--scrivo", default=os.path.join(os.path.dirname(__file__), "..",
                                                         "build", "scrivo"))
    parser.add_argument("--rounds", type=int, default=15)
    parser.add_argument("--relay", help=argparse.SUPPRESS)
    parser.add_argument("command", nargs="*", help=argparse.SUPPRESS)
    results_file.add_results_argument(parser)
    args = parser.parse_args()
    if args.relay:
        relay(args.relay, args.command)
        return 0
    for tool in ("Xvfb", "xdotool", "kitty", "xterm", "tmux"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is not installed")
    scrivo = os.path.abspath(args.scrivo)
    folder = tempfile.mkdtemp(prefix="bench-esc-")
    home = os.path.join(folder, "home")
    os.makedirs(home)
    env = {key: value for key, value in os.environ.items() if key != "ESCDELAY"}
    env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_CACHE_HOME=os.path.join(home, ".cache"), XDG_RUNTIME_DIR=folder,
               LC_ALL="C.UTF-8")
    terminals = [Terminal(name, folder) for name in ("kitty", "xterm", "tmux")]
    server, display_env = start_server(folder)
    display_env = dict(env, **display_env)
    times = {t.name: [] for t in terminals}
    sizes = {t.name: [] for t in terminals}
    came_as = {t.name: set() for t in terminals}
    protocol = {}
    try:
        os.chdir(folder)
        for terminal in terminals:
            terminal.start(scrivo, env, display_env)
        for terminal in terminals:
            terminal.find_window(display_env)
            if not terminal.window or not wait_until(lambda: FIRST_FRAME in terminal.output()):
                sys.exit(f"{terminal.name} showed no first frame")
        for terminal in terminals:
            # An answer to the keyboard question is read as soon as it comes.
            wait_until(lambda: PROTOCOL_ON in terminal.output(), limit=2)
            protocol[terminal.name] = PROTOCOL_ON in terminal.output()
            settled(terminal)
        for round_number in range(args.rounds):
            shift = round_number % len(terminals)
            for terminal in terminals[shift:] + terminals[:shift]:
                measured = close_time(terminal, display_env)
                if measured is None:
                    print(f"  {terminal.name}: round {round_number + 1} gave no answer")
                    continue
                took, count, how = measured
                times[terminal.name].append(took)
                sizes[terminal.name].append(count)
                came_as[terminal.name].add(how)
        for terminal in terminals:
            press(terminal, display_env, "F10")
            wait_until(lambda: b"QUIT!" in terminal.output(), limit=5)
            press(terminal, display_env, "y")
    finally:
        for terminal in terminals:
            terminal.stop()
        server.terminate()
        server.wait()
        os.chdir("/")
        shutil.rmtree(folder, ignore_errors=True)
    rows = []
    print(f"Esc closing the F2 SAVE popup, from the key's bytes reaching Scrivo to the last byte "
          f"of its answer ({args.rounds} rounds, interleaved):")
    for terminal in terminals:
        values = times[terminal.name]
        keyboard = "on" if protocol[terminal.name] else "off"
        how = ", ".join(sorted(came_as[terminal.name])) or "n/a"
        if not values:
            rows.append([terminal.name, keyboard, how, "n/a", "", "", ""])
            continue
        median, least, most = figures(values)
        print(f"  {terminal.name:6} keyboard protocol {keyboard:3}  Esc as {how:11}  median "
              f"{median} ms (min {least}, max {most}), {statistics.median(sizes[terminal.name]):.0f} "
              f"bytes, {len(values)} rounds")
        rows.append([terminal.name, keyboard, how, median, least, most,
                     f"{statistics.median(sizes[terminal.name]):.0f}"])
    write_report(args, rows)
    return 0


def write_report(args, rows):
    versions = {name: version_of(argv) for name, argv in
                (("kitty", ["kitty", "--version"]), ("xterm", ["xterm", "-version"]),
                 ("tmux", ["tmux", "-V"]))}
    paragraph = (
        "`python3 bench/esc_key.py`: Scrivo in kitty, in xterm and in tmux in an xterm, all "
        f"three at once on an X server of their own (Xvfb; {', '.join(versions.values())}), "
        "each without a configuration of the user's, the keys pressed through xdotool; each of "
        f"{args.rounds} rounds opens the F2 SAVE popup and closes it with Esc in each terminal "
        "in turn. Scrivo runs under a relay on a pseudo-terminal of its own, which notes when "
        "the bytes pass: the time is from Esc's bytes reaching Scrivo to the last byte of its "
        f"answer (the last before {QUIET * 1000:.0f} ms of quiet), so that tmux's own hold on "
        "a lone Esc (its escape-time) is not counted. kitty answers Scrivo's keyboard question "
        "and gets the protocol's first level, in which Esc comes as Esc [ 27 u and needs no "
        "wait; xterm and tmux send the lone Esc byte, which Scrivo waits 25 ms (ESCDELAY) to "
        "tell from the start of a key's sequence.")
    table = results_file.markdown_table(
        ["terminal", "keyboard protocol", "Esc comes as", "median (ms)", "min (ms)", "max (ms)",
         "bytes"], rows)
    results_file.replace_report(args.results, "esc-key", "Esc closing a popup in real terminals",
                                [paragraph], table)


def version_of(argv):
    try:
        done = subprocess.run(argv, capture_output=True, text=True, timeout=10)
        return (done.stdout or done.stderr).strip().splitlines()[0]
    except (OSError, subprocess.TimeoutExpired, IndexError):
        return f"{argv[0]} (version unknown)"


if __name__ == "__main__":
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    sys.exit(main())
