#!/usr/bin/env python3
"""Runs Scrivo and the editors users know (nano, vim.tiny, joe) on an 80x25 pseudo-terminal
through the scenarios of scenarios.py, interleaved, and prints what a user feels: start-up time to the first complete frame, bytes and time per
keystroke, the time and bytes of whole commands (reformat, load, save), and peak memory.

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
import subprocess
import sys
import tempfile
import termios
import time
import tty

import report_table
from scenarios import KEY, Action, CloseWarning, Keys, Setup, Stream, build_scenarios, \
    scrivo_file, summary_figures, text_file

ROWS, COLUMNS = 25, 80

# Bounds, so that a program that hangs ends the run instead of the benchmark.
START_LIMIT = 10.0    # seconds to the first complete frame
KEY_LIMIT = 1.0       # seconds to the first byte answering a key
ACTION_LIMIT = 10.0   # seconds to the first byte answering a command (F7, the Get, the Save)
BURST_LIMIT = 15.0    # seconds for any one answer as a whole
EXIT_LIMIT = 5.0      # seconds for the program to end after its quit keys
SESSION_LIMIT = 120.0  # seconds for one scenario in one editor; later steps are skipped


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
        try:
            ready, _, _ = select.select([self.fd], [], [], max(timeout, 0))
        except (OSError, ValueError):  # the pty is already closed
            return None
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
        try:
            os.write(self.fd, data)
        except OSError:  # the program has ended and closed its side
            pass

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

    def proportional_memory(self):
        """Resident memory in MB now, each shared page divided among the processes that map
        it (PSS). A dynamically linked program shares its libraries' pages with the other
        processes that map them: VmHWM counts those pages whole, PSS only its share. A static
        program's copy of them is its own, counted whole by both; so the two figures can rank
        a static and a dynamic program in opposite orders."""
        try:
            with open(f"/proc/{self.pid}/smaps_rollup") as rollup:
                for line in rollup:
                    if line.startswith("Pss:"):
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


class Editor:
    """How one editor is started on a scenario's document, how its first frame ends and how
    it is quit."""

    def __init__(self, name, path):
        self.name, self.path = name, path

    def file(self, plan):
        """(file name, Document) of the plan's document in this editor's format, or None."""
        if plan.document is None:
            return None
        return (scrivo_file if self.name == "scrivo" else text_file)(plan.document)

    def argv(self, plan):
        name = self.file(plan)[0] if plan.open_at_start else None
        if self.name == "scrivo":  # a parameter in double quotes is the file to load
            return [self.path] + ([f'"{name}"'] if name else [])
        first = {"nano": [self.path, "--ignorercfiles"], "vim": [self.path, "-u", "NONE"],
                 "joe": [self.path]}[self.name]
        return first + [*plan.options, name or "bench.txt"]

    def frame_markers(self, plan):
        """Texts that the first frame holds once it is complete: its last ones."""
        name = self.file(plan)[0] if plan.open_at_start else None
        if self.name == "scrivo":
            return [b"10 End", name.encode() if name else b"NONE ASSIGNED"]
        if self.name == "nano":
            return [b"Exit", f"Read {len(plan.document)} lines".encode() if name
                    else b"New File"]
        if self.name == "vim":
            return [f'"{name}" {len(plan.document)} lines'.encode() if name
                    else b'"bench.txt" [New']
        return [b"Ctrl-K H"]  # joe's start-up notice, drawn last

    # Scrivo's "Hit ESC to continue" windows (the buffer limits) all carry this title.
    warning_marker = b"OVERFLOW!"

    def quit_keys(self):
        return {"scrivo": [KEY["f10"], b"y"],
                "nano": [KEY["ctrl-x"], b"n"],      # "n": do not save a changed buffer
                "vim": [KEY["esc"], b":qa!\r"],
                "joe": [KEY["ctrl-c"], b"y"]}[self.name]  # "y": lose the changes


class Session:
    """One scenario in one editor: a fresh folder, a fresh process, the steps, the end."""

    def __init__(self, editor, plan, args, env):
        self.editor, self.plan, self.args, self.env = editor, plan, args, env
        self.figures = {}
        self.warning_open = False
        self.deadline = None

    def run(self):
        folder = tempfile.mkdtemp(prefix=f"bench-{self.editor.name}-")
        try:
            if self.plan.process:
                return self.run_process(folder)
            document = self.editor.file(self.plan)
            if document:
                document[1].write(os.path.join(folder, document[0]))
            self.program = Program(self.editor.argv(self.plan), self.env, folder)
            self.deadline = time.perf_counter() + SESSION_LIMIT
            try:
                if self.start():
                    for step in self.plan.steps:
                        if time.perf_counter() > self.deadline or not self.run_step(step):
                            break
                    self.figures["memory"] = self.program.peak_memory()
                    self.figures["pss"] = self.program.proportional_memory()
                    self.quit()
            finally:
                self.program.kill()
            usage = self.program.rusage
            self.figures["maxrss"] = usage.ru_maxrss / 1024 if usage else None
            return self.figures
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    def run_process(self, folder):
        """A whole process reading the document on its input: its time and exit code."""
        path = os.path.join(folder, "input.txt")
        text_file(self.plan.document)[1].write(path)
        started = time.perf_counter()
        with open(path, "rb") as text:
            done = subprocess.run(self.plan.process, stdin=text, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL, env=self.env, check=False,
                                  timeout=SESSION_LIMIT)
        self.figures["process.time"] = time.perf_counter() - started
        self.figures["exit"] = done.returncode
        return self.figures

    def start(self):
        markers = self.editor.frame_markers(self.plan)
        first, last = self.program.read_burst(
            START_LIMIT, self.args.frame_quiet,
            until=lambda out: all(m in out for m in markers), limit=START_LIMIT)
        self.note_warning(first)
        if not (all(m in first for m in markers) and last):
            self.figures["exit"] = "no frame"
            return False
        self.figures["startup"] = last - self.program.started
        self.figures["frame_bytes"] = len(first)
        return True

    def note_warning(self, output):
        if self.editor.name == "scrivo" and self.editor.warning_marker in output:
            self.warning_open = True

    def answer(self, key, first_timeout, quiet, until=None):
        """Sends one key and reads its answer: (output, seconds to its last byte or None)."""
        self.program.drain()
        sent = time.perf_counter()
        self.program.send(key)
        check = (lambda out: until in out) if until else None
        output, last = self.program.read_burst(first_timeout, quiet, until=check,
                                               limit=BURST_LIMIT)
        self.note_warning(output)
        return output, (last - sent if last is not None else None)

    def run_step(self, step):
        """Runs one step; False when the scenario cannot go on in this run."""
        if isinstance(step, Keys):
            self.measure_keys(step)
        elif isinstance(step, Stream):
            return self.stream_keys(step)
        elif isinstance(step, Action):
            quiet = {"key": self.args.quiet, "frame": self.args.frame_quiet,
                     "reformat": self.args.reformat_quiet}[step.quiet]
            output, seconds = self.answer(step.key, ACTION_LIMIT, quiet, step.until)
            self.keep_answer(step.label, output, seconds)
            return seconds is not None and (step.until is None or step.until in output)
        elif isinstance(step, Setup):
            output, _ = self.answer(step.key, ACTION_LIMIT, self.args.quiet, step.until)
            return step.until is None or step.until in output
        elif isinstance(step, CloseWarning) and self.warning_open:
            # Esc alone: the program waits its Esc delay before it knows it is no sequence.
            output, seconds = self.answer(KEY["esc"], ACTION_LIMIT, self.args.frame_quiet)
            self.warning_open = False
            if step.label:
                self.keep_answer(step.label, output, seconds)
        return True

    def keep_answer(self, label, output, seconds):
        self.figures[label + ".time"] = seconds
        self.figures[label + ".bytes"] = len(output)
        self.figures[label + ".bells"] = output.count(b"\x07")

    def stream_keys(self, step):
        """Each key as soon as the answers so far are read, then the rest of the answer."""
        for key in step.keys:
            if time.perf_counter() > self.deadline:
                return False
            self.program.send(key)
            self.program.drain()
        _, last = self.program.read_burst(ACTION_LIMIT, self.args.frame_quiet, limit=BURST_LIMIT)
        return last is not None

    def measure_keys(self, step):
        """Per key: the bytes sent back and the time from the write to the last byte."""
        times, sizes = [], []
        for key in step.keys:
            if time.perf_counter() > self.deadline:
                break
            output, seconds = self.answer(key, KEY_LIMIT, self.args.quiet)
            sizes.append(len(output))
            if seconds is not None:
                times.append(seconds)
        label = step.label
        self.figures[label + ".time"] = statistics.median(times) if times else None
        self.figures[label + ".bytes_median"] = statistics.median(sizes) if sizes else None
        self.figures[label + ".bytes_mean"] = sum(sizes) / len(sizes) if sizes else None
        self.figures[label + ".answered"] = f"{len(times)}/{len(step.keys)}"

    def quit(self):
        if self.warning_open:
            self.run_step(CloseWarning())
        for key in self.editor.quit_keys():
            self.program.send(key)
            self.program.read_burst(KEY_LIMIT, self.args.frame_quiet)
        ended = self.program.finish(EXIT_LIMIT)
        self.figures["exit"] = self.program.exit_code() if ended else "killed"


def run_echo(args, env):
    """The pseudo-terminal's own round trip: `cat` on a raw pty echoing one byte."""
    folder = tempfile.mkdtemp(prefix="bench-cat-")
    try:
        program = Program(["cat"], env, folder, raw=True)
        times = []
        try:
            for _ in range(args.keys):
                program.drain()
                sent = time.perf_counter()
                program.send(b"a")
                _, last = program.read_burst(KEY_LIMIT, args.quiet)
                if last is not None:
                    times.append(last - sent)
        finally:
            program.kill()
        return statistics.median(times) if times else None
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--scrivo", required=True, help="path of the scrivo binary")
    for name, command in OTHERS.items():
        parser.add_argument(f"--{name}", default=shutil.which(command), help=f"path of {command}")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--scenarios", default="all",
                        help="comma-separated: startup,typing,down,popup,reformat,files,"
                             "changes,undo,spell or all")
    parser.add_argument("--keys", type=int, default=200, help="typed characters")
    parser.add_argument("--down-lines", type=int, default=480,
                        help="lines of the document of the down scenario (Down to its end)")
    parser.add_argument("--document-lines", type=int, default=497,
                        help="lines of the document of the files scenario")
    parser.add_argument("--paragraph-lines", type=int, default=40)
    parser.add_argument("--spell-lines", type=int, default=497)
    parser.add_argument("--results", help="Markdown file whose terminal report the table "
                                          "replaces")
    parser.add_argument("--quiet-ms", type=float, default=8.0,
                        help="silence that ends the answer to a key")
    parser.add_argument("--frame-quiet-ms", type=float, default=50.0,
                        help="silence that ends the first frame and the answer to Get and Save")
    parser.add_argument("--reformat-quiet-ms", type=float, default=100.0,
                        help="silence that ends the answer to F7 and Justify")
    args = parser.parse_args()
    args.quiet = args.quiet_ms / 1000
    args.frame_quiet = args.frame_quiet_ms / 1000
    args.reformat_quiet = args.reformat_quiet_ms / 1000
    return args


def select_scenarios(all_scenarios, wanted):
    if wanted.strip() in ("", "all"):
        return all_scenarios
    names = [name.strip() for name in wanted.split(",") if name.strip()]
    known = {s.name: s for s in all_scenarios}
    unknown = [n for n in names if n not in known]
    if unknown:
        sys.exit(f"unknown scenario {', '.join(unknown)}; known: {', '.join(known)}")
    return [known[n] for n in names]


def file_identity(path):
    """What tells a file replaced or rewritten from the one seen before; None when absent."""
    try:
        facts = os.stat(path)
    except FileNotFoundError:
        return None
    return (facts.st_ino, facts.st_mtime_ns, facts.st_size)


def add_scrivo_argument(parser):
    parser.add_argument("--scrivo", default=os.path.join(os.environ.get("BUILD_DIR", "build"),
                                                         "scrivo"))


def checked_scrivo(args):
    """The --scrivo binary as an absolute path; ends the bench when it is not built."""
    scrivo = os.path.abspath(args.scrivo)
    if not os.access(scrivo, os.X_OK):
        sys.exit(f"no scrivo binary at {scrivo}: build it first (make build)")
    return scrivo


def environment(scrivo, home):
    return {
        "TERM": "xterm-256color",
        "HOME": home,
        "XDG_CONFIG_HOME": os.path.join(home, ".config"),
        "PATH": os.path.dirname(scrivo) + os.pathsep + os.environ.get("PATH", "/usr/bin:/bin"),
        "LANG": "C.UTF-8",
        "LC_ALL": "C.UTF-8",
    }


# The other programs: option name -> command.
OTHERS = {"nano": "nano", "vim": "vim.tiny", "joe": "joe", "aspell": "aspell",
          "hunspell": "hunspell"}


def main():
    args = parse_arguments()
    scenarios = select_scenarios(build_scenarios(args), args.scenarios)
    editors = [Editor("scrivo", os.path.abspath(args.scrivo))]
    for name in OTHERS:
        if getattr(args, name):
            editors.append(Editor(name, getattr(args, name)))
        else:
            print(f"{OTHERS[name]} not found: its figures read n/a", file=sys.stderr)

    home = tempfile.mkdtemp(prefix="bench-home-")
    env = environment(editors[0].path, home)
    results = {(s.name, e.name): [] for s in scenarios for e in editors}
    echoes = []
    try:
        for run in range(args.runs):  # interleaved: every scenario and program once per run
            for scenario in scenarios:
                for editor in editors:
                    plan = scenario.plans.get(editor.name)
                    if plan is not None:
                        results[(scenario.name, editor.name)].append(
                            Session(editor, plan, args, env).run())
            echoes.append(run_echo(args, env))
            print(f"  run {run + 1}/{args.runs} done", file=sys.stderr, flush=True)
    finally:
        shutil.rmtree(home, ignore_errors=True)

    names = [e.name for e in editors]
    report_table.print_report(args, scenarios, names, results, echoes)
    report_table.print_summary(args, summary_figures(args), names, results, echoes,
                               scenarios)


if __name__ == "__main__":
    try:
        main()
    except KeyboardInterrupt:  # the sessions' own clean-up has killed their programs
        sys.exit("interrupted")
