"""The benchmark's scenarios as data: the document each one needs, how each editor is started
for it, the keys that drive it and the rows of the table it fills.

A scenario is run once per program and run, each time in a fresh folder with a fresh process.
The programs are Scrivo and the editors users know (nano, vim.tiny, joe); the spelling scenario
also times `aspell list` and `hunspell -l` as whole processes (a Plan with `process` set).
An editor's steps are of four kinds: Keys (many keys, one measurement each, medians), Action (one key
whose whole answer is measured), Setup (a key that only brings the program to the next step,
checked with a text the answer must hold) and CloseWarning (Esc on Scrivo's "Hit ESC to
continue" window, when one is open).
"""

import random
from dataclasses import dataclass, field

from english_text import english_document

CHANGES = 1000       # the changes before the peak memory of the "changes" scenario
MARGIN = 62          # Scrivo's right margin with the default settings; nano gets the same fill
DOCUMENT_NAME = "DOC"

# Keys as an xterm sends them.
KEY = {
    "down": b"\x1b[B",
    "up": b"\x1b[A",
    "home": b"\x1b[H",
    "ctrl-z": b"\x1a",
    "alt-y": b"\x1by",
    "alt-a": b"\x1ba",
    "f1": b"\x1bOP",
    "alt-q": b"\x1bq",
    "ctrl-c": b"\x03",
    "ctrl-k": b"\x0b",
    "ins": b"\x1b[2~",
    "f2": b"\x1bOQ",
    "f3": b"\x1bOR",
    "f7": b"\x1b[18~",
    "f10": b"\x1b[21~",
    "esc": b"\x1b",
    "enter": b"\r",
    "ctrl-j": b"\n",
    "ctrl-o": b"\x0f",
    "ctrl-x": b"\x18",
}

WORDS = ("lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor "
         "incididunt ut labore et dolore magna aliqua").split()
TYPED_TEXT = "lorem ipsum dolor sit amet "


# --- steps -------------------------------------------------------------------------------

@dataclass
class Keys:
    """Each key on its own, answer measured with the short quiet period."""
    label: str
    keys: list


@dataclass
class Stream:
    """Keys sent one after another as the program takes them, none measured, then the end of
    their whole answer: for what is measured after them (the peak memory)."""
    keys: list


@dataclass
class Action:
    """One key and its whole answer: time to its last byte, bytes, bells."""
    label: str
    key: bytes
    quiet: str = "frame"      # which quiet period ends the answer: "key", "frame", "reformat"
    until: bytes = None       # a text the answer must hold before the quiet period counts


@dataclass
class Setup:
    """A key that leads to the next step; `until` must appear in its answer, else the run of
    this scenario ends there and its rows read n/a."""
    key: bytes
    until: bytes = None


@dataclass
class CloseWarning:
    """Esc when Scrivo shows a "Hit ESC to continue" window; measured when labelled."""
    label: str = None


# --- documents ---------------------------------------------------------------------------

@dataclass
class Document:
    lines: list
    line_end: bytes

    def write(self, path):
        with open(path, "wb") as file:
            file.write(b"".join(line.encode("ascii") + self.line_end for line in self.lines))


def _word_source():
    """Words in an order that is the same in every run but never repeats a line: text whose
    lines repeat every few rows would confuse a renderer's search for rows that moved (a
    scroll) and measure the document instead of the editor."""
    chooser = random.Random(1989)
    while True:
        yield chooser.choice(WORDS)


def _filled_line(words, width):
    """Words with one blank between them, as many as fit in `width`."""
    line = next(words)
    while len(line) + 1 + len(word := next(words)) <= width:
        line += " " + word
    return line


def _justified_line(words, width):
    """A line of exactly `width` characters: words, the blanks between them widened."""
    chosen = _filled_line(words, width).split(" ")
    extra = width - len(" ".join(chosen))
    gaps = max(len(chosen) - 1, 1)
    line = chosen[0]
    for i, word in enumerate(chosen[1:]):
        line += " " * (1 + extra // gaps + (1 if i < extra % gaps else 0)) + word
    return line.ljust(width)


def full_lines(count, words=None):
    """`count` lines of exactly MARGIN characters, words and blanks."""
    words = words or _word_source()
    return [_justified_line(words, MARGIN) for _ in range(count)]


def paragraph_then_text(paragraph_lines):
    """One paragraph of short lines (about 30 characters, none starting with a blank), an
    empty line that ends it, then as many full lines below it."""
    words = _word_source()
    paragraph = [_filled_line(words, 30) for _ in range(paragraph_lines)]
    return paragraph + [""] + full_lines(paragraph_lines, words)


# --- what each program does --------------------------------------------------------------

@dataclass
class Plan:
    """What one program does in one scenario."""
    steps: list
    options: list = field(default_factory=list)  # the editor's command-line options
    document: list = None    # lines of DOC.SCV (Scrivo, CR LF) or DOC.TXT (the others, LF)
    open_at_start: bool = False
    process: list = None     # a whole process timed on the document as its input (aspell)


@dataclass
class Scenario:
    name: str
    title: str
    plans: dict   # program name -> Plan
    rows: list    # (label, {program name: result field}, scale, format)


@dataclass
class Figure:
    """A row of the summary table: where each program's value comes from."""
    label: str
    sources: dict   # program name -> (scenario name, result field)
    scale: float
    form: str


def scrivo_file(document):
    return f"{DOCUMENT_NAME}.SCV", Document(document, b"\r\n")


def text_file(document):
    return f"{DOCUMENT_NAME}.TXT", Document(document, b"\n")


def _type(text):
    return [Setup(character.encode()) for character in text]


def changes_keys(changes, lines, vim=False):
    """`changes` changes, each a letter put in column 1 and a step to the next line: down
    through the document and back up, a new letter on each pass, so that every letter
    changes its line. Scrivo types over the first character, nano and joe insert (then Home),
    vim replaces it in normal mode (r, the letter, then j or k)."""
    keys, line, step, sweep = [], 1, 1, 0
    for _ in range(changes):
        letter = b"xyz"[sweep % 3:sweep % 3 + 1]
        keys += [b"r", letter] if vim else [letter, KEY["home"]]
        if not 1 <= line + step <= lines:
            step, sweep = -step, sweep + 1
        if vim:
            keys.append(b"j" if step > 0 else b"k")
        else:
            keys.append(KEY["down"] if step > 0 else KEY["up"])
        line += step
    return keys


def _per_key_rows(label, programs):
    return _same([
        ("bytes per key, median", label + ".bytes_median", 1, "{:.0f}"),
        ("bytes per key, mean", label + ".bytes_mean", 1, "{:.1f}"),
        ("time per key, key to screen (ms)", label + ".time", 1000, "{:.3f}"),
    ], programs)


def _same(rows, programs):
    return [(label, {p: f for p in programs}, scale, form) for label, f, scale, form in rows]


EDITORS = ("scrivo", "nano", "vim", "joe")


def _popup_scenario():
    """F1 help and the F2 SAVE popup, each opened and closed; joe's help (Ctrl-K H, twice)
    is the comparison, the one help window among the others that opens over the text."""
    ms = [("{} (ms)", ".time", 1000, "{:.1f}"), ("{} (bytes)", ".bytes", 1, "{:.0f}")]
    rows = []
    for label, key in (("F1 help / joe help: open", "help_open"),
                       ("F1 help / joe help: close", "help_close"),
                       ("F2 SAVE popup: open", "save_open"),
                       ("F2 SAVE popup: close", "save_close")):
        for text, suffix, scale, form in ms:
            fields = {"scrivo": key + suffix}
            if key.startswith("help"):
                fields["joe"] = key + suffix
            rows.append((text.format(label), fields, scale, form))
    return Scenario(
        "popup", "F1 help and the F2 SAVE popup opened and closed (Esc); joe: Ctrl-K H twice",
        {"scrivo": Plan([Action("help_open", KEY["f1"], until=b"HELP"),
                         Action("help_close", KEY["esc"]),
                         Action("save_open", KEY["f2"], until=b"SAVE"),
                         Action("save_close", KEY["esc"])]),
         "joe": Plan([Setup(KEY["ctrl-k"]), Action("help_open", b"h"),
                      Setup(KEY["ctrl-k"]), Action("help_close", b"h")])},
        rows)


def build_scenarios(settings):
    """All scenarios, in the order of the table. `settings` holds keys, down_lines,
    document_lines, paragraph_lines and spell_lines."""
    typed = [TYPED_TEXT[i % len(TYPED_TEXT)].encode() for i in range(settings.keys)]
    down_document = full_lines(settings.down_lines)
    down_keys = settings.down_lines - 1   # from line 1 to the last line
    document = full_lines(settings.document_lines)
    paragraph = paragraph_then_text(settings.paragraph_lines)
    english = english_document(settings.spell_lines)
    nano_fill = ["--breaklonglines", f"--fill={MARGIN}"]
    vim_fill = ["-c", f"set tw={MARGIN}"]
    joe_fill = ["-wordwrap", "-rmargin", str(MARGIN)]
    down = [Keys("down", [KEY["down"]] * down_keys)]
    changes = changes_keys(CHANGES, settings.down_lines)
    return [
        Scenario(
            "startup", "start-up on a new file, first frame, memory",
            {name: Plan([]) for name in EDITORS},
            _same([
                ("start-up to first frame (ms)", "startup", 1000, "{:.1f}"),
                ("first frame (bytes)", "frame_bytes", 1, "{:.0f}"),
                ("peak memory, VmHWM (MB)", "memory", 1, "{:.2f}"),
                ("memory at the end, PSS (MB)", "pss", 1, "{:.2f}"),
            ], EDITORS)),
        Scenario(
            "typing", f'{settings.keys} typed characters of "{TYPED_TEXT}", wrap at {MARGIN}',
            {"scrivo": Plan([Keys("typed", typed)]),
             "nano": Plan([Keys("typed", typed)], options=nano_fill),
             "vim": Plan([Setup(b"i"), Keys("typed", typed)], options=vim_fill),
             "joe": Plan([Keys("typed", typed)], options=joe_fill)},
            _per_key_rows("typed", EDITORS)),
        Scenario(
            "down", f"{down_keys} Down keys through a {settings.down_lines}-line "
                    f"document of {MARGIN}-character lines, loaded at start (vim: j)",
            {"scrivo": Plan([CloseWarning(), *down], document=down_document, open_at_start=True),
             "nano": Plan(down, document=down_document, open_at_start=True),
             "vim": Plan([Keys("down", [b"j"] * down_keys)], document=down_document,
                         open_at_start=True),
             "joe": Plan(down, document=down_document, open_at_start=True)},
            _same([("start-up with the document (ms)", "startup", 1000, "{:.1f}"),
                   ("first frame (bytes)", "frame_bytes", 1, "{:.0f}"),
                   ("peak memory, VmHWM (MB)", "memory", 1, "{:.2f}"),
                   ("memory at the end, PSS (MB)", "pss", 1, "{:.2f}")], EDITORS)
            + _per_key_rows("down", EDITORS)),
        _popup_scenario(),
        Scenario(
            "reformat", f"F7 / nano's Justify (Ctrl-J) / vim gq}} / joe Ctrl-K J on a paragraph "
                        f"of {settings.paragraph_lines} short lines, margin {MARGIN}",
            {"scrivo": Plan([Action("reformat", KEY["f7"], quiet="reformat")],
                            document=paragraph, open_at_start=True),
             "nano": Plan([Action("reformat", KEY["ctrl-j"], quiet="reformat")],
                          options=[f"--fill={MARGIN}"], document=paragraph,
                          open_at_start=True),
             "vim": Plan([Setup(b"g"), Setup(b"q"), Action("reformat", b"}", quiet="reformat")],
                         options=vim_fill, document=paragraph, open_at_start=True),
             "joe": Plan([Setup(KEY["ctrl-k"]), Action("reformat", b"j", quiet="reformat")],
                         options=joe_fill, document=paragraph, open_at_start=True)},
            _same([("key to last byte (ms)", "reformat.time", 1000, "{:.1f}"),
                   ("bytes", "reformat.bytes", 1, "{:.0f}"),
                   ("bells in the answer", "reformat.bells", 1, "{:.0f}")], EDITORS)),
        Scenario(
            "files", f"Get and Save of a {settings.document_lines}-line document "
                     f"(nano, vim: start-up with it; Ctrl-O Enter, :w Enter)",
            {"scrivo": Plan(
                [Setup(KEY["f3"], until=b"retrieve"), *_type(DOCUMENT_NAME),
                 Setup(KEY["enter"], until=b"OK to get"),
                 Action("load", b"y"),
                 CloseWarning("warning"),
                 Setup(KEY["f2"], until=b"SAVE"), *_type(DOCUMENT_NAME),
                 Setup(KEY["enter"], until=b"Overwrite"),
                 Action("save", b"y")],
                document=document),
             "nano": Plan(
                [Setup(KEY["ctrl-o"], until=b"File Name to Write"),
                 Action("save", KEY["enter"], until=b"Wrote")],
                document=document, open_at_start=True),
             "vim": Plan(
                [*_type(":w"), Action("save", KEY["enter"], until=b"written")],
                document=document, open_at_start=True)},
            [("load: last key to screen (ms)",
              {"scrivo": "load.time", "nano": "startup", "vim": "startup"}, 1000, "{:.1f}"),
             ("load: bytes", {"scrivo": "load.bytes", "nano": "frame_bytes",
                              "vim": "frame_bytes"}, 1, "{:.0f}"),
             ("Esc closing the load warning (ms)", {"scrivo": "warning.time"}, 1000, "{:.1f}"),
             ("save: last key to end of output (ms)",
              {"scrivo": "save.time", "nano": "save.time", "vim": "save.time"}, 1000, "{:.1f}"),
             ("save: bytes", {"scrivo": "save.bytes", "nano": "save.bytes",
                              "vim": "save.bytes"}, 1, "{:.0f}")]),
        Scenario(
            "changes", f"{CHANGES:,} changes to a {settings.down_lines}-line document loaded at "
                       "start (a letter in column 1, Home, Down or Up; vim: r, the letter, j or "
                       "k), then the peak memory",
            {"scrivo": Plan([Stream(changes)], document=down_document, open_at_start=True),
             "nano": Plan([Stream(changes)], document=down_document, open_at_start=True),
             "vim": Plan([Stream(changes_keys(CHANGES, settings.down_lines, vim=True))],
                         document=down_document, open_at_start=True),
             "joe": Plan([Stream(changes)], document=down_document, open_at_start=True)},
            _same([("peak memory after the changes, VmHWM (MB)", "memory", 1, "{:.2f}"),
                   ("memory after the changes, PSS (MB)", "pss", 1, "{:.2f}")], EDITORS)),
        Scenario(
            "undo", f"Ctrl/Z and Alt/Y after a Get of the {settings.document_lines}-line document "
                    "and after Alt/A sorting it",
            {"scrivo": Plan(
                [Setup(KEY["f3"], until=b"retrieve"), *_type(DOCUMENT_NAME),
                 Setup(KEY["enter"], until=b"OK to get"), Setup(b"y"), CloseWarning(),
                 Action("undo_get", KEY["ctrl-z"]), Action("redo_get", KEY["alt-y"]),
                 Action("sort", KEY["alt-a"], until=b"Sort in progress"),
                 Action("undo_sort", KEY["ctrl-z"]), Action("redo_sort", KEY["alt-y"])],
                document=document)},
            _same([("Ctrl/Z undoing the Get (ms)", "undo_get.time", 1000, "{:.2f}"),
                   ("Ctrl/Z undoing the Get (bytes)", "undo_get.bytes", 1, "{:.0f}"),
                   ("Alt/Y redoing the Get (ms)", "redo_get.time", 1000, "{:.2f}"),
                   ("Alt/A sorting the document (ms)", "sort.time", 1000, "{:.1f}"),
                   ("Ctrl/Z undoing the sort (ms)", "undo_sort.time", 1000, "{:.2f}"),
                   ("Alt/Y redoing the sort (ms)", "redo_sort.time", 1000, "{:.2f}")],
                  ("scrivo",))),
        Scenario(
            "spell", f"Alt/Q on {settings.spell_lines} lines of English with about 2% misspelt "
                     f"(aspell list, hunspell -l: the whole process on the same text)",
            {"scrivo": Plan([CloseWarning(),
                             Action("spell", KEY["alt-q"], until=b"POSSIBLE ERRORS"),
                             Setup(KEY["esc"])],  # closes the list
                            document=english, open_at_start=True),
             "aspell": Plan([], document=english, process=["aspell", "list", "-d", "en_US"]),
             "hunspell": Plan([], document=english, process=["hunspell", "-l", "-d", "en_US"])},
            [("Alt/Q to the list / whole process (ms)",
              {"scrivo": "spell.time", "aspell": "process.time", "hunspell": "process.time"},
              1000, "{:.1f}")]),
    ]


def _figure(label, field_name, scenario, programs, scale, form):
    return Figure(label, {p: (scenario, field_name) for p in programs}, scale, form)


def summary_figures(settings):
    """The figures that matter, in one table, each against the best other program."""
    lines = settings.down_lines
    return [
        _figure("start-up to the first complete frame, empty (ms)", "startup", "startup",
                EDITORS, 1000, "{:.1f}"),
        _figure(f"start-up with a {lines}-line document (ms)", "startup", "down", EDITORS,
                1000, "{:.1f}"),
        _figure("first frame, empty (bytes)", "frame_bytes", "startup", EDITORS, 1, "{:.0f}"),
        _figure("typed character (ms)", "typed.time", "typing", EDITORS, 1000, "{:.3f}"),
        _figure("typed character (bytes, mean)", "typed.bytes_mean", "typing", EDITORS, 1,
                "{:.1f}"),
        _figure(f"Down through {lines} lines (ms per key)", "down.time", "down", EDITORS,
                1000, "{:.3f}"),
        _figure(f"Down through {lines} lines (bytes per key, mean)", "down.bytes_mean", "down",
                EDITORS, 1, "{:.1f}"),
        Figure("F1 help open / joe help (ms)", {"scrivo": ("popup", "help_open.time"),
                                                "joe": ("popup", "help_open.time")},
               1000, "{:.2f}"),
        Figure("F1 help open / joe help (bytes)", {"scrivo": ("popup", "help_open.bytes"),
                                                   "joe": ("popup", "help_open.bytes")},
               1, "{:.0f}"),
        Figure("F1 help close / joe help (ms)", {"scrivo": ("popup", "help_close.time"),
                                                 "joe": ("popup", "help_close.time")},
               1000, "{:.2f}"),
        Figure("F1 help close / joe help (bytes)", {"scrivo": ("popup", "help_close.bytes"),
                                                    "joe": ("popup", "help_close.bytes")},
               1, "{:.0f}"),
        Figure("F2 SAVE popup open / joe help (ms)", {"scrivo": ("popup", "save_open.time"),
                                                      "joe": ("popup", "help_open.time")},
               1000, "{:.2f}"),
        Figure("F2 SAVE popup open / joe help (bytes)", {"scrivo": ("popup", "save_open.bytes"),
                                                         "joe": ("popup", "help_open.bytes")},
               1, "{:.0f}"),
        Figure("F2 SAVE popup close / joe help (ms)", {"scrivo": ("popup", "save_close.time"),
                                                       "joe": ("popup", "help_close.time")},
               1000, "{:.2f}"),
        Figure("F2 SAVE popup close / joe help (bytes)",
               {"scrivo": ("popup", "save_close.bytes"), "joe": ("popup", "help_close.bytes")},
               1, "{:.0f}"),
        _figure(f"F7 on a {settings.paragraph_lines}-line paragraph / justify (ms)",
                "reformat.time", "reformat", EDITORS, 1000, "{:.1f}"),
        Figure(f"Get of a {settings.document_lines}-line document / open (ms)",
               {"scrivo": ("files", "load.time"), "nano": ("files", "startup"),
                "vim": ("files", "startup")}, 1000, "{:.1f}"),
        Figure(f"Save of a {settings.document_lines}-line document / write (ms)",
               {p: ("files", "save.time") for p in ("scrivo", "nano", "vim")}, 1000, "{:.1f}"),
        Figure("Alt/Q / aspell list, hunspell -l (ms)",
               {"scrivo": ("spell", "spell.time"), "aspell": ("spell", "process.time"),
                "hunspell": ("spell", "process.time")}, 1000, "{:.1f}"),
        _figure("peak memory, VmHWM, empty (MB)", "memory", "startup", EDITORS, 1, "{:.2f}"),
        _figure(f"peak memory, VmHWM, {lines}-line document (MB)", "memory", "down", EDITORS,
                1, "{:.2f}"),
        _figure(f"peak memory, VmHWM, {lines}-line document after {CHANGES:,} changes (MB)",
                "memory", "changes", EDITORS, 1, "{:.2f}"),
        _figure("memory, PSS, empty (MB)", "pss", "startup", EDITORS, 1, "{:.2f}"),
        _figure(f"memory, PSS, {lines}-line document (MB)", "pss", "down", EDITORS, 1,
                "{:.2f}"),
        _figure(f"memory, PSS, {lines}-line document after {CHANGES:,} changes (MB)", "pss",
                "changes", EDITORS, 1, "{:.2f}"),
        Figure(f"Ctrl/Z undoing a Get of {settings.document_lines} lines (ms)",
               {"scrivo": ("undo", "undo_get.time")}, 1000, "{:.2f}"),
        Figure(f"Ctrl/Z undoing Alt/A on {settings.document_lines} lines (ms)",
               {"scrivo": ("undo", "undo_sort.time")}, 1000, "{:.2f}"),
        Figure("Alt/Y redoing that sort (ms)",
               {"scrivo": ("undo", "redo_sort.time")}, 1000, "{:.2f}"),
    ]
