"""rangecheck's page in headless Chromium: the Linux build's index lines, its message on
standard error and status 1, on every run, whatever the input."""
import unittest

import browser
from console_page import Page, status

INDEX_LINES = b"".join(b"%d\n" % i for i in range(8))
MESSAGE = b"RANGE CHECK ERROR: n=8 i=8 (array was allocated at line 39)\n"


class RangeCheckPage(browser.BrowserTestCase):
    def check(self, run):
        self.assertEqual(run.stdout, INDEX_LINES)
        self.assertEqual(run.stderr, MESSAGE)
        self.assertEqual(run.status, status(1))

    def test_stops_at_the_first_index_past_the_end_on_every_run(self):
        page = Page(self.browser, "rangecheck")
        self.check(page.open())
        self.check(page.typed("input it does not read\n"))
        self.check(page.picked(b"\x00\xff"))
        self.check(page.open(b"7\n"))
        self.assertEqual(self.browser.text("#stderr"), MESSAGE.decode())


if __name__ == "__main__":
    unittest.main()
