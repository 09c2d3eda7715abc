#!/usr/bin/env python3
"""Times what Alt/I counts before its INFORMATION popup opens, on a document of 497 lines of
prose (the most a Get loads), and prints the figures:

- the whole document: words, characters, lines, paragraphs and the printed pages, gathered
  by `information_bench` (the editor's own GatherInformation on a headless machine, its
  printer the default drawn one on Letter paper), the first gathering and the median and
  slowest of --runs;
- a marked block of the middle third, the same way;
- `wc -w` on the same text in a UTF-8 locale beside the words counted, for the eye.

Only the standard library is used. The script measures and prints; it judges nothing.

usage: bench/information.py [--build build] [--runs 200] [--results FILE]
"""

import argparse
import os
import subprocess
import sys
import tempfile

import results_file
from scenarios import _justified_line, _word_source

LINES = 497
WIDTH = 79


def prose():
    words = _word_source()
    return "\n".join(_justified_line(words, WIDTH) for _ in range(LINES)) + "\n"


def figures(output):
    values = {}
    for line in output.splitlines():
        name, _, value = line.partition("=")
        values[name] = float(value)
    return values


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.environ.get("BUILD_DIR", "build"))
    parser.add_argument("--runs", type=int, default=200)
    results_file.add_results_argument(parser)
    args = parser.parse_args()
    program = os.path.join(args.build, "src", "printing", "information_bench")
    if not os.path.exists(program):
        sys.exit(f"missing {program}: build first (make build)")

    with tempfile.TemporaryDirectory(prefix="information-bench-") as folder:
        document = os.path.join(folder, "letter.txt")
        with open(document, "w", encoding="ascii") as out:
            out.write(prose())
        run = subprocess.run([program, document, str(args.runs)], check=True,
                             capture_output=True, text=True)
        wc = subprocess.run(["wc", "-w", document], check=True, capture_output=True, text=True,
                            env={**os.environ, "LC_ALL": "C.UTF-8"})
    seen = figures(run.stdout)
    wc_words = int(wc.stdout.split()[0])

    rows = []
    for what, label in (("document", f"the whole document ({LINES} lines)"),
                        ("block", "a marked block (its middle third)")):
        counts = (f"{seen[what + '_words']:.0f} words, {seen[what + '_characters']:.0f} "
                  f"characters, {seen[what + '_lines']:.0f} lines, "
                  f"{seen[what + '_paragraphs']:.0f} paragraphs, {seen[what + '_pages']:.0f} "
                  "pages")
        rows.append((label, seen[what + "_first_us"] / 1000, seen[what + "_median_us"] / 1000,
                     seen[what + "_slowest_us"] / 1000, counts))
    print(f"{'what':<36} {'first':>8} {'median':>8} {'slowest':>8}  (ms)  counted")
    for label, first, median, slowest, counts in rows:
        print(f"{label:<36} {first:8.3f} {median:8.3f} {slowest:8.3f}        {counts}")
    print(f"wc -w on the same text (LC_ALL=C.UTF-8): {wc_words} words")
    write_report(args, rows, wc_words)


def write_report(args, rows, wc_words):
    paragraph = (f"`python3 bench/information.py`: what Alt/I gathers before its popup opens "
                 f"(words, characters, lines, paragraphs and printed pages), on {LINES} lines "
                 f"of prose {WIDTH} characters wide, by `information_bench`: the editor's own "
                 "gathering on the headless machine, its printer the default one that draws "
                 "its jobs (the pages are counted on a copy of its emulation), Letter paper. "
                 f"The first gathering, then the median and the slowest of {args.runs}. "
                 f"`wc -w` counts {wc_words} words in the same text in a UTF-8 locale.")
    table = results_file.markdown_table(
        ["what", "first (ms)", "median (ms)", "slowest (ms)", "counted"],
        [[label, f"{first:.3f}", f"{median:.3f}", f"{slowest:.3f}", counts]
         for label, first, median, slowest, counts in rows])
    results_file.replace_report(args.results, "information",
                                "Alt/I counts (`bench/information.py`)", [paragraph], table)


if __name__ == "__main__":
    sys.exit(main())
