"""The demo's frame in the browser, drawn for a given cursor by the demo's own frame code through
the web window side (the page needlefield_frame.html?args=X,Y), against the goldens the native and
the Windows build match: the same cursor gives the same pixels on every target."""
import math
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

    def test_the_caption_suffix_is_text_not_markup(self):
        self.browser.open("needlefield_frame.html?args=%d,%d,%%3Cb%%3Ebold%%3C/b%%3E" % STILL)
        self.browser.wait("document.getElementById('status').textContent.startsWith('frame 1 ')")
        self.assertEqual(self.browser.text(".fbw-caption"), look.title + " <b>bold</b>")
        self.assertIsNone(self.browser.evaluate("document.querySelector('.fbw-caption b')"))

    def test_the_hook_gets_the_pointer_at_its_client_point(self):
        self.shown(STILL)
        canvas = self.browser.evaluate(
            "(() => { const b = document.getElementById('framebuffer').getBoundingClientRect();"
            " return [b.left, b.top]; })()")
        for x, y in ((17, 230), (300, 5)):
            with self.subTest(x=x, y=y):
                # A whole page pixel at or past the canvas's edge, which may lie between two.
                self.browser.move(math.ceil(canvas[0]) + x, math.ceil(canvas[1]) + y)
                line = "hook %d %d %d\n" % (0x200, x, y)
                self.browser.wait("document.getElementById('output').textContent.endsWith(%r)"
                                  % line)

    def test_the_pointer_stops_at_the_screens_last_column_and_row(self):
        self.shown(STILL)
        screen = self.browser.evaluate(
            "(() => { const s = document.getElementById('screen');"
            " const b = s.getBoundingClientRect();"
            " return [b.left, b.top, s.clientWidth, s.clientHeight]; })()")
        left, top, width, height = screen
        # Twice across the whole screen, from its top-left corner to its bottom-right one.
        for _ in range(2):
            self.browser.move(left - 5, top - 5)
            self.browser.move(left + 1, top + 1)
            for step in range(1, 11):
                self.browser.move(left + 1 + step * (width - 2) / 10,
                                  top + 1 + step * (height - 2) / 10)
        arrow = self.browser.evaluate(
            "(() => { const a = document.querySelector('.desktop-pointer').getBoundingClientRect();"
            " return [a.left, a.top]; })()")
        self.assertEqual((round(arrow[0] - left), round(arrow[1] - top)), (width - 1, height - 1))

    def test_esc_ends_it(self):
        self.shown(STILL)
        self.browser.key("Escape")
        self.browser.wait("!document.getElementById('ended').hidden")
        self.assertEqual(self.browser.text("#end-text"), "needlefield_frame ended with status 0")


if __name__ == "__main__":
    unittest.main()
