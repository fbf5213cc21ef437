"""colony on a virtual clock (colony_still): two runs leave the same screen, cell for cell and
colour for colour, with the birth lines of virtual milliseconds 0, 500, ..., 4500; natively
and the Windows build under Wine, in a private terminal (tmux)."""
import os
import unittest

import harness
import terminal
import wine

BANNER = "Press ESC to save your mind [ EXIT ]"
BIRTHS = 10  # one every 500 virtual ms over the five virtual seconds
END_ROW = 26  # where the run leaves the cursor once nothing moves any more


class StillColony(unittest.TestCase):
    def run_once(self):
        """The screen one run leaves; the run is ended with ESC, as a user would."""
        term = terminal.Terminal(harness.command(), width=80, height=30)
        self.addCleanup(term.close)
        term.wait_for(lambda s: term.cursor()[1] == END_ROW or term.ended(),
                      timeout=120, what="the end of the virtual five seconds")
        self.assertFalse(term.ended(), "ended by itself: %s" % term.screen())
        screen = term.screen()
        if harness.WIN32:
            helper = os.path.join(harness.BUILD_DIR, "colony", "tests", "colony_sendkey.exe")
            wine.put_console_key(harness.WINE_PREFIX, helper, "colony_still.exe", 27)
        else:
            term.keys("Escape")
        self.assertEqual(term.exit_status(timeout=30), 0)
        return screen

    def assert_births(self, screen):
        """Rows 2.. show "clock = N" in white for N = 0, 500, ..., 4500; a bacterium may have
        drawn a letter over any cell but the first."""
        for i in range(BIRTHS):
            row, text = 2 + i, "clock = %d" % (500 * i)
            for column, want in enumerate(text):
                cell = screen.cell(row, column)
                drawn_over = column > 0 and cell.char.isupper()
                self.assertTrue((cell.char, cell.fg) == (want, 15) or drawn_over,
                                "row %d: %r, not %r" % (row, screen.text(row), text))
        self.assertNotEqual(screen.text(2 + BIRTHS)[:1], "c", "a birth after the end")

    def test_two_runs_leave_the_same_screen(self):
        first = self.run_once()
        self.assertEqual(first.text(0).rstrip()[:len(BANNER)], BANNER)
        self.assert_births(first)
        second = self.run_once()
        for row in range(30):
            for column in range(80):
                self.assertEqual(first.cell(row, column), second.cell(row, column),
                                 "row %d column %d:\n%s\n%s" % (row, column, first, second))


if __name__ == "__main__":
    unittest.main()
