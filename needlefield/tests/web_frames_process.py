"""The demo's frame in the browser, drawn for a given cursor by the demo's own frame code through
the web window side (the page needlefield_frame.html?args=X,Y), against the goldens the native and
the Windows build match: the same cursor gives the same pixels on every target."""
import os
import re
import unittest

import browser
import golden
import look

HERE = os.path.dirname(os.path.abspath(__file__))
GOLDENS = os.path.join(HERE, "goldens")
# still.png: the frame for a cursor at client (300, 250) (see still_process.py).
STILL = (300, 250)


def needle_targets():
    """{name: (x, y)}: the targets needle_frames.cpp draws its goldens for."""
    with open(os.path.join(HERE, "needle_frames.cpp")) as f:
        source = f.read()
    table = source[source.index("const Target targets[]"):]
    table = table[:table.index(";")]
    return {name: (int(x), int(y))
            for name, x, y in re.findall(r'\{"(\w+)",\s*(-?\d+),\s*(-?\d+)\}', table)}


class FramesInTheBrowser(browser.BrowserTestCase):
    def shown(self, cursor):
        self.browser.open("needlefield_frame.html?args=%d,%d" % cursor)
        self.browser.wait("document.getElementById('status').textContent.startsWith('frame 1 ')")
        frame, status = self.browser.frame()
        self.assertIsNotNone(frame, status)
        return frame

    def arrow_half(self):
        """Half the drawn arrow's size: the needles turn toward the middle of the cursor."""
        side = self.browser.evaluate(
            "+document.querySelector('.desktop-pointer').getAttribute('width')")
        return side // 2

    def test_the_still_frame(self):
        golden.check(self.shown(STILL), os.path.join(GOLDENS, "still.png"))

    def test_the_needle_frames(self):
        targets = needle_targets()
        self.assertEqual(len(targets), 5, "the table of needle_frames.cpp was not read")
        self.shown(STILL)
        half = self.arrow_half()
        for name, (x, y) in sorted(targets.items()):
            with self.subTest(name):
                golden.check(self.shown((x - half, y - half)),
                             os.path.join(GOLDENS, "needle_frames", name + ".png"))

    def test_a_title_suffix_follows_the_title_in_the_title_bar(self):
        self.browser.open("needlefield_frame.html?args=%d,%d,suffix%%20QZ" % STILL)
        self.browser.wait("document.getElementById('status').textContent.startsWith('frame 1 ')")
        self.assertEqual(self.browser.text(".fbw-caption"), look.title + " suffix QZ")
        self.browser.open("needlefield_frame.html?args=%d,%d," % STILL)
        self.browser.wait("document.getElementById('status').textContent.startsWith('frame 1 ')")
        self.assertEqual(self.browser.text(".fbw-caption"), look.title + " ")

    def test_esc_ends_it(self):
        self.shown(STILL)
        self.browser.key("Escape")
        self.browser.wait("!document.getElementById('ended').hidden")
        self.assertEqual(self.browser.text("#end-text"), "needlefield_frame ended with status 0")


if __name__ == "__main__":
    unittest.main()
