#!/usr/bin/env python3
"""Times Scrivo's replace all (Alt/G, then A) against nano's (^\\, then A) on the same text.

A 497-line document in which one word stands 2,000 times (four or five times a line, each
line well inside the right margin of 62, the replacement as long as the word) is loaded at
start-up on an 80x25 pseudo-terminal. Scrivo: Alt/G, the word, Enter, the replacement, Enter,
N (case counts) and N (not only whole words); once the first match asks "Replace?", the time
runs from writing A to the last byte of the settled screen, the popup "2000 replaced." on it
(the answer ends after 50 ms without output). nano (--ignorercfiles): ^\\, the word, Enter,
the replacement, Enter; once it asks "Replace this instance?", from A to the last byte of its
"Replaced 2000 occurrences" screen. Both in each run, interleaved; medians of the runs.
Figures only: nothing is judged.
"""

import argparse
import os
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import results_file  # noqa: E402
from pty_driver import Program, environment  # noqa: E402

LINES = 497
OCCURRENCES = 2000
WORD, REPLACEMENT = b"widget", b"gizmos"
ESC = b"\x1b"
ENTER = b"\r"
F10 = b"\x1b[21~"
CTRL_BACKSLASH, CTRL_X = b"\x1c", b"\x18"
QUIET = 0.05


def document_lines():
    """LINES lines holding WORD OCCURRENCES times in all, four or five times a line."""
    fives = OCCURRENCES - 4 * LINES
    lines = []
    for n in range(1, LINES + 1):
        words = [WORD.decode()] * (5 if n <= fives else 4)
        lines.append(f"{n:3d} the " + " and ".join(words))
    assert all(len(line) <= 62 for line in lines)
    assert sum(line.count(WORD.decode()) for line in lines) == OCCURRENCES
    return lines


def wait_for(program, marker, limit=10.0):
    output, _ = program.read_burst(limit, QUIET, until=lambda o: marker in o, limit=limit)
    return marker in output


def timed_answer(program, key, marker):
    """Seconds from writing `key` to the last byte of the screen that shows `marker`, and the
    bytes of that answer; None when the marker never came."""
    program.drain()
    sent = time.perf_counter()
    program.send(key)
    output, last = program.read_burst(10.0, QUIET, until=lambda o: marker in o, limit=20.0)
    if marker not in output or last is None:
        return None, len(output)
    return last - sent, len(output)


def time_scrivo(scrivo, folder, env):
    program = Program([scrivo, '"DOC.SCV"'], env, folder)
    try:
        output, _ = program.read_burst(10.0, QUIET, until=lambda o: b"DOC.SCV" in o
                                       or b"OVERFLOW" in o, limit=10.0)
        if b"OVERFLOW" in output:  # the warning of a load that filled the 497 lines
            program.send(ESC)
            program.read_burst(1.0, QUIET, limit=5.0)
        program.send(b"\x1bg")
        if not wait_for(program, b"Find =>"):
            return None, 0
        program.send(WORD + ENTER + REPLACEMENT + ENTER + b"n")
        if not wait_for(program, b"Whole words"):
            return None, 0
        program.send(b"n")
        if not wait_for(program, b"Replace?"):
            return None, 0
        return timed_answer(program, b"a", b"%d replaced." % OCCURRENCES)
    finally:
        program.send(b" ")
        program.read_burst(1.0, QUIET, limit=2.0)
        program.send(F10)
        program.read_burst(1.0, QUIET, limit=2.0)
        program.send(b"y")
        program.finish(5.0)


def time_nano(nano, folder, env):
    program = Program([nano, "--ignorercfiles", "DOC.TXT"], env, folder)
    try:
        if not wait_for(program, b"Read %d lines" % LINES):
            return None, 0
        program.send(CTRL_BACKSLASH)
        if not wait_for(program, b"Search (to replace)"):
            return None, 0
        program.send(WORD + ENTER)
        if not wait_for(program, b"Replace with"):
            return None, 0
        program.send(REPLACEMENT + ENTER)
        # nano writes only what differs from "Replace with:" on that line
        if not wait_for(program, b"this instance?"):
            return None, 0
        return timed_answer(program, b"a", b"Replaced %d occurrences" % OCCURRENCES)
    finally:
        program.send(CTRL_X)
        program.read_burst(1.0, QUIET, limit=2.0)
        program.send(b"n")
        program.finish(5.0)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--scrivo", default="build/scrivo")
    parser.add_argument("--nano", default=shutil.which("nano"))
    parser.add_argument("--runs", type=int, default=11)
    results_file.add_results_argument(parser)
    args = parser.parse_args()
    scrivo = os.path.abspath(args.scrivo)
    if not os.access(scrivo, os.X_OK):
        sys.exit(f"no scrivo at {scrivo}: build first (make build)")

    lines = document_lines()
    times = {"scrivo": [], "nano": []}
    sizes = {"scrivo": [], "nano": []}
    with tempfile.TemporaryDirectory(prefix="scrivo-replace-") as folder:
        home = os.path.join(folder, "home")
        os.makedirs(home)
        env = environment(scrivo, home)
        for run in range(args.runs):
            work = os.path.join(folder, f"work{run}")
            os.makedirs(work)
            with open(os.path.join(work, "DOC.SCV"), "wb") as out:
                out.write(b"".join(line.encode() + b"\r\n" for line in lines))
            with open(os.path.join(work, "DOC.TXT"), "wb") as out:
                out.write(b"".join(line.encode() + b"\n" for line in lines))
            seconds, size = time_scrivo(scrivo, work, env)
            times["scrivo"].append(seconds)
            sizes["scrivo"].append(size)
            if args.nano:
                seconds, size = time_nano(args.nano, work, env)
                times["nano"].append(seconds)
                sizes["nano"].append(size)

    rows = report_rows(args, times, sizes)
    print(f"replace all: '{WORD.decode()}' {OCCURRENCES} times in {LINES} lines by "
          f"'{REPLACEMENT.decode()}', from A to the settled screen, medians of {args.runs} runs")
    print(f"  {'':28}{'median (ms)':>12}{'min (ms)':>10}{'bytes':>8}{'scrivo/x':>10}")
    for row in rows:
        print(f"  {row[0]:28}{row[1]:>12}{row[2]:>10}{row[3]:>8}{row[4]:>10}")
    paragraph = (f"`python3 bench/replace.py`: a {LINES}-line document in which "
                 f"\"{WORD.decode()}\" stands {OCCURRENCES} times, replaced all by "
                 f"\"{REPLACEMENT.decode()}\" on an 80x25 pseudo-terminal. Scrivo: Alt/G with "
                 "its answers, then A at the first \"Replace?\"; nano: ^\\ with its answers, "
                 "then A at \"Replace this instance?\". The time runs from A to the last byte of "
                 f"the settled screen (50 ms of quiet); both in each run, medians of {args.runs} "
                 "runs.")
    table = results_file.markdown_table(
        ["program", "median (ms)", "min (ms)", "bytes", "Scrivo / it"], rows)
    results_file.replace_report(args.results, "replace", "Replace all", [paragraph], table)


def report_rows(args, times, sizes):
    """A row a program: its label, median and minimum in ms, bytes, and Scrivo's ratio to it."""
    medians = {}
    for name, values in times.items():
        good = [v for v in values if v is not None]
        medians[name] = statistics.median(good) if good else None
    rows = []
    for name, values in times.items():
        label = {"scrivo": "scrivo: Alt/G ... A", "nano": "nano: ^\\ ... A"}[name]
        good = [v for v in values if v is not None]
        if not good:
            note = "n/a (not installed)" if name == "nano" and not args.nano else "n/a (no answer)"
            rows.append([label, note, "", "", ""])
            continue
        ratio = (f"{medians['scrivo'] / medians[name]:.2f}"
                 if name != "scrivo" and medians["scrivo"] else "")
        failed = len(values) - len(good)
        if failed:
            label += f" ({failed} runs without an answer)"
        rows.append([label, f"{medians[name] * 1000:.1f}", f"{min(good) * 1000:.1f}",
                     f"{statistics.median(sizes[name]):.0f}", ratio])
    return rows


if __name__ == "__main__":
    main()
