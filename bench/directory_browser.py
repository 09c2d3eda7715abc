#!/usr/bin/env python3
"""Times the directory browser in a big folder as a user feels it: Scrivo runs on an 80x25
pseudo-terminal in enhanced mode in a folder of 10,000 documents with long names, each of
which is listed under an alias (LETTER~1.SCV, LETTER~2.SCV, ...), and one note (NOTESA~1.TX). Each figure runs from
writing a key to the byte that completes the text named below, or else to the last byte of
its answer (50 ms of quiet end it):

  F8            the folder read and the list drawn
  Enter         on the second entry (an alias): the Get popup asks "Is it OK to get ..."
  y             the file read and shown
  Alt/Z         the document written back to its file (to the file being replaced)
  F3 Enter      an alias typed into the GET popup (NOTESA~1.TX, 11 characters: a key in the
                full 12-character field would sound a Beep first): the popup asks its question
  F8 D          the FILE DELETE! popup asks "Are you sure?" (answered N)

Usage: bench/directory_browser.py [--scrivo build/scrivo] [--runs 3] [--files 10000]
Only the standard library is used. The script measures and prints; it judges nothing.
"""

import argparse
import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import results_file  # noqa: E402
from pty_driver import (Program, add_scrivo_argument, checked_scrivo, environment,  # noqa: E402
                        file_identity)

F3, F8, ALT_Z = b"\x1bOR", b"\x1b[19~", b"\x1bz"
RIGHT, ESC = b"\x1b[C", b"\x1b"
QUIET = 0.05          # seconds without a byte that end an answer
ANSWER_LIMIT = 60.0   # seconds for any one answer: the old program took 8 s for F8
ENHANCED = b"\r\n\r\n\r\n8\r\n4\r\n71\r\n20\r\n\r\n12\r\n"


def fill_folder(folder, files):
    for n in range(1, files + 1):
        with open(os.path.join(folder, f"Letter to person {n:05}.scv"), "wb") as out:
            out.write(f"Dear person {n},\r\n".encode("ascii"))
    with open(os.path.join(folder, "Notes about the letters.tx"), "wb") as out:
        out.write(b"Notes\r\n")
    with open(os.path.join(folder, "define.scv"), "wb") as out:
        out.write(ENHANCED)


class Session:
    def __init__(self, program):
        self.program = program
        self.figures = {}

    def step(self, keys, until=None):
        """Sends keys and waits for their answer; returns the seconds to the byte that
        completed `until`, or without it to the last byte of the answer."""
        start = time.perf_counter()
        self.program.send(keys)
        output, reached = bytearray(), None
        deadline = start + ANSWER_LIMIT
        while until and until not in output and time.perf_counter() < deadline:
            data = self.program.read_chunk(deadline - time.perf_counter())
            if data is None:
                break
            output += data
            reached = time.perf_counter()
        if until and until not in output:
            raise RuntimeError(f"no {until!r} after {keys!r}")
        _, last = self.program.read_burst(0 if until else ANSWER_LIMIT, QUIET,
                                          limit=ANSWER_LIMIT)
        end = reached if until else last
        return (end - start) if end else None

    def measure(self, label, keys, until=None):
        self.figures[label] = self.step(keys, until)

    def measure_write(self, label, keys, path):
        """The seconds from the keys to the file being replaced."""
        before = file_identity(path)
        start = time.perf_counter()
        self.program.send(keys)
        while file_identity(path) == before:
            if time.perf_counter() - start > ANSWER_LIMIT:
                raise RuntimeError(f"{path} was not written")
            time.sleep(0.0001)
        self.figures[label] = time.perf_counter() - start
        self.program.read_burst(1.0, QUIET)


def one_process(scrivo, files):
    with tempfile.TemporaryDirectory(prefix="scrivo-browser-bench-") as folder:
        fill_folder(folder, files)
        program = Program([scrivo], environment(scrivo, folder), folder)
        session = Session(program)
        try:
            program.read_burst(10.0, 0.1)
            session.measure("F8", F8, until=b"LETTER~3")
            session.step(RIGHT)
            session.measure("Enter", b"\r", until=b"OK to get")
            session.measure("y", b"y")
            session.measure_write("Alt/Z", ALT_Z, os.path.join(folder, "Letter to person 00002.scv"))
            session.step(F3, until=b"retrieve")
            session.step(b"NOTESA~1.TX")
            session.measure("F3 Enter", b"\r", until=b"OK to get")
            session.step(b"n")
            session.step(F8, until=b"LETTER~3")
            session.measure("F8 D", b"d", until=b"Are you sure")
            session.step(b"n")
            session.step(ESC)
        finally:
            program.kill()
        return session.figures


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    add_scrivo_argument(parser)
    parser.add_argument("--runs", type=int, default=3, help="fresh processes")
    parser.add_argument("--files", type=int, default=10000, help="documents in the folder")
    results_file.add_results_argument(parser)
    args = parser.parse_args()
    scrivo = checked_scrivo(args)

    runs = [one_process(scrivo, args.files) for _ in range(args.runs)]
    print(f"Directory browser, {args.files} documents with long names (aliases), "
          f"{args.runs} processes")
    print(f"{'':12}{'median ms':>10}{'min ms':>10}{'max ms':>10}")
    rows = []
    for label in runs[0]:
        values = [run[label] * 1000 for run in runs if run.get(label) is not None]
        if not values:
            print(f"{label:12}{'n/a':>10}")
            rows.append([label, "n/a", "n/a", "n/a"])
            continue
        figures = [f"{statistics.median(values):.1f}", f"{min(values):.1f}", f"{max(values):.1f}"]
        print(f"{label:12}" + "".join(f"{figure:>10}" for figure in figures))
        rows.append([label, *figures])
    write_report(args, rows)


def write_report(args, rows):
    how = (f"A fresh folder of {args.files:,} documents with long names (each listed under an "
           "alias) and one note; Scrivo in enhanced mode on an 80x25 pseudo-terminal, "
           f"{args.runs} fresh processes. Each figure runs from writing the key to the byte "
           "that completes its answer: F8 to the list drawn, Enter on the second entry to "
           "\"OK to get\", the `y` that loads it (to its last byte, 50 ms of quiet), Alt/Z "
           "to the file replaced on the disk, Enter after `NOTESA~1.TX` typed into F3's field "
           "to \"OK to get\", and D in the list to \"Are you sure\".")
    table = results_file.markdown_table(["key", "median (ms)", "min (ms)", "max (ms)"], rows)
    title = "Directory browser in a big folder (`bench/directory_browser.py`)"
    results_file.replace_report(args.results, "directory-browser", title, [how], table)


if __name__ == "__main__":
    main()
