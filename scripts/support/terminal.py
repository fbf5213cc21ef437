"""A private terminal for process tests and scripts/run: a tmux server of its own runs one
command in one pane; keys and raw bytes are typed into it, and its screen is read back as cells
with their colours, in both builds (Wine's console in a terminal writes the same sequences).

Colours are console colour numbers, as the programs' attributes name them: 0 black, 1 blue,
2 green, 3 cyan, 4 red, 5 magenta, 6 dark yellow, 7 light grey, 8 to 15 their bright forms;
None is the terminal's own default colour.
"""
import collections
import json
import os
import re
import shlex
import shutil
import subprocess
import tempfile
import time

from PIL import Image, ImageDraw, ImageFont

import basics

# Select Graphic Rendition colour codes -> console colour numbers (the terminal numbers red 1
# and blue 4, the console blue 1 and red 4).
_TERMINAL_TO_CONSOLE = [0, 4, 2, 6, 1, 5, 3, 7]
FOREGROUND = {}
BACKGROUND = {}
for _n, _console in enumerate(_TERMINAL_TO_CONSOLE):
    FOREGROUND[30 + _n] = _console
    FOREGROUND[90 + _n] = _console + 8
    BACKGROUND[40 + _n] = _console
    BACKGROUND[100 + _n] = _console + 8

Cell = collections.namedtuple("Cell", "char fg bg")
BLANK = Cell(" ", None, None)


class Screen:
    """The pane's cells, row by row; a row holds the cells up to its last written one."""

    def __init__(self, rows, raw):
        self.rows = rows
        self.raw = raw  # capture-pane -e text: the cells with their colour sequences

    def cell(self, row, column):
        if row < len(self.rows) and column < len(self.rows[row]):
            return self.rows[row][column]
        return BLANK

    def text(self, row):
        return "".join(c.char for c in self.rows[row]) if row < len(self.rows) else ""

    def __str__(self):
        return "\n".join(self.text(r) for r in range(len(self.rows)))


def _colour_256(n):
    """A colour of the 256-colour palette: its console number where it is one of the first 16,
    else the pair ("256", n)."""
    return _TERMINAL_TO_CONSOLE[n] if n < 8 else (_TERMINAL_TO_CONSOLE[n - 8] + 8 if n < 16
                                                  else ("256", n))


def parse(capture):
    """capture-pane -e output -> Screen. capture-pane writes a colour only where it changes,
    also across rows, so the colours in force carry on from one row to the next."""
    rows, fg, bg = [], None, None
    for line in capture.split("\n"):
        row, i = [], 0
        while i < len(line):
            m = re.match(r"\x1b\[([0-9;]*)m", line[i:])
            if m:
                params = [int(p) if p else 0 for p in m.group(1).split(";")]
                k = 0
                while k < len(params):
                    p = params[k]
                    if p == 0:
                        fg = bg = None
                    elif p == 39:
                        fg = None
                    elif p == 49:
                        bg = None
                    elif p in FOREGROUND:
                        fg = FOREGROUND[p]
                    elif p in BACKGROUND:
                        bg = BACKGROUND[p]
                    elif p in (38, 48) and k + 2 < len(params) and params[k + 1] == 5:
                        if p == 38:
                            fg = _colour_256(params[k + 2])
                        else:
                            bg = _colour_256(params[k + 2])
                        k += 2
                    k += 1
                i += m.end()
                continue
            if line[i] == "\x1b":  # any other sequence carries no cell
                m = re.match(r"\x1b\[[0-9;?]*[A-Za-z]|\x1b.", line[i:])
                i += m.end() if m else 1
                continue
            row.append(Cell(line[i], fg, bg))
            i += 1
        rows.append(row)
    return Screen(rows, capture)


class Terminal:
    """One command in a pane of a private tmux server, width x height cells. The command runs
    in a shell that notes the terminal's mode before and after it (stty -g) and its exit
    status, runs `then` (shell text, e.g. a word that shows where the program left the cursor),
    and stays, so that the screen can still be read after the program ended."""

    def __init__(self, command, width=80, height=30, env=None, directory=None, then=""):
        self._own_dir = directory is None
        self.dir = directory or tempfile.mkdtemp(prefix="terminal-")
        self.socket = os.path.join(self.dir, "tmux.sock")
        self.env = env if env is not None else basics.environment()
        if not isinstance(command, str):
            command = " ".join(shlex.quote(str(a)) for a in command)
        exports = "".join("export %s=%s; " % (k, shlex.quote(self.env[k]))
                          for k in ("DISPLAY", "WINEPREFIX") if k in self.env)
        d = shlex.quote(self.dir)
        # The shell outlives a Ctrl-C of the program to write down its status.
        script = ("trap : INT; %sstty -g > %s/mode.before; %s; echo $? > %s/status; "
                  "stty -g > %s/mode.after; %s%sexec sleep 3600"
                  % (exports, d, command, d, d, then, "; " if then else ""))
        self.tmux("new-session", "-d", "-x", str(width), "-y", str(height), script)

    def tmux(self, *args):
        result = subprocess.run(["tmux", "-S", self.socket] + list(args), env=self.env,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=30)
        if result.returncode != 0:
            raise RuntimeError("tmux %s: %s" % (" ".join(args), result.stderr.decode().strip()))
        return result.stdout.decode("utf-8", "replace")

    def keys(self, *names):
        """Types keys by their tmux names: "a", "Enter", "Escape", "C-c", "F1", ..."""
        self.tmux("send-keys", *names)

    def type_bytes(self, data):
        """Types raw bytes, as a terminal would send them."""
        self.tmux("send-keys", "-H", *("%02x" % b for b in data))

    def screen(self):
        return parse(self.tmux("capture-pane", "-e", "-p"))

    def wait_for(self, condition, timeout=20.0, what="the screen"):
        """Reads the screen until condition(screen) holds; returns that screen. Fails with the
        last screen in the message when it does not hold in time."""
        deadline = time.monotonic() + timeout
        while True:
            screen = self.screen()
            if condition(screen):
                return screen
            if time.monotonic() > deadline:
                raise AssertionError("%s never showed up; the screen:\n%s" % (what, screen))
            time.sleep(0.2)

    def _status(self):
        """The command's exit status as the pane wrote it; "" while it runs."""
        return basics.read_text(os.path.join(self.dir, "status")).strip()

    def ended(self):
        """Whether the command has ended."""
        return bool(self._status())

    def exit_status(self, timeout=20.0):
        """The command's exit status once it has ended; fails if it does not end in time."""
        text = basics.wait_until(self._status, timeout)
        if text:
            return int(text)
        raise AssertionError("the program did not end within %.0f s; the screen:\n%s"
                             % (timeout, self.screen()))

    def modes(self, timeout=20.0, console=False):
        """The terminal's mode (stty -g) before the command and after it, once it has ended.

        console: the command is a console program under Wine, whose terminal is Wine's console's:
        the console sets the mode back when it ends, a moment after the program, so the shell
        may note the mode before that. Then the mode after is the terminal's own, once it is
        the mode before or the timeout has passed."""
        self.exit_status(timeout)
        before = basics.read_text(os.path.join(self.dir, "mode.before")).strip()
        if console:
            back = basics.wait_until(lambda: self.mode() == before, timeout)
            return before, before if back else self.mode()
        after = os.path.join(self.dir, "mode.after")
        basics.wait_until(lambda: basics.read_text(after).strip(), timeout)
        return before, basics.read_text(after).strip()

    def mode(self):
        """The terminal's mode now (stty -g)."""
        return subprocess.run(["stty", "-g", "-F", self.tty()], stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, timeout=30).stdout.decode().strip()

    def cursor(self):
        """The cursor's cell (column, row), counted from 0 at the top-left."""
        column, row = self.tmux("display-message", "-p", "#{cursor_x} #{cursor_y}").split()
        return int(column), int(row)

    def tty(self):
        """The pane's terminal device."""
        return self.tmux("display-message", "-p", "#{pane_tty}").strip()

    def raw(self):
        """Whether the pane's terminal is raw (no line editing): a program in it that took the
        terminal to wait for a key."""
        mode = subprocess.run(["stty", "-a", "-F", self.tty()], stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, timeout=30).stdout.decode()
        return "-icanon" in mode.split()

    def close(self):
        subprocess.run(["tmux", "-S", self.socket, "kill-server"], env=self.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
        if self._own_dir:
            shutil.rmtree(self.dir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


# The console's colours by number (0..7 dark, 8..15 bright), as the web page's terminal shows
# them too: web/console_palette.json.
def _palette():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web",
                        "console_palette.json")
    with open(path) as f:
        return [tuple(int(c[i:i + 2], 16) for i in (1, 3, 5)) for c in json.load(f)["colours"]]


CONSOLE_RGB = _palette()
DEFAULT_FG = CONSOLE_RGB[7]
DEFAULT_BG = CONSOLE_RGB[0]
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"  # Debian's fonts-dejavu-core


def _rgb(colour, default):
    if colour is None:
        return default
    if isinstance(colour, tuple):  # ("256", n): the 6 x 6 x 6 cube, then the grey ramp
        n = colour[1]
        if n >= 232:
            return (8 + 10 * (n - 232),) * 3
        n -= 16
        return tuple(0 if c == 0 else 55 + 40 * c for c in (n // 36, n // 6 % 6, n % 6))
    return CONSOLE_RGB[colour]


def picture(screen, columns, rows, size=14):
    """The screen's first columns x rows cells drawn as a console window shows them, as an
    RGB Pillow image: each cell's character in its colour on its background, in a monospaced
    font (Pillow's own small one where DejaVu Sans Mono is missing)."""
    try:
        font = ImageFont.truetype(FONT, size)
        ascent, descent = font.getmetrics()
        cell_width, cell_height = round(font.getlength("M")), ascent + descent
    except OSError:
        font = ImageFont.load_default()
        cell_width, cell_height = 6, 11
    image = Image.new("RGB", (columns * cell_width, rows * cell_height), DEFAULT_BG)
    painter = ImageDraw.Draw(image)
    for r in range(rows):
        for c in range(columns):
            cell = screen.cell(r, c)
            x, y = c * cell_width, r * cell_height
            background = _rgb(cell.bg, DEFAULT_BG)
            if background != DEFAULT_BG:
                painter.rectangle([x, y, x + cell_width - 1, y + cell_height - 1],
                                  fill=background)
            if cell.char != " ":
                painter.text((x, y), cell.char, font=font, fill=_rgb(cell.fg, DEFAULT_FG))
    return image
