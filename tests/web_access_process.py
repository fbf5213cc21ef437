"""Every page of the site as the accessibility checker (axe-core) sees it while its program runs,
and on a phone's screen, which it fits without scrolling sideways: no violation on the page's
own elements, of whatever impact (a missing level-one heading is a moderate one). colony's
terminal cells are left out of the contrast rule only: the colours there are the program's (a
dark letter on black is its own choice, as on a console), drawn with the palette current
consoles show."""
import unittest

import browser

# Each page, and when it is ready to be checked: its program running or its run ended.
PAGES = {
    "index.html": "true",
    "needlefield.html": "document.getElementById('framebuffer') !== null",
    "trisketch.html?list=triangles": "document.getElementById('status').textContent"
                                     ".includes('waits')",
    "colony.html": "!!document.getElementById('screen').terminal",
    "rangecheck.html": "Number(document.body.dataset.runs) >= 1",
    "primes.html?stdin=7%209": "Number(document.body.dataset.runs) >= 1",
    "dblbits.html": "Number(document.body.dataset.runs) >= 1",
    "echotwice.html?stdin=a%09b": "Number(document.body.dataset.runs) >= 1",
}
TERMINAL_CELLS = ".xterm-rows"


class Accessibility(browser.BrowserTestCase):
    def test_no_serious_violation_on_any_page(self):
        for page, ready in PAGES.items():
            with self.subTest(page=page):
                self.browser.open(page)
                self.browser.wait(ready)
                found = self.browser.axe(options={"rules": {"color-contrast": {"enabled": False}}})
                found += self.browser.axe(exclude=[TERMINAL_CELLS],
                                          options={"runOnly": ["color-contrast"]})
                print("%s: %s" % (page, ", ".join("%s (%s, %d)" % (v["id"], v["impact"],
                                                                   len(v["nodes"]))
                                                  for v in found) or "no violations"))
                self.assertEqual(found, [])


class OnAPhone(browser.BrowserTestCase):
    def test_every_page_fits_the_phones_width(self):
        for page, ready in PAGES.items():
            with self.subTest(page=page):
                self.browser.open(page, "phone")
                self.browser.wait(ready)
                self.assertLessEqual(
                    self.browser.evaluate("document.documentElement.scrollWidth"), 390)


if __name__ == "__main__":
    unittest.main()
