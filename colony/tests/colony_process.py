"""colony as a user sees it: run in a private terminal (tmux), its cells and colours read back,
keys typed; natively and the Windows build under Wine."""
import os
import re
import shlex
import signal
import subprocess
import threading
import unittest

import colony_screen
import harness
import terminal
import wine

BANNER = colony_screen.BANNER
BIRTH = re.compile(rb"clock = \d+\r?\n")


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
        return colony_screen.births(screen)

    def assert_status(self, screen, r, text, attr):
        colony_screen.assert_status(self, screen, r, text, attr)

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
        colony_screen.assert_first_letters(self, screen)

        # A key press: one bright red status line on the next status row.
        self.terminal.keys("a")
        # Whole: Wine's console writes a line a character at a time.
        screen = self.wait_for(lambda s: any(
            colony_screen.status_shown(s, r, "Key 97 is pressed", 12)[0]
            for r in self.key_rows(s)), timeout=20, what="the key line")
        keys = self.key_rows(screen)
        self.assertEqual(len(keys), 1)
        self.assertGreater(keys[0], births[-1], "the key line follows the birth lines")
        self.assert_status(screen, keys[0], "Key 97 is pressed", 12)

        # ESC ends the program at once, with status 0, and the terminal's mode is back.
        self.press_esc()
        self.assertEqual(self.terminal.exit_status(), 0)
        self.assert_terminal_restored()

    def assert_terminal_restored(self):
        before, after = self.terminal.modes(console=harness.WIN32)
        self.assertEqual(before, after, "the terminal's mode is as before")

    def check_field(self, screen):
        colony_screen.check_field(self, screen)

    @unittest.skipIf(harness.WIN32, "the bytes a terminal sends")
    def test_each_key_press_is_one_line(self):
        self.start()
        self.wait_for(lambda s: len(self.births(s)) >= 1, what="a birth")
        # F1 as the Linux console sends it, then a broken UTF-8 character followed by z.
        self.terminal.type_bytes(b"\x1b[[A")
        self.wait_for(lambda s: self.key_rows(s), what="the F1 line")
        self.terminal.type_bytes(b"\xc3z")
        self.wait_for(lambda s: len(self.key_rows(s)) >= 3, what="the key lines")
        # Keys are taken in order: once the line of a key typed after them shows, every line
        # of theirs has shown.
        self.terminal.keys("b")
        screen = self.wait_for(lambda s: any(s.text(r).startswith("Key 98 ")
                                             for r in self.key_rows(s)), what="the line of b")
        keys = self.key_rows(screen)
        self.assertEqual(len(keys), 4, [screen.text(r) for r in keys])
        for r, text in zip(keys, ("Key 0 is pressed", "Key 63 is pressed", "Key 122 is pressed",
                                  "Key 98 is pressed")):
            self.assert_status(screen, r, text, 12)

    def key_rows(self, screen):
        return colony_screen.key_rows(screen)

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
        out = bytearray()
        err = []
        lock = threading.Lock()

        def read_out():
            for chunk in iter(lambda: p.stdout.read1(65536), b""):
                with lock:
                    out.extend(chunk)

        def births():
            with lock:
                return len(BIRTH.findall(out))

        readers = [threading.Thread(target=read_out),
                   threading.Thread(target=lambda: err.append(p.stderr.read()))]
        for reader in readers:
            reader.start()
        try:
            p.stdin.write("aé".encode())
            p.stdin.close()
            p.stdin = None
            # Three births after the end of the input: it did not end the program.
            born = harness.wait_until(lambda: births() >= 3 or p.poll() is not None,
                                      timeout=60)
            self.assertIsNone(p.poll(), "the end of the input ended the program")
            self.assertTrue(born, "fewer than three births in 60 s")
        finally:
            p.send_signal(signal.SIGTERM) if not harness.WIN32 else p.kill()
            p.wait(timeout=30)
            for reader in readers:
                reader.join(timeout=30)
        err = err[0] if err else b""
        text = harness.text(bytes(out)).decode("latin-1")
        self.assertIn(BANNER, text)
        # Milliseconds since the start, a birth every half second: the readings step by about
        # 500 (a loaded machine may stretch a pause, never shorten it).
        clocks = [int(n) for n in re.findall(r"clock = (\d+)\n", text)]
        self.assertGreaterEqual(len(clocks), 3, text)
        # The first birth comes at the start. Under Wine the clock (the C library's clock())
        # counts from the creation of the process, Wine's own start-up included, which a loaded
        # machine stretches past two seconds: there the first birth has to come a step before
        # the second, as the steps below check.
        if not harness.WIN32:
            self.assertLess(clocks[0], 2000, "the first birth comes at the start")
        # Birth k comes after the spawner's k pauses, so at 500 k ms at the earliest (less a
        # tick of the clock); each is read by the newborn's thread, which a loaded machine starts
        # late, so two births can lie less than a pause apart ([92, 545, 1001]) and more
        # ([585, 1104, 1971]). The shortest step still shows the half second.
        self.assertTrue(all(c >= 500 * k - 20 for k, c in enumerate(clocks)), clocks)
        steps = [b - a for a, b in zip(clocks, clocks[1:])]
        self.assertLessEqual(min(steps), 800, clocks)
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
