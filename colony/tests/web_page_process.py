"""colony in its page, in headless Chromium, as a user meets it there: the page's terminal
shows what the Linux build's terminal shows (the same letters and colours in the same order,
nothing outside the field and the status rows), keys typed into it give the key lines the
Linux build gives for the same bytes and the Windows console's numbers (modifiers alone too),
each key on its own however many wait, ESC ends the program with status 0 under the terminal,
and the page runs it again."""
import re
import time
import unittest

import browser
import colony_screen
import terminal

# The terminal's cells: character, foreground and background as the terminal's colour numbers
# (-1: the terminal's own colour), row by row, up to each row's last written cell, once the
# terminal has taken in every byte it was given (it parses them later, in batches).
_CELLS = """(async () => {
  const terminal = document.getElementById("screen").terminal;
  await new Promise((taken) => terminal.write("", taken));
  const buffer = terminal.buffer.active;
  const colour = (palette, n) => palette ? n : -1;
  const rows = [];
  for (let r = 0; r < 30; r++) {
    const line = buffer.getLine(buffer.viewportY + r);
    const row = [];
    let written = 0;
    for (let c = 0; c < 80; c++) {
      const cell = line.getCell(c);
      const ch = cell.getChars() || " ";
      row.push([ch, colour(cell.isFgPalette(), cell.getFgColor()),
                colour(cell.isBgPalette(), cell.getBgColor())]);
      if (ch !== " ") written = c + 1;
    }
    rows.push(row.slice(0, written));
  }
  return rows;
})()"""


def console_colour(n):
    """A terminal colour number 0..15 as the console's (red and blue change places): the
    console colour of its foreground colour code."""
    if n < 0:
        return None
    return terminal.FOREGROUND[90 + n - 8 if n >= 8 else 30 + n]


class ColonyPage(browser.BrowserTestCase):
    device = None

    def setUp(self):
        self.browser.open("colony.html", self.device)
        self.browser.wait("!!document.getElementById('screen').terminal")

    def screen(self):
        rows = self.browser.evaluate(_CELLS)
        return terminal.Screen([[terminal.Cell(ch, console_colour(fg), console_colour(bg))
                                 for ch, fg, bg in row] for row in rows], "")

    def wait_for(self, condition, what, timeout=20.0):
        """The screen once condition holds for it; fails after timeout seconds."""
        end = time.monotonic() + timeout
        while True:
            screen = self.screen()
            if condition(screen):
                return screen
            if time.monotonic() > end:
                self.fail("no %s after %g s:\n%s" % (what, timeout, screen))
            time.sleep(0.05)

    def births(self, n):
        return self.wait_for(lambda s: len(colony_screen.births(s)) >= n, "%d births" % n)

    def test_the_first_letters_and_colours_are_those_of_the_other_builds(self):
        screen = self.births(4)
        self.assertEqual(screen.text(0), colony_screen.BANNER)
        for col, ch in enumerate(colony_screen.BANNER):
            if ch != " ":
                self.assertEqual(screen.cell(0, col).fg, 10, "banner column %d" % col)
        for r in colony_screen.births(screen):
            colony_screen.assert_status(self, screen, r, "clock = #######", 15)
        colony_screen.assert_first_letters(self, screen)

    def test_nothing_is_written_outside_the_field_and_the_status_rows(self):
        # Long enough for walks to reach the field's edges and for a status line or two.
        screen = self.births(8)
        self.browser.key("a")
        screen = self.wait_for(lambda s: colony_screen.key_rows(s), "the key line")
        colony_screen.check_field(self, screen)
        cells = [cell for row in screen.rows for cell in row if cell.char != " "]
        self.assertGreater(len(cells), 100)
        self.assertEqual({cell.bg for cell in cells}, {0}, "everything on black")

    def test_keys_give_the_lines_the_linux_build_gives_for_their_bytes(self):
        screen = self.births(1)
        # A character, a key without one (F1: ESC O P from this terminal) and a character past
        # ASCII (two bytes of UTF-8, one key): 97, 0 and 233 as a signed byte.
        for key, typed in (("a", self.browser.key), ("F1", self.browser.key),
                           ("\u00e9", self.browser.type)):
            typed(key)
            screen = self.wait_for(lambda s, n=len(colony_screen.key_rows(screen)) + 1:
                                   len(colony_screen.key_rows(s)) >= n, "the line for " + key)
        rows = colony_screen.key_rows(screen)
        self.assertEqual(len(rows), 3, [screen.text(r) for r in rows])
        self.assertGreater(rows[0], colony_screen.births(screen)[0])
        for r, text in zip(rows, ("Key 97 is pressed", "Key 0 is pressed", "Key -23 is pressed")):
            colony_screen.assert_status(self, screen, r, text, 12)

    def test_keys_give_the_windows_consoles_numbers(self):
        # Shift, Ctrl and Alt alone send the terminal nothing, yet are keys to the console;
        # Backspace sends DEL, Shift+Tab a sequence; Shift+Tab's Shift is a key of its own.
        screen = self.births(1)
        for key, lines in (("Shift", [0]), ("Control", [0]), ("Alt", [0]), ("Backspace", [8]),
                           ("Shift+Tab", [0, 9])):
            self.browser.key(key)
            screen = self.wait_for(lambda s, n=len(colony_screen.key_rows(screen)) + len(lines):
                                   len(colony_screen.key_rows(s)) >= n, "the lines for " + key)
        rows = colony_screen.key_rows(screen)
        self.assertEqual(len(rows), 6, [screen.text(r) for r in rows])
        for r, n in zip(rows, (0, 0, 0, 8, 0, 9)):
            colony_screen.assert_status(self, screen, r, "Key %d is pressed" % n, 12)

    def test_esc_then_a_key_before_the_keyboard_thread_runs_ends_it(self):
        # Both keys wait in the page before the keyboard thread is woken, as when the page falls
        # behind: ESC is a key of its own, not Alt with the next one.
        self.births(1)
        self.browser.key("Escape")
        self.browser.wait("!document.getElementById('ended').hidden", timeout=10)
        # The page's next run of the program, with its module kept where the test can reach it.
        self.browser.evaluate("document.addEventListener('programstart',"
                              " (event) => { window.module = event.detail.module; })")
        self.browser.click("#again")
        # The new run's terminal is there (until then the screen is the last run's picture).
        self.browser.wait("window.module && window.module.terminalKeys")
        self.births(1)
        self.browser.evaluate("(() => { const keys = window.module.terminalKeys;"
                              " keys.push(Uint8Array.of(27), Uint8Array.of(113));"
                              " window.module.wakeThreads(); })()")
        ended = "!document.getElementById('ended').hidden"
        self.wait_for(lambda s: colony_screen.key_rows(s) or self.browser.evaluate(ended),
                      "the end or a key line", timeout=10)
        self.assertEqual(colony_screen.key_rows(self.screen()), [], "a key line")
        self.assertTrue(self.browser.evaluate(ended), "the program goes on")
        self.assertEqual(self.browser.text("#end-text"), "colony ended with status 0")

    def test_esc_ends_it_with_status_0_and_it_runs_again(self):
        self.births(2)
        self.browser.key("Escape")
        self.browser.wait("!document.getElementById('ended').hidden", timeout=10)
        self.assertEqual(self.browser.text("#end-text"), "colony ended with status 0")
        ended = self.screen()
        # The picture stays, and no thread draws on it any more.
        time.sleep(0.3)
        self.assertEqual(str(self.screen()), str(ended))
        # The end line is under the terminal.
        below = self.browser.evaluate(
            "document.getElementById('ended').getBoundingClientRect().top >= "
            "document.getElementById('screen').getBoundingClientRect().bottom")
        self.assertTrue(below)
        self.browser.click("#again")
        screen = self.births(1)
        self.assertEqual(screen.text(0), colony_screen.BANNER)
        self.assertEqual(colony_screen.key_rows(screen), [])
        self.assertTrue(self.browser.evaluate("document.getElementById('ended').hidden"))

    def test_after_the_end_the_keyboard_is_the_pages_again(self):
        self.births(1)
        self.browser.key("Tab")  # while it runs, the program's key
        self.wait_for(lambda s: colony_screen.key_rows(s), "the line for Tab")
        self.browser.key("Escape")
        self.browser.wait("document.body.dataset.state === 'ended'", timeout=10)
        self.assertEqual(self.browser.evaluate("document.body.dataset.status"), "0")
        self.assertEqual(self.browser.text("#status"), "colony ended")
        # Focus is on "Run it again"; put back into the terminal, Tab moves on out of it.
        self.assertEqual(self.browser.evaluate("document.activeElement.id"), "again")
        self.browser.click("#screen")
        self.assertTrue(self.browser.evaluate(
            "document.getElementById('screen').contains(document.activeElement)"))
        self.browser.key("Tab")
        self.assertFalse(self.browser.evaluate(
            "document.getElementById('screen').contains(document.activeElement)"))
        self.browser.evaluate("document.getElementById('again').focus()")
        self.browser.key("Enter")
        self.births(1)

    def test_the_clock_counts_from_the_programs_start(self):
        self.births(1)
        self.browser.key("Escape")
        self.browser.wait("document.body.dataset.state === 'ended'", timeout=10)
        # Long after the page opened, the program starts again: its first birth line reads
        # no more than the time since then.
        self.browser.wait("performance.now() > 4000", timeout=10)
        started = self.browser.evaluate(
            "window.endedTerminal = document.getElementById('screen').terminal,"
            " document.getElementById('again').click(), performance.now()")
        self.browser.wait("document.getElementById('screen').terminal !== window.endedTerminal")
        screen = self.births(1)
        since = self.browser.evaluate("performance.now()") - started
        row = colony_screen.births(screen)[0]
        # The digits up to the first cell a bacterium may have written over.
        clock = int(re.match(r"clock = (\d+)", screen.text(row)).group(1))
        self.assertLessEqual(clock, since)


class ColonyOnAPhone(ColonyPage):
    """The page on a phone's screen: no ESC key on its keyboard, a field to type keys into."""
    device = "phone"

    def test_the_page_fits_the_phones_width(self):
        self.assertLessEqual(self.browser.evaluate("document.documentElement.scrollWidth"), 390)

    def test_the_escape_button_ends_it_and_typed_keys_reach_it(self):
        self.births(1)
        self.browser.tap("#key-type")
        self.browser.type("a")
        screen = self.wait_for(lambda s: colony_screen.key_rows(s), "the line for a")
        colony_screen.assert_status(self, screen, colony_screen.key_rows(screen)[0],
                                    "Key 97 is pressed", 12)
        self.browser.tap("#key-escape")
        self.browser.wait("document.body.dataset.state === 'ended'", timeout=10)
        self.assertEqual(self.browser.text("#end-text"), "colony ended with status 0")

    # Keys of a keyboard the phone has none of.
    test_keys_give_the_lines_the_linux_build_gives_for_their_bytes = None
    test_after_the_end_the_keyboard_is_the_pages_again = None
    test_nothing_is_written_outside_the_field_and_the_status_rows = None
    test_esc_ends_it_with_status_0_and_it_runs_again = None


if __name__ == "__main__":
    unittest.main()
