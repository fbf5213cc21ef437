"""primes's page in headless Chromium: the lines of the Linux build for the same input, from
the text box, a picked file or the address; each run reads its own input from the start."""
import os
import tempfile
import unittest

import browser
from console_page import Page, status


def output(*lines):
    return "".join(line + "\n" for line in ("primes : begin",) + lines + ("primes : end",)).encode()


# Standard input and the lines between the begin line and the end line.
CASES = [
    (b"", []),
    (b"7 0 9", ["n=7 : 1"]),
    (b"-5\n1\t4  25\n", ["n=-5 : 1", "n=1 : 1", "n=4 : 0", "n=25 : 0"]),
    (b"  +13 -2\r\n\v\f97", ["n=13 : 1", "n=-2 : 1", "n=97 : 1"]),
    (b"12abc 5", ["n=12 : 0"]),
    (b"abc 5", []),
    (b"+ 5", []),
    (b"9 15 21 49", ["n=9 : 0", "n=15 : 0", "n=21 : 0", "n=49 : 0"]),
    (b"2147483647 -2147483648", ["n=2147483647 : 1", "n=-2147483648 : 1"]),
    # Beyond the 32-bit range a numeral keeps its low 32 bits.
    (b"2147483648 4294967297", ["n=-2147483648 : 1", "n=1 : 1"]),
    (b"3\x00 5", ["n=3 : 1"]),
]


class PrimesPage(browser.BrowserTestCase):
    def setUp(self):
        self.page = Page(self.browser, "primes")

    def check(self, run, lines):
        self.assertEqual(run.stdout, output(*lines))
        self.assertEqual(run.stderr, b"")
        self.assertEqual(run.status, status(0))

    def test_a_long_run_shows_its_progress_and_stops_on_request(self):
        # 32 MB of numbers: seconds of work for the page.
        self.page.open()
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "long.txt")
            with open(path, "wb") as f:
                f.write(b"1000003\n" * 4000000)
            runs = self.page.runs()
            self.page.picked_file(path)
            self.browser.click("#run")
            # The page answers while the program runs: its progress moves, and Stop ends it.
            self.browser.wait("document.getElementById('progress').value > 0", timeout=60)
            self.browser.click("#stop")
            self.browser.wait("Number(document.body.dataset.runs) > %d" % runs)
        self.assertEqual(self.browser.evaluate("document.body.dataset.state"), "stopped")
        self.assertLess(self.browser.evaluate("document.getElementById('progress').value"),
                        32000000)
        self.assertTrue(self.browser.text("#status").startswith("stopped after "))
        self.check(self.page.typed("7"), ["n=7 : 1"])

    def test_empty_input_as_the_page_opens(self):
        self.check(self.page.open(), [])

    def test_picked_file(self):
        self.page.open()
        for stdin, lines in CASES:
            with self.subTest(stdin=stdin):
                self.check(self.page.picked(stdin), lines)

    def test_text_box(self):
        self.page.open()
        for stdin, lines in CASES:
            if b"\r" not in stdin and b"\x00" not in stdin:  # what a text box holds
                with self.subTest(stdin=stdin):
                    self.check(self.page.typed(stdin.decode()), lines)

    def test_address(self):
        for stdin, lines in CASES[:5]:
            with self.subTest(stdin=stdin):
                self.check(self.page.open(stdin), lines)

    def test_each_run_reads_its_input_from_the_start(self):
        self.page.open()
        for _ in range(3):
            self.check(self.page.typed("7 9"), ["n=7 : 1", "n=9 : 0"])


if __name__ == "__main__":
    unittest.main()
