#!/usr/bin/env python3
"""Spelling suggestions on real misspellings: Scrivo's suggester, aspell and hunspell.

The misspellings and their corrections come from codespell's dictionary (Debian package
codespell): the pairs with one correction that is a single lower-case word of Scrivo's main
word list, and a misspelling that the list lacks, as the POSSIBLE ERRORS list would hold it
(2 to 16 letters a-z or apostrophes). The pairs are split in two halves by their place in
the file: the even ones are the tuning half (the suggester's weights were chosen on it), the
odd ones the report half. --half picks one, --pairs how many (spread evenly over the half;
0 for all).

For each program the same words, in the same order: top-1 (the correction is the first
suggestion), top-5 (among the first five), and the time per word as the whole process
(start, word lists, all the words) divided by the number of words; for Scrivo also the
suggestion time alone. Figures only: nothing passes or fails.
"""

import argparse
import os
import shutil
import subprocess
import sys
import time

import results_file

CODESPELL = "/usr/lib/python3/dist-packages/codespell_lib/data/dictionary.txt"


def word_list(path):
    with open(path, "rb") as f:
        return {line.rstrip(b"\r\n").decode("latin-1") for line in f}


def pairs_from(codespell, words):
    pairs = []
    with open(codespell, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if "->" not in line:
                continue
            wrong, right = line.split("->", 1)
            right = right.strip().rstrip(",").strip()
            if "," in right or " " in right or right != right.lower() or right not in words:
                continue
            if wrong != wrong.lower() or wrong in words or not 2 <= len(wrong) <= 16:
                continue
            if not all("a" <= c <= "z" or c == "'" for c in wrong) or len(right) > 16:
                continue
            pairs.append((wrong, right))
    return pairs


def choose(pairs, half, count):
    chosen = pairs[0::2] if half == "tune" else pairs[1::2] if half == "report" else pairs
    if count and count < len(chosen):
        step = len(chosen) / count
        chosen = [chosen[int(i * step)] for i in range(count)]
    return chosen


def run_scrivo(program, lists, words, weights):
    command = [program]
    for weight in weights:
        command += ["--weight", weight]
    command += lists
    start = time.perf_counter()
    done = subprocess.run(command, input="\n".join(words) + "\n", capture_output=True,
                          text=True, check=True, timeout=600)
    elapsed = time.perf_counter() - start
    answers = {}
    for line in done.stdout.splitlines():
        word, _, suggestions = line.partition("\t")
        answers[word] = suggestions.split(",") if suggestions else []
    inner = dict(line.split() for line in done.stderr.splitlines() if line.count(" ") == 1)
    return answers, elapsed, inner


def run_ispell_pipe(command, words):
    """aspell -a / hunspell -a: one answer block per input line, ended by an empty line."""
    start = time.perf_counter()
    done = subprocess.run(command, input="".join("^" + w + "\n" for w in words),
                          capture_output=True, text=True, timeout=3600)
    elapsed = time.perf_counter() - start
    blocks, current = [], []
    for line in done.stdout.splitlines()[1:]:  # the first line is the banner
        if line == "":
            blocks.append(current)
            current = []
        else:
            current.append(line)
    answers = {}
    for word, block in zip(words, blocks):
        suggestions = []
        for line in block:
            if line.startswith("&"):
                suggestions = [s.strip() for s in line.split(":", 1)[1].split(",")]
                break
        answers[word] = suggestions
    return answers, elapsed


def shares(pairs, answers):
    top1 = sum(1 for wrong, right in pairs if answers.get(wrong, [])[:1] == [right])
    top5 = sum(1 for wrong, right in pairs if right in answers.get(wrong, [])[:5])
    return 100.0 * top1 / len(pairs), 100.0 * top5 / len(pairs)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.environ.get("BUILD_DIR", "build"))
    parser.add_argument("--codespell", default=CODESPELL)
    parser.add_argument("--half", choices=["tune", "report", "all"], default="report")
    parser.add_argument("--pairs", type=int, default=2000)
    parser.add_argument("--weight", action="append", default=[],
                        help="NAME=VALUE for the suggester (tuning)")
    parser.add_argument("--only-scrivo", action="store_true")
    parser.add_argument("--misses", type=int, default=0, help="print this many of Scrivo's misses")
    results_file.add_results_argument(parser)
    args = parser.parse_args()

    dictionary = os.path.join(args.build, "scspell.DIC")
    program = os.path.join(args.build, "src", "speller", "suggestion_bench")
    for needed in (dictionary, program, args.codespell):
        if not os.path.exists(needed):
            sys.exit(f"missing {needed}: build first (make build), and install codespell")
    pairs = choose(pairs_from(args.codespell, word_list(dictionary)), args.half, args.pairs)
    words = [wrong for wrong, _ in pairs]
    print(f"{len(pairs)} pairs of codespell's list, {args.half} half, against {dictionary}")

    rows = []
    answers, elapsed, inner = run_scrivo(program, [dictionary], words, args.weight)
    top1, top5 = shares(pairs, answers)
    rows.append(("scrivo", top1, top5, 1000 * elapsed / len(words),
                 f"suggesting alone {float(inner.get('ms_per_word', 0)):.3f} ms/word, "
                 f"lists loaded in {float(inner.get('load_ms', 0)):.1f} ms"))
    if args.misses:
        shown = 0
        for wrong, right in pairs:
            if answers.get(wrong, [])[:1] != [right] and shown < args.misses:
                print(f"  miss: {wrong} -> {right}: {', '.join(answers.get(wrong, []))}")
                shown += 1
    if not args.only_scrivo:
        for name, command in (("aspell", ["aspell", "-a", "-d", "en_US"]),
                              ("hunspell", ["hunspell", "-a", "-d", "en_US"])):
            if shutil.which(command[0]) is None:
                rows.append((name, None, None, None, "not installed"))
                continue
            answers, elapsed = run_ispell_pipe(command, words)
            top1, top5 = shares(pairs, answers)
            rows.append((name, top1, top5, 1000 * elapsed / len(words), ""))

    print(f"{'program':<10} {'top-1':>7} {'top-5':>7} {'ms/word':>9}  note")
    for name, top1, top5, ms, note in rows:
        if top1 is None:
            print(f"{name:<10} {'n/a':>7} {'n/a':>7} {'n/a':>9}  {note}")
        else:
            print(f"{name:<10} {top1:6.1f}% {top5:6.1f}% {ms:9.3f}  {note}")
    write_report(args, len(pairs), dictionary, rows)


def write_report(args, pairs, dictionary, rows):
    how = (f"{pairs} pairs of codespell's `dictionary.txt`, the {args.half} half "
           f"(`--pairs {args.pairs}`), against `{dictionary}`; each misspelling goes to "
           "`suggestion_bench` (Scrivo's suggester with the word list as the popup reads it), "
           "`aspell -a -d en_US` and `hunspell -a -d en_US`, in the same order. Top-1: the "
           "correction is the first suggestion; top-5: it is among the first five (higher is "
           "better). The time per word is the whole process, start-up and word lists "
           "included, divided by the words.")
    if args.weight:
        how += f" The suggester's weights were changed: {', '.join(args.weight)}."
    table = results_file.markdown_table(
        ["program", "top-1", "top-5", "ms per word", "note"],
        [[name, "n/a", "n/a", "n/a", note] if top1 is None else
         [name, f"{top1:.1f}%", f"{top5:.1f}%", f"{ms:.3f}", note]
         for name, top1, top5, ms, note in rows])
    results_file.replace_report(args.results, "suggestions",
                                "Spelling suggestions (`bench/suggestions.py`)", [how], table)


if __name__ == "__main__":
    main()
