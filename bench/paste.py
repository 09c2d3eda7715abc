#!/usr/bin/env python3
"""Pastes into Scrivo and nano on an 80x25 pseudo-terminal, sent as a terminal in bracketed
paste mode sends them, and prints what a user feels:

- a paste of 497 lines of prose (about 40 KB) into an empty document: from the paste's last
  byte to the settled screen (the last byte the editor writes before a quiet of --quiet
  seconds), Scrivo against nano in the same run, interleaved;
- a paste into a line that is full, in Scrivo's insert mode, where every character is refused:
  from the paste's last byte to the answer of the key sent right behind it.

Each editor saves what it got, and the script checks that the paste arrived whole.
Only the standard library is used. The script measures and prints; it judges nothing.

usage: bench/paste.py [--scrivo build/scrivo] [--nano nano] [--runs 5] [--results FILE]
"""

import argparse
import os
import select
import shutil
import statistics
import sys
import tempfile
import time

import pty_driver
import results_file
from scenarios import _justified_line, _word_source

LINES = 497
WIDTH = 79  # Scrivo's widest right margin (80) takes a line of 79 characters without a wrap
START, END = b"\x1b[200~", b"\x1b[201~"
F2, F10, INS, RIGHT = b"\x1bOQ", b"\x1b[21~", b"\x1b[2~", b"\x1b[C"


def prose():
    """Lines of words and blanks, each as wide as the margin allows, without a line end after
    the last: one more ENTER would ask for line 498, past the limit the cursor may go."""
    words = _word_source()
    return "\n".join(_justified_line(words, WIDTH) for _ in range(LINES)).encode()


def send_all_reading(program, data):
    """Writes `data` while reading what the program writes meanwhile (so that neither side
    waits for the other); returns (output, time of the last byte written)."""
    output = bytearray()
    sent = 0
    while sent < len(data):
        _, writable, _ = select.select([], [program.fd], [], 0.05)
        if writable:
            sent += os.write(program.fd, data[sent:sent + 4096])
        chunk = program.read_chunk(0)
        if chunk:
            output += chunk
    return bytes(output), time.perf_counter()


def settle(program, quiet):
    """Reads until nothing comes for `quiet` seconds; the time of the last byte (or None)."""
    _, last = program.read_burst(5.0, quiet, limit=60.0)
    return last


def start(argv, folder, markers, quiet):
    env = dict(os.environ, TERM="xterm-256color", LC_ALL="C.UTF-8", HOME=folder)
    program = pty_driver.Program(argv, env, folder)
    frame, _ = program.read_burst(10.0, quiet, until=lambda out: all(m in out for m in markers),
                                  limit=10)
    if not all(m in frame for m in markers):
        program.kill()
        sys.exit(f"{argv[0]} showed no first frame: {frame[-300:]!r}")
    return program


def scrivo_folder(lines=None):
    folder = tempfile.mkdtemp(prefix="bench-paste-scrivo-")
    ruler = "." * 79 + "R"
    with open(os.path.join(folder, "define.scv"), "wb") as settings:
        settings.write(b"\r\n\r\n\r\n8\r\n4\r\n71\r\n20\r\n" + ruler.encode() + b"\r\n")
    if lines:
        with open(os.path.join(folder, "DOC.SCV"), "wb") as document:
            document.write(b"".join(line.encode() + b"\r\n" for line in lines))
    return folder


def paste_into_scrivo(path, text, quiet):
    folder = scrivo_folder()
    try:
        program = start([path, "~"], folder, [b"10 End", b"NONE ASSIGNED"], quiet)
        _, sent = send_all_reading(program, START + text + END)
        last = settle(program, quiet)
        program.send(F2)
        program.read_burst(2.0, quiet)
        program.send(b"PASTED\r")
        program.read_burst(2.0, quiet)
        program.send(F10)
        program.read_burst(2.0, quiet)
        program.send(b"y")
        program.finish(5.0)
        saved = open(os.path.join(folder, "PASTED.SCV"), "rb").read().replace(b"\r\n", b"\n")
        return (last - sent if last else None), saved.rstrip(b"\n") == text.rstrip(b"\n")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def paste_into_nano(path, text, quiet):
    folder = tempfile.mkdtemp(prefix="bench-paste-nano-")
    try:
        program = start([path, "--ignorercfiles", "pasted.txt"], folder, [b"Exit", b"New File"],
                        quiet)
        _, sent = send_all_reading(program, START + text + END)
        last = settle(program, quiet)
        program.send(b"\x0f")  # ^O, then Enter: write the file under its name
        program.read_burst(2.0, quiet)
        program.send(b"\r")
        program.read_burst(2.0, quiet)
        program.send(b"\x18")  # ^X
        program.finish(5.0)
        saved = open(os.path.join(folder, "pasted.txt"), "rb").read()
        return (last - sent if last else None), saved.rstrip(b"\n") == text.rstrip(b"\n")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def key_after_refused_paste(path, characters, quiet):
    """A full first line, insert mode, the cursor inside it: the paste is refused whole. The
    time from the last byte of the paste and the key behind it to the key's answer."""
    full = "x" * 80
    folder = scrivo_folder([full, "end"])
    try:
        program = start([path, "~", '"DOC.SCV"'], folder, [b"10 End", b"DOC.SCV"], quiet)
        program.send(INS)
        program.read_burst(2.0, quiet)
        _, sent = send_all_reading(program, START + b"y" * characters + END + RIGHT)
        last = settle(program, quiet)
        program.send(F10)
        program.read_burst(2.0, quiet)
        program.send(b"y")
        program.finish(5.0)
        return last - sent if last else None
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def ms(values):
    values = [v for v in values if v is not None]
    if not values:
        return "no answer"
    return f"median {statistics.median(values) * 1000:7.1f} ms  (min {min(values) * 1000:.1f}, " \
           f"max {max(values) * 1000:.1f}, {len(values)} runs)"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--scrivo", default=os.path.join(os.path.dirname(__file__), "..", "build",
                                                         "scrivo"))
    parser.add_argument("--nano", default=shutil.which("nano"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--quiet", type=float, default=0.3,
                        help="seconds without output that count as a settled screen")
    results_file.add_results_argument(parser)
    args = parser.parse_args()
    scrivo = os.path.abspath(args.scrivo)
    text = prose()
    print(f"A paste of {LINES} lines of prose, {len(text)} bytes, into an empty document; "
          f"from its last byte to the settled screen (quiet {args.quiet} s):")
    results = {"scrivo": [], "nano": []}
    whole = {"scrivo": True, "nano": True}
    for _ in range(args.runs):
        took, ok = paste_into_scrivo(scrivo, text, args.quiet)
        results["scrivo"].append(took)
        whole["scrivo"] &= ok
        if args.nano:
            took, ok = paste_into_nano(args.nano, text, args.quiet)
            results["nano"].append(took)
            whole["nano"] &= ok
    rows = []
    for name, values in results.items():
        if values:
            note = "" if whole[name] else "  (the saved text differs)"
            print(f"  {name:7} {ms(values)}{note}")
            rows.append([f"{LINES}-line paste, last byte to the settled screen", name + note,
                         *figures(values)])
    refused = 2000
    print(f"A paste of {refused} characters into a full line in insert mode, every one refused, "
          "and a key behind it; from the paste's last byte to the key's answer:")
    answers = [key_after_refused_paste(scrivo, refused, args.quiet) for _ in range(args.runs)]
    print(f"  scrivo  {ms(answers)}")
    rows.append([f"{refused} refused characters, then a key: to its answer", "scrivo",
                 *figures(answers)])
    write_report(args, len(text), rows)
    return 0


def figures(values):
    """The median, minimum and maximum in ms, n/a where no run answered."""
    values = [v for v in values if v is not None]
    if not values:
        return ["n/a", "", ""]
    return [f"{statistics.median(values) * 1000:.1f}", f"{min(values) * 1000:.1f}",
            f"{max(values) * 1000:.1f}"]


def write_report(args, size, rows):
    paragraph = (f"`python3 bench/paste.py`: on an 80x25 pseudo-terminal, a bracketed paste of "
                 f"{LINES} lines of prose ({size} bytes) into an empty document, Scrivo and nano "
                 "in each run, interleaved, from the paste's last byte to the settled screen (the "
                 f"last byte before {args.quiet} s of quiet); each editor saves what it got and "
                 "the text is checked whole. Then a paste into a full line in Scrivo's insert "
                 "mode, every character refused, with a key right behind it: from the paste's "
                 f"last byte to that key's answer. {args.runs} runs.")
    table = results_file.markdown_table(["figure", "program", "median (ms)", "min (ms)",
                                         "max (ms)"], rows)
    results_file.replace_report(args.results, "paste", "Paste", [paragraph], table)


if __name__ == "__main__":
    sys.exit(main())
