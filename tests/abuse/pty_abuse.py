#!/usr/bin/python3
"""Random bytes and keys into the real program on a pseudo-terminal.

Printable text, control bytes, escape sequences whole and cut, invalid UTF-8, F-keys and
Alt-letters go in; the program must never die and never stop answering, and it must end by
Quit with the terminal modes as they were (`stty -g` before and after). Every few hundred
keys, when the program is idle, a terminal model fed everything it wrote (pyte) must equal a
fresh model fed only the full repaint that a SIGWINCH forces: the painter's updates never
drift from the screen it keeps.

usage: pty_abuse.py PATH/TO/scrivo [--keys N] [--seeds A,B,...] [--check-every N]
SCRIVO_SOAK=long makes the defaults the long form. Exit 0 on success, 77 when pyte is missing,
1 on a failure.
"""

import argparse
import collections
import concurrent.futures
import fcntl
import os
import platform
import random
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time

sys.path.insert(0, "/usr/lib/python3/dist-packages")  # Debian's python3-pyte
try:
    import pyte
except ImportError:
    print("SKIP: pyte is not installed (Debian package python3-pyte)")
    sys.exit(77)

ROWS, COLUMNS = 25, 80
QUIET = 0.3          # seconds without output that count as idle where the system does not
                     # tell what the program waits in (the Esc wait is 25 ms)
SETTLE = 0.02        # seconds the program must go on waiting for a key, every key read: bytes
                     # still on their way through the terminal would have woken it
ANSWER_TIME = 15.0   # seconds the program may go without writing or reading anything
LONGEST_REST = 180.0  # seconds the program may take to work through the keys sent

# Control bytes are all sent except Ctrl/G and Ctrl/P: those name another folder, and the
# random text could name "/" there, where the browser deletes files and saves land.
CONTROLS = [b for b in range(0x20) if b not in (0x07, 0x10)] + [0x7F]
PRINTABLE = bytes(c for c in range(0x20, 0x7F) if c not in b"/\\")

CSI, SS3 = b"\x1b[", b"\x1bO"
KEY_SEQUENCES = (
    [CSI + bytes([c]) for c in b"ABCDHFZ"] + [SS3 + bytes([c]) for c in b"ABCDHFPQRS"] +
    [CSI + n + b"~" for n in (b"1", b"2", b"3", b"4", b"5", b"6", b"7", b"8", b"11", b"12",
                               b"13", b"14", b"15", b"17", b"18", b"19", b"20", b"23", b"24",
                               b"25", b"34")] +
    [CSI + b"5;5~", CSI + b"6;5~", CSI + b"1;3P", CSI + b"1;5P", CSI + b"[A", CSI + b"[E"] +
    [CSI + b"1;" + str(m).encode() + bytes([c]) for m in range(2, 9) for c in b"ABCDHFPQRS"] +
    [CSI + b"M !!", CSI + b"<0;10;5M", CSI + b"<0;10;5m", CSI + b"200~", CSI + b"201~",
     CSI + b"I", CSI + b"O"])
# Characters of code page 437 in UTF-8, and some it lacks.
GLYPHS = "éüâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥ƒáíóúñÑ░▒▓│┤╡╢╖═║╗╝╜╛┐└┴┬├─┼█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■"
FOREIGN = "€ŁŠ漢字😀\u200b\ufeff"
INVALID_UTF8 = [b"\x80", b"\xbf", b"\xc3", b"\xe2\x95", b"\xf0\x9f\x98", b"\xc1\x81",
                b"\xe0\x80\xaf", b"\xed\xa0\x80", b"\xf8\x88\x80\x80\x80", b"\xfe", b"\xff",
                b"\xc3\x28", b"\xf4\x90\x80\x80"]
# Esc with nothing after it for longer than the Esc wait: the key that leaves popups.
LONE_ESC = b"\x1b"
# F10 would end the run before its time; every form of it is rewritten to F11.
F10 = re.compile(rb"(\x1b\[|\x9b)0*21(;0*1)?~")


def random_key(rng):
    kind = rng.randrange(100)
    if kind < 34:
        return bytes([rng.choice(PRINTABLE)])
    if kind < 42:
        return bytes([rng.choice(CONTROLS)])
    if kind < 62:
        return rng.choice(KEY_SEQUENCES)
    if kind < 70:
        return b"\x1b" + bytes([rng.choice(PRINTABLE)])  # Alt-letters and more
    if kind < 76:
        whole = rng.choice(KEY_SEQUENCES)
        return whole[:rng.randrange(1, len(whole))]  # cut: the next key follows at once
    if kind < 83:
        return rng.choice(INVALID_UTF8)
    if kind < 90:
        return rng.choice(GLYPHS).encode()
    if kind < 92:
        return rng.choice(FOREIGN).encode()
    if kind < 94:
        return CSI + b"1" * rng.randrange(20, 80) + b"~"  # an over-long sequence
    if kind < 96:
        return bytes([rng.randrange(256)])
    if kind < 98:
        return LONE_ESC
    return b"\r"


class BceScreen(pyte.Screen):
    """pyte's screen as xterm-256color behaves: erasing and scrolling fill with the pen's
    background (bce), and SU / SD (CSI S / CSI T) scroll the margins."""

    def __init__(self, columns, lines):
        super().__init__(columns, lines)
        self.buffer = collections.defaultdict(self.default_line)
        self.reset()

    def default_line(self):
        line = pyte.screens.StaticDefaultDict(self.default_char)
        for x in range(self.columns):
            line[x] = self.default_char
        return line

    def fill(self, first, last):
        for y in range(max(first, 0), min(last, self.lines - 1) + 1):
            line = pyte.screens.StaticDefaultDict(self.default_char)
            for x in range(self.columns):
                line[x] = self.cursor.attrs
            self.buffer[y] = line

    def set_margins(self, *margins, private=False):
        """CSI ? n r is xterm's XTRESTORE, which puts a saved mode back; pyte takes every
        CSI r for a scroll region."""
        if not private:
            super().set_margins(*margins)

    def select_graphic_rendition(self, *attrs, private=False):
        """90..97 and 100..107 are bright colours of their own, as in xterm; pyte makes
        them bold, which a later 37 would not undo."""
        if not attrs or private:
            return super().select_graphic_rendition(*attrs, private=private)
        plain, queue = [], list(attrs)
        while queue:
            attr = queue.pop(0)
            if attr in (38, 48):  # 38;5;n and 38;2;r;g;b carry their own numbers
                taken = 2 if queue[:1] == [5] else 4 if queue[:1] == [2] else 0
                plain += [attr] + queue[:taken]
                del queue[:taken]
            elif 90 <= attr <= 97 or 100 <= attr <= 107:
                if plain:
                    super().select_graphic_rendition(*plain)
                    plain = []
                if attr <= 97:
                    bright = dict(fg="bright" + pyte.graphics.FG_AIXTERM[attr])
                else:
                    bright = dict(bg="bright" + pyte.graphics.BG_AIXTERM[attr])
                self.cursor.attrs = self.cursor.attrs._replace(**bright)
            else:
                plain.append(attr)
        if plain:
            super().select_graphic_rendition(*plain)

    def margins_now(self):
        return self.margins or pyte.screens.Margins(0, self.lines - 1)

    def index(self):
        scrolls = self.cursor.y == self.margins_now().bottom
        super().index()
        if scrolls:
            self.fill(self.margins_now().bottom, self.margins_now().bottom)

    def reverse_index(self):
        scrolls = self.cursor.y == self.margins_now().top
        super().reverse_index()
        if scrolls:
            self.fill(self.margins_now().top, self.margins_now().top)

    def insert_lines(self, count=None):
        count = count or 1
        top, bottom = self.margins_now()
        inside = top <= self.cursor.y <= bottom
        super().insert_lines(count)
        if inside:
            self.fill(self.cursor.y, min(self.cursor.y + count - 1, bottom))

    def delete_lines(self, count=None):
        count = count or 1
        top, bottom = self.margins_now()
        inside = top <= self.cursor.y <= bottom
        super().delete_lines(count)
        if inside:
            self.fill(max(bottom - count + 1, self.cursor.y), bottom)

    def scroll_up(self, count=None):
        y = self.cursor.y
        self.cursor.y = self.margins_now().bottom
        for _ in range(count or 1):
            self.index()
        self.cursor.y = y

    def scroll_down(self, count=None):
        y = self.cursor.y
        self.cursor.y = self.margins_now().top
        for _ in range(count or 1):
            self.reverse_index()
        self.cursor.y = y


class Stream(pyte.ByteStream):
    csi = dict(pyte.ByteStream.csi, S="scroll_up", T="scroll_down")
    events = pyte.ByteStream.events | {"scroll_up", "scroll_down"}


def look(cell):
    """A cell as it looks: a blank shows only its background, whatever its pen's colour."""
    if cell.data in (" ", "\xa0"):  # code page 437's 0xFF is a blank too
        return (" ", cell.fg if cell.reverse else cell.bg)
    return (cell.data, cell.fg, cell.bg, cell.bold, cell.reverse, cell.underscore)


def cells(screen):
    """What a screen shows, with its colours and its cursor."""
    rows = []
    for y in range(screen.lines):
        line = screen.buffer[y]
        rows.append(tuple(look(line[x]) for x in range(screen.columns)))
    # Where a hidden cursor stands does not show.
    cursor = (None, None, True) if screen.cursor.hidden else (screen.cursor.x, screen.cursor.y, False)
    return rows, cursor


class Failure(Exception):
    pass


# The numbers of poll and ppoll, where /proc/<pid>/syscall can tell a wait for a key.
WAIT_CALLS = {"x86_64": (7, 271), "aarch64": (None, 73)}.get(platform.machine())


def waits_for_key(pid):
    """Whether the process is blocked in a wait for input without a time limit (poll with -1,
    ppoll without a timeout), as /proc/<pid>/syscall tells; None where it does not tell."""
    if WAIT_CALLS is None:
        return None
    try:
        with open(f"/proc/{pid}/syscall") as status:
            words = status.read().split()
    except OSError:
        return None
    if not words:
        return None
    if words[0] == "running" or len(words) < 4:
        return False
    number, timeout = int(words[0]), int(words[3], 16)
    poll_call, ppoll_call = WAIT_CALLS
    if number == poll_call:
        return timeout & 0xFFFFFFFF == 0xFFFFFFFF
    return number == ppoll_call and timeout == 0


class Program:
    def __init__(self, binary, folder, build):
        self.master, self.slave = os.openpty()
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
        self.modes_before = self.stty()
        self.screen = BceScreen(COLUMNS, ROWS)
        self.stream = Stream(self.screen)
        env = {"TERM": "xterm-256color", "HOME": folder, "LANG": "C.UTF-8",
               "PATH": build + ":/usr/bin:/bin", "SCRIVO_LPT1": folder + "/lpt1.out"}

        def controlling_terminal():
            os.setsid()
            fcntl.ioctl(0, termios.TIOCSCTTY, 0)

        self.process = subprocess.Popen([binary], cwd=folder, env=env, stdin=self.slave,
                                        stdout=self.slave, stderr=self.slave,
                                        preexec_fn=controlling_terminal, close_fds=True)
        os.set_blocking(self.master, False)

    def stty(self):
        return subprocess.run(["stty", "-g"], stdin=self.slave, capture_output=True,
                              text=True, check=True).stdout.strip()

    def unread_input(self):
        return struct.unpack("i", fcntl.ioctl(self.slave, termios.FIONREAD, b"\0\0\0\0"))[0]

    def read(self, timeout):
        """Output that arrives within `timeout` seconds, or b"" when none does."""
        ready, _, _ = select.select([self.master], [], [], timeout)
        if not ready:
            return b""
        try:
            return os.read(self.master, 1 << 16)
        except (BlockingIOError, OSError):
            return b""

    def drain(self):
        while True:
            out = self.read(0)
            if not out:
                return
            self.stream.feed(out)

    def write(self, data):
        view = memoryview(data)
        deadline = time.monotonic() + ANSWER_TIME
        while view:
            self.alive_or_fail()
            _, writable, _ = select.select([], [self.master], [], 0.05)
            if writable:
                try:
                    view = view[os.write(self.master, view):]
                except BlockingIOError:
                    pass
            self.drain()
            if time.monotonic() > deadline:
                raise Failure("the program stopped reading keys")

    def alive_or_fail(self):
        code = self.process.poll()
        if code is not None:
            raise Failure(f"the program ended by itself with status {code}")

    def wait_idle(self, feed):
        """Waits until every key is read and answered: the program has waited for the next
        key for SETTLE seconds (or, where the system does not tell, written nothing for QUIET
        seconds), or it has ended."""
        # A program that beeps at every key of a long queue takes its time; only one that
        # neither writes nor reads for ANSWER_TIME is stuck.
        start = time.monotonic()
        quiet_since = progress = start
        waiting_since = None
        received, unread = 0, self.unread_input()
        while self.process.poll() is None:
            now = time.monotonic()
            if now - progress > ANSWER_TIME or now - start > LONGEST_REST:
                raise Failure(f"the program did not come to rest in {now - start:.0f} s: "
                              f"{received} bytes of output meanwhile, {unread} bytes of keys "
                              f"unread; the screen:\n" + "\n".join(self.screen.display))
            out = self.read(0.005)
            still_unread = self.unread_input()
            if out:
                feed(out)
                received += len(out)
                quiet_since = progress = time.monotonic()
            if still_unread < unread:
                progress = time.monotonic()
            unread = still_unread
            waiting = waits_for_key(self.process.pid) if unread == 0 and not out else False
            if waiting is None:
                if unread == 0 and time.monotonic() - quiet_since >= QUIET:
                    return
            elif not waiting:
                waiting_since = None
            elif waiting_since is None:
                waiting_since = time.monotonic()
            elif time.monotonic() - waiting_since >= SETTLE:
                return

    def check_repaint(self, where):
        self.wait_idle(self.stream.feed)
        self.alive_or_fail()
        before = cells(self.screen)
        fresh = BceScreen(COLUMNS, ROWS)
        fresh_stream = Stream(fresh)
        # A resize keeps the terminal's pen, cursor mode and margins; only the cells are new.
        fresh.cursor.attrs = self.screen.cursor.attrs
        fresh.cursor.hidden = self.screen.cursor.hidden
        fresh.margins = self.screen.margins
        self.process.send_signal(signal.SIGWINCH)
        got = []
        self.wait_idle(got.append)
        if not got:
            raise Failure(f"{where}: no repaint came after SIGWINCH")
        output = b"".join(got)
        self.stream.feed(output)
        fresh_stream.feed(output)
        after = cells(fresh)
        if after != before:
            raise Failure(f"{where}: the screen drifted from the program's grid\n" +
                          describe(before, after))
        if cells(self.screen) != after:
            raise Failure(f"{where}: the repaint did not draw the whole screen\n" +
                          describe(cells(self.screen), after))

    def quit(self):
        """Leaves whatever popup is open and answers Quit with Y."""
        for attempt in range(40):
            for key in (b"\x1b", b"\x1b", b"n", b"\x1b", b"\x1b[21~", b"y"):
                if self.process.poll() is not None:
                    break
                try:
                    self.write(key)
                    self.wait_idle(self.stream.feed)
                except Failure:
                    break
            try:
                self.process.wait(timeout=0.5 + attempt * 0.1)
                break
            except subprocess.TimeoutExpired:
                continue
        else:
            raise Failure("Quit did not end the program")
        self.drain()
        if self.process.returncode != 0:
            raise Failure(f"the program ended with status {self.process.returncode}")
        modes_after = self.stty()
        if modes_after != self.modes_before:
            raise Failure(f"terminal modes changed:\n before {self.modes_before}\n after  "
                          f"{modes_after}")

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        for fd in (self.master, self.slave):
            try:
                os.close(fd)
            except OSError:
                pass


def describe(before, after):
    lines = []
    (rows_a, cursor_a), (rows_b, cursor_b) = before, after
    for y, (a, b) in enumerate(zip(rows_a, rows_b)):
        if a != b:
            lines.append(f"row {y + 1:2} kept:     {''.join(c[0] for c in a)}")
            lines.append(f"row {y + 1:2} repaint:  {''.join(c[0] for c in b)}")
            for x, (ca, cb) in enumerate(zip(a, b)):
                if ca != cb:
                    lines.append(f"   first cell that differs: column {x + 1}: {ca} / {cb}")
                    break
    if cursor_a != cursor_b:
        lines.append(f"cursor (x, y, hidden) kept {cursor_a}, repaint {cursor_b}")
    return "\n".join(lines[:40])


def soak(binary, seed, keys, check_every):
    rng = random.Random(seed)
    folder = tempfile.mkdtemp(prefix="scrivo-abuse-")
    program = Program(binary, folder, os.path.dirname(binary))
    sent = []
    try:
        program.check_repaint(f"seed {seed}, at start")
        checks = 1
        for n in range(1, keys + 1):
            key = random_key(rng)
            sent.append(key)
            if key is LONE_ESC:
                # Nothing comes just before it or after it: what was sent before is answered
                # first, and the Esc wait has passed before the next key goes.
                program.wait_idle(program.stream.feed)
                program.write(key)
                program.wait_idle(program.stream.feed)
            else:
                program.write(F10.sub(b"\x1b[23~", key))
            if n % check_every == 0:
                program.check_repaint(f"seed {seed}, after key {n}")
                checks += 1
        program.check_repaint(f"seed {seed}, after the last key")
        program.quit()
        return checks + 1
    except Failure as failure:
        tail = b"".join(sent[-30:])
        raise Failure(f"{failure}\nafter {len(sent)} keys; the last ones sent: {tail!r}") from None
    finally:
        program.kill()
        shutil.rmtree(folder, ignore_errors=True)


def signal_check(binary, signal_number):
    """Unsaved text and a termination signal: the copy is written and the terminal given back."""
    folder = tempfile.mkdtemp(prefix="scrivo-abuse-")
    program = Program(binary, folder, os.path.dirname(binary))
    name = signal.Signals(signal_number).name
    try:
        program.wait_idle(program.stream.feed)
        program.write(b"Dear Ann,\rthe letter.")
        program.wait_idle(program.stream.feed)
        program.process.send_signal(signal_number)
        try:
            status = program.process.wait(timeout=ANSWER_TIME)
        except subprocess.TimeoutExpired:
            raise Failure(f"{name} did not end the program") from None
        program.drain()
        if status != 128 + signal_number:
            raise Failure(f"{name}: status {status}")
        copy = os.path.join(folder, "scrivo.save")
        try:
            with open(copy, "rb") as saved:
                text = saved.read()
        except OSError:
            raise Failure(f"{name}: no copy at {copy}") from None
        # The copy holds the lines up to lastLine, which may end in empty ones.
        if text.rstrip(b"\r\n") != b"Dear Ann,\r\nthe letter.":
            raise Failure(f"{name}: the copy holds {text!r}")
        modes_after = program.stty()
        if modes_after != program.modes_before:
            raise Failure(f"{name}: terminal modes changed")
        return f"{name} with unsaved text: the copy written, the terminal modes kept"
    finally:
        program.kill()
        shutil.rmtree(folder, ignore_errors=True)


def run_signal(binary, signal_number):
    try:
        return True, signal_check(binary, signal_number)
    except Failure as failure:
        return False, f"FAIL: {failure}"


def run_seed(binary, seed, keys, check_every):
    """One seed, in a process of its own: (passed, what it says)."""
    start = time.monotonic()
    try:
        checks = soak(binary, seed, keys, check_every)
        return True, (f"seed {seed}: {keys} keys, {checks} repaint checks, Quit, terminal "
                      f"modes kept; {time.monotonic() - start:.1f} s")
    except Failure as failure:
        return False, f"FAIL: seed {seed}: {failure}"


def main():
    long_form = os.environ.get("SCRIVO_SOAK") == "long"
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("--keys", type=int, default=20000 if long_form else 600)
    parser.add_argument("--seeds", default="1,2,3,4,5" if long_form else "1,2")
    parser.add_argument("--check-every", type=int, default=300)
    args = parser.parse_args()
    binary = os.path.abspath(args.binary)
    seeds = [int(s) for s in args.seeds.split(",")]
    # The seeds run side by side: the program's Esc waits and the waits for it to rest set
    # the pace.
    with concurrent.futures.ProcessPoolExecutor(max_workers=len(seeds) + 2) as pool:
        results = [pool.submit(run_seed, binary, seed, args.keys, args.check_every)
                   for seed in seeds]
        results += [pool.submit(run_signal, binary, number)
                    for number in (signal.SIGHUP, signal.SIGTERM)]
        outcomes = [result.result() for result in results]
    for _, said in outcomes:
        print(said)
    sys.exit(0 if all(passed for passed, _ in outcomes) else 1)


if __name__ == "__main__":
    main()
