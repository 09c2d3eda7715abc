"""bench/RESULTS.md holds the last figures of every benchmark, each benchmark's report between
the markers `<!-- bench: NAME -->` and `<!-- end: NAME -->`. A benchmark rewrites only its own
report and keeps the others as they are, so that a run of one of them alone loses nothing."""

import datetime
import os
import platform
import re
import tempfile

DEFAULT_PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "RESULTS.md")

# The reports in the order of the file; one of another name goes after them.
ORDER = ("terminal", "directory-browser", "suggestions", "spell-check", "print-pdf", "replace",
         "paste", "information", "esc-key")

HEADER = ("# Benchmark results\n\n"
          "`make bench` runs every benchmark below; each one writes only its own report here, "
          "with the date, the machine and how it measured, and a benchmark run alone leaves the "
          "others' reports as they were (bench/README.md). The figures are the ones seen on "
          "that run; lower is better unless a row says otherwise.\n")

REPORT = re.compile(r"<!-- bench: (?P<name>[\w-]+) -->\n(?P<body>.*?)<!-- end: (?P=name) -->\n?",
                    re.DOTALL)


def add_results_argument(parser):
    parser.add_argument("--results", default=DEFAULT_PATH,
                        help="Markdown file whose report of this benchmark is replaced "
                             "('' writes none)")


def machine():
    """The kernel, the processor's model and the number of cores."""
    model = platform.processor() or platform.machine()
    try:
        with open("/proc/cpuinfo") as info:
            for line in info:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    return (f"{platform.system()} {platform.release()} {platform.machine()}, {model}, "
            f"{os.cpu_count()} cores")


def measured_line():
    """The date, the machine, and how busy the machine was: the figures are only as quiet as
    the other work on it let them be."""
    when = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    load = os.getloadavg()[0]
    return f"Measured {when} on {machine()}; load average {load:.1f} at the end of the run."


def markdown_table(header, rows):
    lines = ["| " + " | ".join(header) + " |",
             "|" + "|".join("---" for _ in header) + "|"]
    lines += ["| " + " | ".join(str(cell) for cell in row) + " |" for row in rows]
    return "\n".join(lines)


def read_reports(path):
    """{name: body} of the reports in the file, in their order; {} when there is none."""
    try:
        with open(path, encoding="utf-8") as results:
            text = results.read()
    except FileNotFoundError:
        return {}
    return {match["name"]: match["body"] for match in REPORT.finditer(text)}


def ordered(reports):
    known = [name for name in ORDER if name in reports]
    return known + [name for name in reports if name not in ORDER]


def replace_report(path, name, title, paragraphs, table):
    """Writes the report `name` (a title, the date and machine, the paragraphs saying how it
    was measured, the table) in place of the one the file held, keeping the others. The file
    is written new beside the old one and renamed over it, so that a run that breaks off
    leaves the old file whole."""
    if not path:
        return
    body = "\n\n".join([f"## {title}", measured_line(), *paragraphs, table]) + "\n"
    reports = read_reports(path)
    reports[name] = body
    text = HEADER + "".join(f"\n<!-- bench: {n} -->\n{reports[n]}<!-- end: {n} -->\n"
                            for n in ordered(reports))
    folder = os.path.dirname(os.path.abspath(path))
    handle, temporary = tempfile.mkstemp(prefix=".RESULTS-", suffix=".md", dir=folder)
    try:
        with os.fdopen(handle, "w", encoding="utf-8") as out:
            out.write(text)
        mask = os.umask(0)
        os.umask(mask)
        os.chmod(temporary, 0o666 & ~mask)  # mkstemp's 0600 would hide it from the others
        os.replace(temporary, path)
    except BaseException:
        os.unlink(temporary)
        raise
    print(f"wrote the {name} report into {path}")
