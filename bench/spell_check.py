#!/usr/bin/env python3
"""Times Scrivo's spell check against aspell and hunspell on the same English text.

Scrivo: a 497-line document of ordinary English with some misspellings, loaded at start-up
on an 80x25 pseudo-terminal, the load warning closed, then Alt/Q; the time runs from writing
the key to the last byte of the POSSIBLE ERRORS list on the screen (the answer ends after
50 ms without output), with build/scspell.DIC found along PATH. aspell (`aspell list`) and
hunspell (`hunspell -l -d en_US`) read the same lines from a file: the time of the whole
process. Medians of the runs; figures only, nothing is judged.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import results_file  # noqa: E402
from english_text import english_document  # noqa: E402
from pty_driver import Program, environment  # noqa: E402

LINES = 497
ALT_Q = b"\x1bq"
ESC = b"\x1b"
F10 = b"\x1b[21~"


def time_scrivo(scrivo, folder, env):
    """Seconds from Alt/Q to the last byte of the list, or None when it did not appear."""
    program = Program([scrivo, '"DOC.SCV"'], env, folder)
    try:
        output, _ = program.read_burst(10.0, 0.05, until=lambda o: b"NONE ASSIGNED" in o
                                       or b"OVERFLOW" in o, limit=10.0)
        if b"OVERFLOW" in output:  # the warning of a load that filled the 497 lines
            program.send(ESC)
            program.read_burst(1.0, 0.05, limit=5.0)
        program.drain()
        sent = time.perf_counter()
        program.send(ALT_Q)
        output, last = program.read_burst(10.0, 0.05, until=lambda o: b"POSSIBLE ERRORS" in o,
                                          limit=15.0)
        if b"POSSIBLE ERRORS" not in output or last is None:
            return None, output
        return last - sent, output
    finally:
        program.send(ESC)
        program.read_burst(1.0, 0.05, limit=2.0)
        program.send(F10)
        program.read_burst(1.0, 0.05, limit=2.0)
        program.send(b"y")
        program.finish(5.0)


def time_command(argv, text_path):
    started = time.perf_counter()
    with open(text_path, "rb") as text:
        done = subprocess.run(argv, stdin=text, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                              check=False)
    seconds = time.perf_counter() - started
    return (seconds if done.returncode == 0 else None), done.stdout.decode(errors="replace")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--scrivo", default="build/scrivo")
    parser.add_argument("--runs", type=int, default=11)
    parser.add_argument("--lines", type=int, default=LINES)
    results_file.add_results_argument(parser)
    args = parser.parse_args()
    scrivo = os.path.abspath(args.scrivo)
    dictionary = os.path.join(os.path.dirname(scrivo), "scspell.DIC")
    if not os.path.exists(dictionary):
        sys.exit(f"no {dictionary}: build first (make build)")

    document = english_document(args.lines)
    words = sum(len(line.split()) for line in document)
    tools = {
        "aspell": ["aspell", "list", "-d", "en_US"],
        "hunspell": ["hunspell", "-l", "-d", "en_US"],
    }
    available = {name: argv for name, argv in tools.items() if shutil.which(argv[0])}
    times = {"scrivo": [], **{name: [] for name in available}}
    counts = {}
    with tempfile.TemporaryDirectory(prefix="scrivo-spell-") as folder:
        home = os.path.join(folder, "home")
        os.makedirs(home)
        work = os.path.join(folder, "work")
        os.makedirs(work)
        with open(os.path.join(work, "DOC.SCV"), "wb") as out:
            out.write(b"".join(line.encode() + b"\r\n" for line in document))
        text_path = os.path.join(folder, "doc.txt")
        with open(text_path, "wb") as out:
            out.write(b"".join(line.encode() + b"\n" for line in document))
        env = environment(scrivo, home)
        for _ in range(args.runs):
            seconds, output = time_scrivo(scrivo, work, env)
            times["scrivo"].append(seconds)
            for name, argv in available.items():
                seconds, listed = time_command(argv, text_path)
                times[name].append(seconds)
                counts[name] = len(set(listed.lower().split()))
        distinct = len({w.strip(".,").lower() for line in document for w in line.split()})

    print(f"Alt/Q on {args.lines} lines, {words} words ({distinct} distinct) of English with "
          f"about 2% misspelt, medians of {args.runs} runs")
    print(f"scrivo against {dictionary} ({os.path.getsize(dictionary)} bytes)")
    print()
    print(f"{'':34}{'median (ms)':>12}{'min (ms)':>10}{'scrivo/x':>10}")
    medians = {}
    for name, values in times.items():
        good = [v for v in values if v is not None]
        medians[name] = statistics.median(good) if good else None
    rows = []
    for name, values in times.items():
        good = [v for v in values if v is not None]
        label = {"scrivo": "scrivo: Alt/Q to list on screen",
                 "aspell": "aspell list (whole process)",
                 "hunspell": "hunspell -l -d en_US (whole)"}[name]
        if not good:
            print(f"  {label:32}{'n/a':>12}")
            rows.append([label, "n/a", "n/a", "", ""])
            continue
        ratio = (f"{medians['scrivo'] / medians[name]:.2f}"
                 if name != "scrivo" and medians["scrivo"] else "")
        print(f"  {label:32}{medians[name] * 1000:12.1f}{min(good) * 1000:10.1f}{ratio:>10}")
        listed = f"{counts[name]} distinct words" if name in counts else ""
        rows.append([label, f"{medians[name] * 1000:.1f}", f"{min(good) * 1000:.1f}", ratio,
                     listed])
    for name in tools:
        if name not in available:
            print(f"  ({name} is not installed)")
            rows.append([name, "not installed", "", "", ""])
    for name, count in counts.items():
        print(f"  {name} listed {count} distinct words")
    write_report(args, words, distinct, dictionary, rows)


def write_report(args, words, distinct, dictionary, rows):
    how = (f"Alt/Q on {args.lines} lines, {words} words ({distinct} distinct) of English with "
           "about 2% misspelt, loaded at start on an 80x25 pseudo-terminal, the load warning "
           "closed; the time runs from writing Alt/Q to the last byte of the POSSIBLE ERRORS "
           "list (50 ms of quiet end it), against `scspell.DIC` "
           f"({os.path.getsize(dictionary)} bytes) found along PATH. aspell and hunspell read "
           f"the same lines from a file, timed as whole processes. Medians of {args.runs} runs.")
    table = results_file.markdown_table(
        ["program", "median (ms)", "min (ms)", "scrivo / it", "listed"], rows)
    results_file.replace_report(args.results, "spell-check",
                                "Spell check (`bench/spell_check.sh`)", [how], table)


if __name__ == "__main__":
    main()
