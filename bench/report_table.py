"""The table of the benchmark: one section per scenario, the median of the runs for each
editor and the ratio Scrivo/nano. Figures only; nothing is judged."""

import statistics

LABEL_WIDTH = 40
COLUMN_WIDTH = 12


def median_of(runs, field):
    values = [r.get(field) for r in runs]
    values = [v for v in values if isinstance(v, (int, float))]
    return statistics.median(values) if values else None


def format_value(value, scale, form):
    return form.format(value * scale) if value is not None else "n/a"


def print_header(args, names):
    print()
    print(f"80x25 pseudo-terminal, TERM=xterm-256color, medians of {args.runs} runs "
          f"(interleaved: each scenario in {' then '.join(names)}, once per run)")
    print(f"end of an answer: {args.quiet_ms:g} ms without output for a key, "
          f"{args.frame_quiet_ms:g} ms for a first frame, Get, Save and Esc, "
          f"{args.reformat_quiet_ms:g} ms for F7 and Justify")
    print()
    line = f"{'':{LABEL_WIDTH}}" + "".join(f"{n:>{COLUMN_WIDTH}}" for n in names)
    if len(names) == 2:
        line += f"{names[0] + '/' + names[1]:>{COLUMN_WIDTH + 2}}"
    print(line)


def print_row(label, fields, scale, form, names, runs_of):
    values = [median_of(runs_of(n), fields[n]) if n in fields else None for n in names]
    line = f"  {label:{LABEL_WIDTH - 2}}"
    line += "".join(f"{format_value(v, scale, form):>{COLUMN_WIDTH}}" for v in values)
    if len(names) == 2:
        ratio = f"{values[0] / values[1]:.2f}" if values[0] is not None and values[1] else "n/a"
        line += f"{ratio:>{COLUMN_WIDTH + 2}}"
    print(line)


def print_section(scenario, names, results):
    print(f"{scenario.name}: {scenario.title}")
    for label, fields, scale, form in scenario.rows:
        print_row(label, fields, scale, form, names,
                  lambda n: results.get((scenario.name, n), []))


def print_runs(scenarios, names, results):
    """Per scenario and editor: how each run ended, and how many keys had an answer."""
    for scenario in scenarios:
        for name in names:
            runs = results.get((scenario.name, name), [])
            if not runs:
                continue
            exits = [r.get("exit") for r in runs]
            clean = sum(1 for e in exits if e == 0)
            line = f"{scenario.name:9} {name:7} exit code 0 in {clean}/{len(runs)} runs"
            if clean != len(runs):
                line += f" (codes {exits})"
            answered = sorted({k for r in runs for k in r if k.endswith(".answered")})
            for key in answered:
                line += f"; {key.split('.')[0]} keys answered {[r.get(key) for r in runs]}"
            print(line)


def print_report(args, scenarios, names, results, echoes):
    print_header(args, names)
    for scenario in scenarios:
        print_section(scenario, names, results)
    echo = [e for e in echoes if e is not None]
    if echo:
        print(f"{'pty round trip, cat echo (ms)':{LABEL_WIDTH}}"
              f"{statistics.median(echo) * 1000:>{COLUMN_WIDTH}.3f}")
    print()
    print_runs(scenarios, names, results)
