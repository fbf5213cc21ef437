"""colony as a user sees it: run in a private terminal (tmux), its cells and colours read back,
keys typed; natively and the Windows build under Wine."""
import os
import re
import shlex
import signal
import subprocess
import time
import unittest

import harness
import terminal
import wine

BANNER = "Press ESC to save your mind [ EXIT ]"


def first_bacteria(n):
    """Letter and colour of the first n bacteria: the runtime's generator, never seeded."""
    state, out = 1, []

    def rand():
        nonlocal state
        state = (state * 214013 + 2531011) & 0xFFFFFFFF
        return (state >> 16) & 0x7FFF
    for _ in range(n):
        letter = chr(ord("A") + rand() % 26)
        out.append((letter, 1 + rand() % 15))
    return out


class Colony(unittest.TestCase):
    def start(self):
        # Afterwards a word shows where the program left the cursor, and in which colours.
        self.terminal = terminal.Terminal(harness.command(), width=80, height=30,
                                          then="printf after")
        self.addCleanup(self.terminal.close)

    def wait_for(self, condition, timeout=20.0, what="the screen"):
        return self.terminal.wait_for(condition, timeout, what)

    def press_esc(self):
        if harness.WIN32:
            helper = os.path.join(harness.BUILD_DIR, "colony", "tests", "colony_sendkey.exe")
            wine.put_console_key(harness.WINE_PREFIX, helper, "colony.exe", 27)
        else:
            self.terminal.keys("Escape")

    def births(self, screen):
        """Rows of the birth lines shown so far, in order from row 2. A line the console is
        still writing (Wine's writes it a character at a time) is not one yet: it needs at
        least its first digit."""
        found = []
        for r in range(2, 21):
            if not screen.text(r).startswith("c") or screen.cell(r, len("clock = ")).char == " ":
                break
            found.append(r)
        return found

    def assert_status(self, screen, r, text, attr):
        """Row r shows text from column 0 in attr; a bacterium may have drawn a letter over
        any cell but the first since. '#' in text stands for a digit or nothing."""
        first = screen.cell(r, 0)
        self.assertEqual((first.char, first.fg), (text[0], attr),
                         "row %d: %r" % (r, screen.text(r)))
        for c, want in enumerate(text):
            ch, a = screen.cell(r, c)[:2]
            drawn_over = ch.isupper() and 1 <= c <= 60 and a is not None
            ok = (ch == want and a == attr) or drawn_over or \
                (want == "#" and (ch.isdigit() and a == attr or ch == " "))
            self.assertTrue(ok, "row %d column %d: %r in %r" % (r, c, ch, screen.text(r)))

    def test_text_already_on_the_terminal_is_cleared_first(self):
        shell = " ".join(shlex.quote(a) for a in harness.command())
        self.terminal = terminal.Terminal("for i in $(seq 1 29); do echo old$i; done; " + shell,
                                          width=80, height=30)
        self.addCleanup(self.terminal.close)
        screen = self.wait_for(lambda s: BANNER in str(s) and "clock = " in str(s),
                               what="the banner and a birth")
        self.assertNotIn("old", str(screen), "the earlier text stays under the picture")
        self.press_esc()
        self.assertEqual(self.terminal.exit_status(), 0)

    def test_screen_keys_and_esc(self):
        self.start()
        screen = self.wait_for(lambda s: len(self.births(s)) >= 3, what="three births")

        # The banner: row 0, columns 0..35, bright green, nothing else on the row.
        self.assertEqual(screen.text(0).rstrip(), BANNER)
        for col in range(len(BANNER)):
            if BANNER[col] != " ":
                self.assertEqual(screen.cell(0, col).fg, 10, "banner column %d" % col)

        # Birth lines, white, on rows 2, 3, ... (row 1 comes only with the twentieth line).
        self.assertEqual(screen.text(1)[:1].strip(), "")
        births = self.births(screen)
        for r in births:
            self.assert_status(screen, r, "clock = #######", 15)

        # Capital letters only in the field, each in a colour; status text only from column 0.
        self.check_field(screen)

        # The first letters and colours are those of the unseeded generator: the same in both
        # builds and in every run.
        seen = {(cell.char, cell.fg) for row in screen.rows[1:26] for cell in row[1:61]
                if cell.char.isupper() and cell.fg is not None}
        expected = first_bacteria(len(births) + 1)
        self.assertLessEqual(set(expected[:len(births) - 1]), seen)
        self.assertLessEqual(seen, set(expected))

        # A key press: one bright red status line on the next status row.
        self.terminal.keys("a")
        screen = self.wait_for(lambda s: any(s.text(r).startswith("K") for r in range(1, 21)),
                               timeout=10, what="the key line")
        keys = self.key_rows(screen)
        self.assertEqual(len(keys), 1)
        self.assertGreater(keys[0], births[-1], "the key line follows the birth lines")
        self.assert_status(screen, keys[0], "Key 97 is pressed", 12)

        # ESC ends the program at once, with status 0, and the terminal's mode is back.
        self.press_esc()
        self.assertEqual(self.terminal.exit_status(), 0)
        self.assert_terminal_restored()

    def assert_terminal_restored(self):
        before, after = self.terminal.modes()
        self.assertEqual(before, after, "the terminal's mode is as before")

    def check_field(self, screen):
        for r, row in enumerate(screen.rows):
            for c, cell in enumerate(row):
                ch, attr = cell.char, cell.fg
                if ch == " ":
                    continue
                where = "row %d column %d %r" % (r, c, ch)
                if r == 0:
                    self.assertLess(c, len(BANNER), where)
                elif ch.isupper() and c >= 1:
                    # A bacterium's letter.
                    self.assertTrue(1 <= c <= 60 and 1 <= r <= 25, where)
                    self.assertTrue(attr is not None and 1 <= attr <= 15, where)
                else:
                    # Status text: rows 1..20, white or bright red, never past the field.
                    self.assertTrue(1 <= r <= 20 and attr in (15, 12) and c <= 60, where)

    @unittest.skipIf(harness.WIN32, "the bytes a terminal sends")
    def test_each_key_press_is_one_line(self):
        self.start()
        self.wait_for(lambda s: len(self.births(s)) >= 1, what="a birth")
        # F1 as the Linux console sends it, then a broken UTF-8 character followed by z.
        self.terminal.type_bytes(b"\x1b[[A")
        self.wait_for(lambda s: self.key_rows(s), what="the F1 line")
        self.terminal.type_bytes(b"\xc3z")
        self.wait_for(lambda s: len(self.key_rows(s)) >= 3, what="the key lines")
        time.sleep(1)  # anything more would show by now
        screen = self.terminal.screen()
        keys = self.key_rows(screen)
        self.assertEqual(len(keys), 3, [screen.text(r) for r in keys])
        for r, text in zip(keys, ("Key 0 is pressed", "Key 63 is pressed", "Key 122 is pressed")):
            self.assert_status(screen, r, text, 12)

    def key_rows(self, screen):
        """The status rows that hold a key line, in the order they were written (the rows
        rotate from row 2, and there are too few lines here to come round)."""
        return [r for r in range(1, 21) if screen.text(r).startswith("K")]

    @unittest.skipIf(harness.WIN32, "the terminal's colours")
    def test_draws_on_black_and_hands_the_terminal_back_below_the_field(self):
        self.start()
        screen = self.wait_for(lambda s: len(self.births(s)) >= 3, what="three births")
        shown = [(r, c, cell) for r, row in enumerate(screen.rows[:26])
                 for c, cell in enumerate(row)]
        self.assertGreater(len(shown), 100)
        for r, c, cell in shown:
            self.assertEqual(cell.bg, 0, "row %d column %d %r is not on black" % (r, c, cell.char))
        self.press_esc()
        screen = self.wait_for(lambda s: "after" in s.text(26),
                               what="the output after the program")
        self.assertEqual(screen.text(26), "after")
        self.assertEqual({cell.bg for cell in screen.rows[26]}, {None},
                         "the terminal's own colours")

    @unittest.skipIf(harness.WIN32, "a terminal's Ctrl-C")
    def test_ctrl_c_ends_and_hands_the_terminal_back(self):
        self.start()
        self.wait_for(lambda s: len(self.births(s)) >= 1, what="a birth")
        self.terminal.keys("C-c")
        self.assertEqual(self.terminal.exit_status(), 128 + signal.SIGINT)
        self.assert_terminal_restored()


class InputNotATerminal(unittest.TestCase):
    def test_piped_keys_then_the_end_of_input(self):
        p = harness.start(stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE)
        try:
            p.stdin.write("aé".encode())
            p.stdin.close()
            p.stdin = None
            time.sleep(6 if harness.WIN32 else 2)
            self.assertIsNone(p.poll(), "the end of the input doesn't end the program")
        finally:
            p.send_signal(signal.SIGTERM) if not harness.WIN32 else p.kill()
            out, err = p.communicate(timeout=30)
        text = harness.text(out).decode("latin-1")
        self.assertIn(BANNER, text)
        # Milliseconds since the start, a birth every half second: the readings step by about
        # 500 (a loaded machine may stretch a pause, never shorten it).
        clocks = [int(n) for n in re.findall(r"clock = (\d+)\n", text)]
        self.assertGreaterEqual(len(clocks), 3, text)
        self.assertLess(clocks[0], 2000, "the first birth comes at the start")
        steps = sorted(b - a for a, b in zip(clocks, clocks[1:]))
        self.assertTrue(480 <= steps[len(steps) // 2] <= 800, clocks)
        if harness.WIN32:
            # Standard input is no console: reading it fails, which is never a key press.
            self.assertNotIn("Key", text)
        else:
            self.assertEqual(re.findall(r"Key -?\d+ is pressed", text),
                             ["Key 97 is pressed", "Key -23 is pressed"])
        self.assertEqual(err, b"")


class OutputThatCannotBeWritten(unittest.TestCase):
    def test_a_full_device_ends_it_with_a_write_error(self):
        with open("/dev/full", "wb") as full:
            r = subprocess.run(harness.command(), stdin=subprocess.DEVNULL, stdout=full,
                               stderr=subprocess.PIPE, env=harness.environment(), timeout=60)
        self.assertEqual(harness.text(r.stderr),
                         b"colony: write error: No space left on device\n")
        self.assertEqual(r.returncode, 1)


if __name__ == "__main__":
    unittest.main()
