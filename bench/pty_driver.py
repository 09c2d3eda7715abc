#!/usr/bin/env python3
"""Runs Scrivo and nano on an 80x25 pseudo-terminal and prints what a user feels: start-up time
to the first complete frame, bytes and time per keystroke, and peak memory.

Only the standard library is used. The script measures and prints; it judges nothing.
"""

import argparse
import fcntl
import os
import pty
import select
import shutil
import signal
import statistics
import struct
import sys
import tempfile
import termios
import time
import tty

ROWS, COLUMNS = 25, 80

# Keys as the terminal (xterm) sends them.
KEYS = {
    "ins": b"\x1b[2~",
    "f10": b"\x1b[21~",
    "ctrl-x": b"\x18",
}

# Bounds, so that a program that hangs ends the run instead of the benchmark.
START_LIMIT = 10.0   # seconds to the first complete frame
KEY_LIMIT = 1.0      # seconds to the first byte answering a key
EXIT_LIMIT = 5.0     # seconds for the program to end after its quit keys


class Program:
    """A child process on a fresh pseudo-terminal of 80x25."""

    def __init__(self, argv, env, cwd, raw=False):
        self.argv = argv
        self.started = time.perf_counter()
        pid, fd = pty.fork()
        if pid == 0:
            try:
                fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
                if raw:
                    tty.setraw(0)
                os.chdir(cwd)
                os.execvpe(argv[0], argv, env)
            except BaseException as error:  # noqa: BLE001  (the child must never return)
                os.write(2, f"cannot start {argv[0]}: {error}\n".encode())
            os._exit(127)
        self.pid, self.fd = pid, fd
        self.status = None
        self.rusage = None

    def read_chunk(self, timeout):
        """Bytes that arrive within `timeout` seconds ("" when none, None once the pty closed)."""
        ready, _, _ = select.select([self.fd], [], [], max(timeout, 0))
        if not ready:
            return b""
        try:
            data = os.read(self.fd, 65536)
        except OSError:  # EIO: the child side is closed
            return None
        return data if data else None

    def read_burst(self, first_timeout, quiet, until=None, limit=None):
        """Reads the answer to one action: waits up to `first_timeout` seconds for its first
        byte, goes on until `until(output)` holds (when given) and then until no byte comes for
        `quiet` seconds; `limit` bounds the whole. Returns (output, time of its last byte)."""
        output = bytearray()
        last = None
        deadline = time.perf_counter() + (limit if limit is not None else first_timeout + 10)
        while (now := time.perf_counter()) < deadline:
            settled = until is None or until(output)
            if not output:
                timeout = first_timeout
            elif settled:
                timeout = quiet
            else:
                timeout = deadline - now
            data = self.read_chunk(min(timeout, deadline - now))
            if not data:  # silence, or the pty closed
                if data is None or not output or settled:
                    break
                continue
            last = time.perf_counter()
            output += data
        return bytes(output), last

    def drain(self):
        while True:
            data = self.read_chunk(0)
            if not data:
                return

    def send(self, data):
        os.write(self.fd, data)

    def finish(self, limit):
        """Waits up to `limit` seconds for the child to end (killing it after that) and keeps
        its exit status and resource usage. Returns True when it ended by itself."""
        deadline = time.perf_counter() + limit
        ended = False
        while time.perf_counter() < deadline:
            pid, status, usage = os.wait4(self.pid, os.WNOHANG)
            if pid == self.pid:
                self.status, self.rusage, ended = status, usage, True
                break
            if self.read_chunk(0.02) is None:
                time.sleep(0.005)
        if not ended:
            self.kill()
        try:
            os.close(self.fd)
        except OSError:
            pass
        return ended

    def kill(self):
        if self.status is not None:
            return
        try:  # the child leads its own session (pty.fork), so its helpers go with it
            os.killpg(self.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        _, self.status, self.rusage = os.wait4(self.pid, 0)

    def peak_memory(self):
        """Peak resident memory in MB of the program itself. The kernel's ru_maxrss of a child
        also counts the image of the process that forked it (here, this Python), which would
        swamp a small editor; VmHWM counts only the program after its exec."""
        try:
            with open(f"/proc/{self.pid}/status") as status:
                for line in status:
                    if line.startswith("VmHWM:"):
                        return int(line.split()[1]) / 1024
        except OSError:
            pass
        return None

    def exit_code(self):
        if self.status is None:
            return None
        if os.WIFEXITED(self.status):
            return os.WEXITSTATUS(self.status)
        return -os.WTERMSIG(self.status)


def measure_keys(program, key, count, quiet):
    """Per key: the bytes the program sent back and the time from the write to its last byte."""
    times, sizes = [], []
    for _ in range(count):
        program.drain()
        sent = time.perf_counter()
        program.send(key)
        output, last = program.read_burst(KEY_LIMIT, quiet)
        sizes.append(len(output))
        if last is not None:
            times.append(last - sent)
    return times, sizes


def run_editor(name, argv, markers, key, end_keys, args, env):
    """One run of an editor: start-up, the keys, the end. Returns a dict of figures."""
    folder = tempfile.mkdtemp(prefix=f"bench-{name}-")
    try:
        program = Program(argv, env, folder)
        try:
            first, last = program.read_burst(
                START_LIMIT, args.frame_quiet,
                until=lambda out: all(m in out for m in markers), limit=START_LIMIT)
            complete = all(m in first for m in markers)
            startup = (last - program.started) if (complete and last) else None
            times, sizes, memory, ended = [], [], None, False
            if complete:  # a program that never drew its frame is not worth 200 keys
                times, sizes = measure_keys(program, key, args.keys, args.quiet)
                memory = program.peak_memory()
                for end_key in end_keys:
                    program.send(end_key)
                    program.read_burst(KEY_LIMIT, args.frame_quiet)
                ended = program.finish(EXIT_LIMIT)
        finally:
            program.kill()
        return {
            "startup": startup,
            "frame_bytes": len(first) if complete else None,
            "key_time": statistics.median(times) if times else None,
            "key_bytes": sum(sizes) / len(sizes) if sizes else None,
            "answered": len(times),
            "memory": memory,
            "maxrss": program.rusage.ru_maxrss / 1024 if program.rusage else None,
            "exit": program.exit_code() if ended else "killed",
        }
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def run_echo(args, env):
    """The pseudo-terminal's own round trip: `cat` on a raw pty echoing one byte."""
    folder = tempfile.mkdtemp(prefix="bench-cat-")
    try:
        program = Program(["cat"], env, folder, raw=True)
        try:
            times, _ = measure_keys(program, b"a", args.keys, args.quiet)
        finally:
            program.kill()
        return statistics.median(times) if times else None
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def median_of(runs, field):
    values = [r[field] for r in runs if r[field] is not None]
    return statistics.median(values) if values else None


def parse_key(text):
    if text.lower() in KEYS:
        return KEYS[text.lower()]
    return text.encode("utf-8").decode("unicode_escape").encode("latin-1")


def describe_key(key):
    named = {v: k for k, v in KEYS.items()}
    return named.get(key, repr(key.decode("latin-1")))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--scrivo", required=True, help="path of the scrivo binary")
    parser.add_argument("--nano", default=shutil.which("nano"), help="path of nano")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--keys", type=int, default=200)
    parser.add_argument("--scrivo-key", default="a",
                        help='key sent to scrivo: text with escapes ("a", "\\x1b[B"), or "ins"')
    parser.add_argument("--nano-key", default="a")
    parser.add_argument("--quiet-ms", type=float, default=8.0,
                        help="silence that ends the answer to a key")
    parser.add_argument("--frame-quiet-ms", type=float, default=50.0,
                        help="silence that ends the first frame")
    args = parser.parse_args()
    args.quiet = args.quiet_ms / 1000
    args.frame_quiet = args.frame_quiet_ms / 1000

    scrivo = os.path.abspath(args.scrivo)
    home = tempfile.mkdtemp(prefix="bench-home-")
    env = {
        "TERM": "xterm-256color",
        "HOME": home,
        "XDG_CONFIG_HOME": os.path.join(home, ".config"),
        "PATH": os.path.dirname(scrivo) + os.pathsep + os.environ.get("PATH", "/usr/bin:/bin"),
        "LANG": "C.UTF-8",
        "LC_ALL": "C.UTF-8",
    }
    scrivo_key = parse_key(args.scrivo_key)
    nano_key = parse_key(args.nano_key)

    editors = [("scrivo", [scrivo], [b"10 End", b"NONE ASSIGNED"], scrivo_key,
                [KEYS["f10"], b"y"])]
    if args.nano:
        # nano's first frame ends with its two shortcut rows and the "New File" note.
        editors.append(("nano", [args.nano, "--ignorercfiles", "bench.txt"],
                        [b"New File", b"Exit"], nano_key, [KEYS["ctrl-x"], b"n"]))
    else:
        print("nano not found: measuring scrivo alone", file=sys.stderr)

    results = {name: [] for name, *_ in editors}
    echoes = []
    try:
        for run in range(args.runs):
            for name, argv, markers, key, end_keys in editors:  # interleaved, run by run
                results[name].append(run_editor(name, argv, markers, key, end_keys, args, env))
            echoes.append(run_echo(args, env))
            print(f"  run {run + 1}/{args.runs} done", file=sys.stderr, flush=True)
    finally:
        shutil.rmtree(home, ignore_errors=True)

    print_table(args, editors, results, echoes)


def print_table(args, editors, results, echoes):
    names = [name for name, *_ in editors]
    keys = {name: describe_key(key) for name, _, _, key, _ in editors}
    print()
    print(f"80x25 pseudo-terminal, TERM=xterm-256color, medians of {args.runs} runs, "
          f"{args.keys} keys per run ({', '.join(f'{n}: {keys[n]}' for n in names)})")
    print(f"end of a key's answer: {args.quiet_ms:g} ms without output; "
          f"end of the first frame: {args.frame_quiet_ms:g} ms without output")
    print()
    rows = [
        ("start-up to first frame (ms)", "startup", 1000, "{:.1f}"),
        ("first frame (bytes)", "frame_bytes", 1, "{:.0f}"),
        ("bytes per key", "key_bytes", 1, "{:.1f}"),
        ("time per key, key to screen (ms)", "key_time", 1000, "{:.3f}"),
        ("peak memory, VmHWM (MB)", "memory", 1, "{:.1f}"),
        ("ru_maxrss incl. fork image (MB)", "maxrss", 1, "{:.1f}"),
    ]
    header = f"{'':34}" + "".join(f"{n:>12}" for n in names)
    if len(names) == 2:
        header += f"{names[0] + '/' + names[1]:>14}"
    print(header)
    for label, field, scale, form in rows:
        values = [median_of(results[n], field) for n in names]
        line = f"{label:34}"
        for v in values:
            line += f"{(form.format(v * scale) if v is not None else 'n/a'):>12}"
        if len(names) == 2:
            ratio = (f"{values[0] / values[1]:.2f}"
                     if values[0] is not None and values[1] else "n/a")
            line += f"{ratio:>14}"
        print(line)
    echo = [e for e in echoes if e is not None]
    if echo:
        print(f"{'pty round trip, cat echo (ms)':34}{statistics.median(echo) * 1000:>12.3f}")
    print()
    for n in names:
        exits = [r["exit"] for r in results[n]]
        answered = [r["answered"] for r in results[n]]
        clean = sum(1 for e in exits if e == 0)
        print(f"{n}: exit code 0 in {clean}/{len(exits)} runs (codes {exits}); "
              f"keys answered per run {answered}")


if __name__ == "__main__":
    main()
