#!/usr/bin/env python3
"""Times printing to a PDF as a user feels it: Scrivo runs on an 80x25 pseudo-terminal with a
497-line document, SCRIVO_LPT1 names a PDF and the Epson font menu is on; each print is F5,
P (pica), then Enter, and the time runs from writing Enter to the new PDF being in place
(renamed over the old one). The first print of a process also finds the fonts; the others
reuse them, so both are shown.

Usage: bench/print_pdf.py [--scrivo build/scrivo] [--runs 5] [--prints 10] [--lines 497]
Only the standard library is used. The script measures and prints; it judges nothing.
"""

import argparse
import os
import random
import re
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import results_file  # noqa: E402
from pty_driver import (Program, add_scrivo_argument, checked_scrivo, environment,  # noqa: E402
                        file_identity)

F5 = b"\x1b[15~"
WAIT_LIMIT = 10.0  # seconds for a PDF to appear; a print that takes longer is reported lost
WORDS = ("lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor "
         "incididunt ut labore et dolore magna aliqua").split()


def document(lines, width=62):
    rng = random.Random(497)
    text = []
    for _ in range(lines):
        line = ""
        while True:
            word = rng.choice(WORDS)
            if len(line) + len(word) + 1 > width:
                break
            line = f"{line} {word}" if line else word
        text.append(line)
    return "".join(line + "\r\n" for line in text).encode("ascii")


def settings():
    # Records 1-3 memo lines, 4-7 the frame, 8 the ruler, 9 the mode, 10 the font menu (F),
    # 11 the printer (empty: Epson).
    return b"\r\n\r\n\r\n8\r\n4\r\n71\r\n20\r\n\r\n\r\nF\r\n\r\n"


def one_process(scrivo, lines, prints):
    """Times `prints` prints in one fresh process; returns the list of seconds."""
    with tempfile.TemporaryDirectory(prefix="scrivo-print-bench-") as folder:
        with open(os.path.join(folder, "DOC.SCV"), "wb") as out:
            out.write(document(lines))
        with open(os.path.join(folder, "define.scv"), "wb") as out:
            out.write(settings())
        pdf = os.path.join(folder, "print.pdf")
        env = environment(scrivo, folder)
        env["SCRIVO_LPT1"] = pdf
        env["PAPERSIZE"] = "letter"
        program = Program([scrivo, '"DOC.SCV"'], env, folder)
        times = []
        try:
            output, _ = program.read_burst(10.0, 0.1)
            if b"Hit ESC" in output:  # the warning that the document filled the buffer
                program.send(b"\x1b")
                program.read_burst(1.0, 0.1)
            for _ in range(prints):
                program.send(F5)
                program.read_burst(1.0, 0.03)
                program.send(b"P")
                program.read_burst(1.0, 0.03)
                before = file_identity(pdf)
                start = time.perf_counter()
                program.send(b"\r")
                while file_identity(pdf) == before:
                    if time.perf_counter() - start > WAIT_LIMIT:
                        raise RuntimeError("no PDF appeared")
                    time.sleep(0.0001)
                times.append(time.perf_counter() - start)
                program.read_burst(1.0, 0.05)
            pages = len(re.findall(rb"/Type\s*/Page\b(?!s)", open(pdf, "rb").read()))
        finally:
            program.kill()
        return times, pages, os.path.getsize(pdf) if os.path.exists(pdf) else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    add_scrivo_argument(parser)
    parser.add_argument("--runs", type=int, default=5, help="fresh processes")
    parser.add_argument("--prints", type=int, default=10, help="prints in each process")
    parser.add_argument("--lines", type=int, default=497, help="lines of the document")
    results_file.add_results_argument(parser)
    args = parser.parse_args()
    scrivo = checked_scrivo(args)

    first, later = [], []
    pages = size = 0
    for _ in range(args.runs):
        times, pages, size = one_process(scrivo, args.lines, args.prints)
        first.append(times[0])
        later.extend(times[1:])

    def ms(seconds):
        return f"{seconds * 1000:8.1f}"

    print(f"F5 Enter to PDF written, {args.lines}-line document, {pages} pages, "
          f"{size // 1024} KB, Letter, Epson pica")
    print(f"{'':28}{'median ms':>10}{'min ms':>10}{'max ms':>10}{'count':>7}")
    rows = []
    for label, values in (("first print of a process", first), ("later prints", later)):
        if values:
            print(f"{label:28}{ms(statistics.median(values)):>10}{ms(min(values)):>10}"
                  f"{ms(max(values)):>10}{len(values):>7}")
            figures = (ms(pick(values)).strip() for pick in (statistics.median, min, max))
            rows.append([label, *figures, len(values)])
    write_report(args, pages, size, rows)


def write_report(args, pages, size, rows):
    how = (f"A {args.lines}-line document ({pages} pages, {size // 1024} KB of PDF, Letter, "
           "Epson pica) printed to the PDF that `SCRIVO_LPT1` names, with the font menu on, "
           f"{args.prints} prints in each of {args.runs} fresh processes on an 80x25 "
           "pseudo-terminal; each time runs from writing the Enter that ends the font menu "
           "(after F5 and P) to the new PDF renamed into place. The first print of a process "
           "also looks the fonts up through fontconfig; later ones reuse them.")
    table = results_file.markdown_table(
        ["print", "median (ms)", "min (ms)", "max (ms)", "prints"], rows)
    results_file.replace_report(args.results, "print-pdf",
                                "Printing to a PDF (`bench/print_pdf.py`)", [how], table)


if __name__ == "__main__":
    main()
