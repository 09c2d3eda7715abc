"""The tables of the benchmark: one section per scenario with the median of the runs for each
program, then the summary of the figures that matter, each against the best other program.
Figures only; nothing is judged."""

import statistics

import results_file

LABEL_WIDTH = 44
COLUMN_WIDTH = 10


def median_of(runs, field):
    values = [r.get(field) for r in runs]
    values = [v for v in values if isinstance(v, (int, float))]
    return statistics.median(values) if values else None


def format_value(value, scale, form):
    return form.format(value * scale) if value is not None else "n/a"


def settings_line(args, names):
    return (f"80x25 pseudo-terminal, TERM=xterm-256color, medians of {args.runs} runs "
            f"(interleaved: each scenario in {', '.join(names)}, once per run); "
            f"end of an answer: {args.quiet_ms:g} ms without output for a key, "
            f"{args.frame_quiet_ms:g} ms for a first frame, a popup, Get, Save, Alt/Q and Esc, "
            f"{args.reformat_quiet_ms:g} ms for a reformat")


def print_section(scenario, results):
    names = [n for n in scenario.plans if results.get((scenario.name, n))]
    print(f"{scenario.name}: {scenario.title}")
    print(f"{'':{LABEL_WIDTH}}" + "".join(f"{n:>{COLUMN_WIDTH}}" for n in names))
    for label, fields, scale, form in scenario.rows:
        line = f"  {label:{LABEL_WIDTH - 2}}"
        for name in names:
            value = (median_of(results[(scenario.name, name)], fields[name])
                     if name in fields else None)
            text = format_value(value, scale, form) if name in fields else ""
            line += f"{text:>{COLUMN_WIDTH}}"
        print(line)


def print_runs(scenarios, names, results):
    """Per scenario and program: how each run ended, and how many keys had an answer."""
    for scenario in scenarios:
        for name in names:
            runs = results.get((scenario.name, name), [])
            if not runs:
                continue
            exits = [r.get("exit") for r in runs]
            clean = sum(1 for e in exits if e == 0)
            line = f"{scenario.name:9} {name:8} exit code 0 in {clean}/{len(runs)} runs"
            if clean != len(runs):
                line += f" (codes {exits})"
            answered = sorted({k for r in runs for k in r if k.endswith(".answered")})
            for key in answered:
                line += f"; {key.split('.')[0]} keys answered {[r.get(key) for r in runs]}"
            print(line)


def print_report(args, scenarios, names, results, echoes):
    print()
    print(settings_line(args, names))
    print()
    for scenario in scenarios:
        print_section(scenario, results)
    echo = [e for e in echoes if e is not None]
    if echo:
        print(f"{'pty round trip, cat echo (ms)':{LABEL_WIDTH}}"
              f"{statistics.median(echo) * 1000:>{COLUMN_WIDTH}.3f}")
    print()
    print_runs(scenarios, names, results)


def summary_rows(figures, names, results):
    """Per figure: its label, a cell per program, the best other program and the ratio."""
    rows = []
    for figure in figures:
        values = {}
        for name, (scenario, field) in figure.sources.items():
            runs = results.get((scenario, name))
            if runs:
                values[name] = median_of(runs, field)
        if not any(v is not None for v in values.values()):
            continue  # a scenario that was not chosen
        cells = [format_value(values[n], figure.scale, figure.form) if n in values else ""
                 for n in names]
        others = {n: v for n, v in values.items() if n != "scrivo" and v is not None}
        best = min(others, key=others.get) if others else None
        ours = values.get("scrivo")
        best_text = (f"{best} {format_value(others[best], figure.scale, figure.form)}"
                     if best else "n/a")
        ratio = f"{ours / others[best]:.2f}x" if best and ours is not None and others[best] \
            else "n/a"
        rows.append([figure.label, *cells, best_text, ratio])
    return rows


def print_summary(args, figures, names, results, echoes, scenarios):
    header = ["figure", *names, "best other", "Scrivo / best"]
    table = results_file.markdown_table(header, summary_rows(figures, names, results))
    echo = [e for e in echoes if e is not None]
    notes = [settings_line(args, names) + "."]
    if echo:
        notes.append(f"The pseudo-terminal's own round trip (cat echoing a byte) is "
                     f"{statistics.median(echo) * 1000:.3f} ms, the floor under every key.")
    notes.append(f"Scenarios: {', '.join(s.name for s in scenarios)}. The figures are medians "
                 "of the runs, lower is better in every row, and the ratio is Scrivo's figure "
                 "over the best of the others. VmHWM is the peak resident memory, PSS the "
                 "resident memory at the end with each shared page divided among the "
                 "processes that map it (both read from /proc just before the quit).")
    print()
    print(table)
    print()
    print("\n".join(notes))
    results_file.replace_report(
        args.results, "terminal", "Terminal scenarios (`bench/run.sh`, `make bench`)",
        notes, table)
