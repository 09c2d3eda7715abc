"""The benchmark's scenarios as data: the document each one needs, how each editor is started
for it, the keys that drive it and the rows of the table it fills.

A scenario is run once per editor and run, each time in a fresh folder with a fresh process.
Its steps are of four kinds: Keys (many keys, one measurement each, medians), Action (one key
whose whole answer is measured), Setup (a key that only brings the program to the next step,
checked with a text the answer must hold) and CloseWarning (Esc on Scrivo's "Hit ESC to
continue" window, when one is open).
"""

import random
from dataclasses import dataclass, field

MARGIN = 62          # Scrivo's right margin with the default settings; nano gets the same fill
DOCUMENT_NAME = "DOC"

# Keys as an xterm sends them.
KEY = {
    "down": b"\x1b[B",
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


# --- what each editor does ---------------------------------------------------------------

@dataclass
class Plan:
    """What one editor does in one scenario."""
    steps: list
    options: list = field(default_factory=list)  # nano's command-line options
    document: list = None    # lines of DOC.SCV (Scrivo, CR LF) or DOC.TXT (nano, LF)
    open_at_start: bool = False


@dataclass
class Scenario:
    name: str
    title: str
    plans: dict   # editor name -> Plan
    rows: list    # (label, {editor name: result field}, scale, format)


def scrivo_file(document):
    return f"{DOCUMENT_NAME}.SCV", Document(document, b"\r\n")


def nano_file(document):
    return f"{DOCUMENT_NAME}.TXT", Document(document, b"\n")


def _type(text):
    return [Setup(character.encode()) for character in text]


def _per_key_rows(label):
    return [
        ("bytes per key, median", label + ".bytes_median", 1, "{:.0f}"),
        ("bytes per key, mean", label + ".bytes_mean", 1, "{:.1f}"),
        ("time per key, key to screen (ms)", label + ".time", 1000, "{:.3f}"),
    ]


def _same(rows, editors=("scrivo", "nano")):
    return [(label, {e: f for e in editors}, scale, form) for label, f, scale, form in rows]


def build_scenarios(settings):
    """All scenarios, in the order of the table. `settings` holds keys, down_keys,
    document_lines and paragraph_lines."""
    typed = [TYPED_TEXT[i % len(TYPED_TEXT)].encode() for i in range(settings.keys)]
    document = full_lines(settings.document_lines)
    paragraph = paragraph_then_text(settings.paragraph_lines)
    fill = ["--breaklonglines", f"--fill={MARGIN}"]
    return [
        Scenario(
            "startup", "start-up on a new file, first frame, memory",
            {"scrivo": Plan([]), "nano": Plan([])},
            _same([
                ("start-up to first frame (ms)", "startup", 1000, "{:.1f}"),
                ("first frame (bytes)", "frame_bytes", 1, "{:.0f}"),
                ("peak memory, VmHWM (MB)", "memory", 1, "{:.1f}"),
                ("ru_maxrss incl. fork image (MB)", "maxrss", 1, "{:.1f}"),
            ])),
        Scenario(
            "typing", f'{settings.keys} typed characters of "{TYPED_TEXT}", wrap at {MARGIN}',
            {"scrivo": Plan([Keys("typed", typed)]),
             "nano": Plan([Keys("typed", typed)], options=fill)},
            _same(_per_key_rows("typed"))),
        Scenario(
            "ins", f"{settings.keys} Ins keys (insert mark redrawn; nano has no such key)",
            {"scrivo": Plan([Keys("ins", [KEY["ins"]] * settings.keys)])},
            _same(_per_key_rows("ins"), ("scrivo",))),
        Scenario(
            "down", f"{settings.down_keys} Down keys through a {settings.document_lines}-line "
                    f"document of {MARGIN}-character lines, loaded at start",
            {"scrivo": Plan([CloseWarning(), Keys("down", [KEY["down"]] * settings.down_keys)],
                            document=document, open_at_start=True),
             "nano": Plan([Keys("down", [KEY["down"]] * settings.down_keys)],
                          document=document, open_at_start=True)},
            _same([("start-up with the document (ms)", "startup", 1000, "{:.1f}"),
                   ("first frame (bytes)", "frame_bytes", 1, "{:.0f}")]
                  + _per_key_rows("down")
                  + [("peak memory, VmHWM (MB)", "memory", 1, "{:.1f}")])),
        Scenario(
            "reformat", f"F7 / nano's Justify (Ctrl-J) on a paragraph of "
                        f"{settings.paragraph_lines} short lines, margin {MARGIN}",
            {"scrivo": Plan([Action("reformat", KEY["f7"], quiet="reformat")],
                            document=paragraph, open_at_start=True),
             "nano": Plan([Action("reformat", KEY["ctrl-j"], quiet="reformat")],
                          options=[f"--fill={MARGIN}"], document=paragraph,
                          open_at_start=True)},
            _same([("key to last byte (ms)", "reformat.time", 1000, "{:.1f}"),
                   ("bytes", "reformat.bytes", 1, "{:.0f}"),
                   ("bells in the answer", "reformat.bells", 1, "{:.0f}")])),
        Scenario(
            "files", f"Get and Save of a {settings.document_lines}-line document "
                     f"(nano: start-up with it, Ctrl-O Enter)",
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
                document=document, open_at_start=True)},
            [("load: last key to screen (ms)", {"scrivo": "load.time", "nano": "startup"},
              1000, "{:.1f}"),
             ("load: bytes", {"scrivo": "load.bytes", "nano": "frame_bytes"}, 1, "{:.0f}"),
             ("Esc closing the load warning (ms)", {"scrivo": "warning.time"}, 1000, "{:.1f}"),
             ("Esc closing the load warning (bytes)", {"scrivo": "warning.bytes"}, 1, "{:.0f}"),
             ("save: last key to end of output (ms)", {"scrivo": "save.time", "nano": "save.time"},
              1000, "{:.1f}"),
             ("save: bytes", {"scrivo": "save.bytes", "nano": "save.bytes"}, 1, "{:.0f}")]),
    ]
