"""dblbits's page in headless Chromium: the Linux build's two lines and status 0, on every
run."""
import unittest

import browser
from console_page import Page, status


class DblBitsPage(browser.BrowserTestCase):
    def check(self, run):
        self.assertEqual(run.stdout, b"3FF0000000000000\n4000000000000000\n")
        self.assertEqual(run.stderr, b"")
        self.assertEqual(run.status, status(0))

    def test_prints_the_bit_patterns_of_one_and_two(self):
        page = Page(self.browser, "dblbits")
        self.check(page.open())
        self.check(page.typed("1.0\n"))
        self.check(page.open(b"\xff"))
        self.assertEqual(self.browser.text("#stdout"), "3FF0000000000000\n4000000000000000\n")


if __name__ == "__main__":
    unittest.main()
