"""colony on a terminal (tmux), natively: the keys a terminal sends as one press each, the
picture on black, and the terminal handed back below the field in its own colours."""
import os
import re
import shlex
import subprocess
import tempfile
import time
import unittest

import harness

BLACK = 40


def cells(text):
    """capture-pane -e output -> rows of (character, background code or None for the
    terminal's own). The background carries on across rows, as capture-pane writes it."""
    rows, bg = [], None
    for line in text.split("\n"):
        row, i = [], 0
        while i < len(line):
            m = re.match(r"\x1b\[([0-9;]*)m", line[i:])
            if m:
                params = [int(p) if p else 0 for p in m.group(1).split(";")]
                k = 0
                while k < len(params):
                    p = params[k]
                    if p in (0, 49):
                        bg = None
                    elif 40 <= p <= 47 or 100 <= p <= 107:
                        bg = p
                    elif p in (38, 48) and k + 1 < len(params):
                        if p == 48:
                            bg = ("256", params[k + 2]) if k + 2 < len(params) else None
                        k += 2 if params[k + 1] == 5 else 4
                    k += 1
                i += m.end()
                continue
            if line[i] == "\x1b":
                m = re.match(r"\x1b\[[0-9;?]*[A-Za-z]|\x1b.", line[i:])
                i += m.end() if m else 1
                continue
            row.append((line[i], bg))
            i += 1
        rows.append(row)
    return rows


def text_of(row):
    return "".join(c for c, _ in row)


@unittest.skipIf(harness.WIN32, "the terminal port")
class OnATerminal(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="colony-terminal-")
        self.socket = os.path.join(self.dir.name, "tmux")
        self.status = os.path.join(self.dir.name, "status")
        env = harness.environment()
        cmd = " ".join(shlex.quote(a) for a in harness.command())
        # After the program: its status, then a word that shows where the cursor was left
        # and in which colours.
        script = "%s; echo $? > %s; printf after; exec sleep 600" % (
            cmd, shlex.quote(self.status))
        self.tmux("new-session", "-d", "-x", "80", "-y", "30", script)

    def tearDown(self):
        subprocess.run(["tmux", "-S", self.socket, "kill-server"],
                       stderr=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
        self.dir.cleanup()

    def tmux(self, *args):
        return subprocess.run(["tmux", "-S", self.socket] + list(args), check=True,
                              stdout=subprocess.PIPE, env=harness.environment(),
                              timeout=30).stdout.decode("utf-8", "replace")

    def screen(self):
        return cells(self.tmux("capture-pane", "-e", "-p"))

    def wait_for(self, predicate, what, timeout=30.0):
        deadline = time.time() + timeout
        while True:
            rows = self.screen()
            if predicate(rows):
                return rows
            if time.time() > deadline:
                self.fail("%s never showed up; screen:\n%s"
                          % (what, "\n".join(text_of(r) for r in rows)))
            time.sleep(0.2)

    def key_rows(self, rows):
        """The status rows that hold a key line, in the order they were written (the rows
        rotate from row 2, and there are too few lines here to come round)."""
        return [text_of(rows[r]) for r in range(1, min(21, len(rows)))
                if text_of(rows[r]).startswith("K")]

    def assert_line(self, row, text):
        """The row shows text; a bacterium may have drawn a letter over any cell but the
        first since."""
        self.assertTrue(len(row) >= len(text) and all(
            a == b or (i > 0 and a.isupper()) for i, (a, b) in enumerate(zip(row, text))),
            "%r is not %r" % (row, text))

    def test_each_key_press_is_one_line(self):
        self.wait_for(lambda rows: text_of(rows[2]).startswith("c"), "a birth")
        # F1 on the Linux console, then a broken UTF-8 character followed by z.
        self.tmux("send-keys", "-H", "1b", "5b", "5b", "41")
        self.wait_for(lambda rows: len(self.key_rows(rows)) >= 1, "the F1 line")
        self.tmux("send-keys", "-H", "c3", "7a")
        self.wait_for(lambda rows: len(self.key_rows(rows)) >= 3, "the key lines")
        time.sleep(1)  # anything more would show by now
        lines = self.key_rows(self.screen())
        self.assertEqual(len(lines), 3, lines)
        for row, text in zip(lines, ("Key 0 is pressed", "Key 63 is pressed",
                                     "Key 122 is pressed")):
            self.assert_line(row, text)

    def test_draws_on_black_and_hands_the_terminal_back_below_the_field(self):
        rows = self.wait_for(lambda rows: len(rows) > 4 and text_of(rows[4]).startswith("c"),
                             "three births")
        shown = [(r, c, cell) for r, row in enumerate(rows[:26]) for c, cell in enumerate(row)]
        self.assertGreater(len(shown), 100)
        for r, c, (ch, bg) in shown:
            self.assertEqual(bg, BLACK, "row %d column %d %r" % (r, c, ch))

        self.tmux("send-keys", "Escape")
        rows = self.wait_for(lambda rows: len(rows) > 26 and "after" in text_of(rows[26]),
                             "the text after the program")
        self.assertEqual(text_of(rows[26]), "after")
        self.assertEqual({bg for _, bg in rows[26]}, {None}, "the terminal's own colours")


if __name__ == "__main__":
    unittest.main()
