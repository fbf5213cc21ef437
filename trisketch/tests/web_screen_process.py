"""trisketch's page in headless Chromium, as a user meets it: for each example list (from the
address, a picked file, the text box) the white area, its frame and the outlines on the canvas
are the Linux build's X screen for the same list, pixel for pixel (the goldens
screen_goldens_process.py keeps); the program waits for a key that is not a modifier or lock
key alone nor typed into the page's fields; the repaint then brings the desktop back over the
area and leaves the drawing beyond it; Draw is refused while a run is under way, its list
still coming included; a list of more than 100 triangles is refused with the
program's own line and status 1; without a list, or with one that does not exist, the report
and the abort status, 134."""
import json
import os
import tempfile
import unittest

import browser
import golden
import screen_picture

WAITS = "document.getElementById('status').textContent === 'trisketch waits for a key: press one'"
ENDED = "!document.getElementById('ended').hidden"
REPORT = ('Assertion failed: argc >= 2 && freopen(argv[1], "rt", stdin), file trisketch, '
          'line 23\n')


def list_text(name):
    with open(screen_picture.list_file(name), "rb") as f:
        return f.read().decode()


class ScreenPage(browser.BrowserTestCase):
    def assert_same(self, observed, expected, message):
        _, count = golden.differing_pixels(observed, expected)
        self.assertEqual(count, 0, "%s: %d pixels differ" % (message, count))

    def screen(self):
        image, _ = self.browser.frame("screen")
        self.assertEqual(image.size, (1280, 1024))
        return image

    def desktop(self):
        """The page's desktop as it shows before any drawing."""
        self.browser.open("trisketch.html")
        self.browser.wait("document.getElementById('status').textContent.startsWith('choose')")
        return self.screen()

    def ended(self):
        self.browser.wait(ENDED)
        return self.browser.text("#end-text"), self.browser.text("#output")

    def draw_from_form(self, set_up):
        """Opens the page, fills in the list with the script given, and presses Draw."""
        self.browser.open("trisketch.html")
        self.browser.wait("document.getElementById('status').textContent.startsWith('choose')")
        self.browser.evaluate(set_up)
        self.browser.click("#draw")

    def test_each_list_is_drawn_with_the_linux_screens_pixels(self):
        sources = {
            "triangles": lambda: self.browser.open("trisketch.html?list=triangles"),
            # A file the user picks, as the file input hands it to the page.
            "fan": lambda: self.draw_from_form(
                "(() => { const files = new DataTransfer();"
                " files.items.add(new File([%s], 'my fan.txt'));"
                " const input = document.getElementById('file'); input.files = files.files;"
                " input.dispatchEvent(new Event('change'));"
                # The page has read the file once its text shows in the box.
                " const box = document.getElementById('text');"
                " return new Promise((done) => (function read() {"
                " if (box.value) { done(); } else { setTimeout(read, 10); } })()); })()"
                % json.dumps(list_text("fan"))),
            # Sides wholly beyond X's coordinate range, the next side drawn from their end.
            "outside": lambda: self.browser.open("trisketch.html?list=outside"),
            # Text typed into the box.
            "beyond": lambda: self.draw_from_form(
                "(() => { const box = document.getElementById('text'); box.value = %s;"
                " box.dispatchEvent(new Event('input')); })()" % json.dumps(list_text("beyond"))),
        }
        self.assertEqual(sorted(sources), sorted(screen_picture.LISTS))
        for name in screen_picture.LISTS:
            with self.subTest(name):
                sources[name]()
                self.browser.wait(WAITS)
                golden.check(screen_picture.drawing(self.screen()), screen_picture.golden(name))
                self.browser.key("a")
                self.assertEqual(self.ended(), ("trisketch ended with status 0", ""))

    def test_the_key_and_the_repaint(self):
        desktop = self.desktop()
        self.browser.open("trisketch.html?list=beyond")
        self.browser.wait(WAITS)
        drawn = self.screen()
        # Modifier and lock keys alone, and a key typed into the page's text box, are no key.
        for key in ("Shift", "Control", "Alt", "Meta", "CapsLock"):
            self.browser.key(key)
        self.browser.evaluate("document.getElementById('text').focus()")
        self.browser.key("b")
        self.browser.evaluate("document.activeElement.blur()")
        self.browser.evaluate("new Promise((done) => setTimeout(done, 300))")
        self.assertTrue(self.browser.evaluate(WAITS), "the wait ended without a key")
        self.assert_same(self.screen(), drawn, "the drawing changed")

        self.browser.key("Enter")
        self.assertEqual(self.ended(), ("trisketch ended with status 0", ""))
        # The area is the desktop again; beyond it, the drawing stays where it lay.
        # The desktop, with the pen's pixels of the drawing beyond the area.
        expected = desktop.copy()
        pen = drawn.convert("L").point(lambda v: 255 if v == 0 else 0)
        pen.paste(0, (0, 0) + screen_picture.AREA)
        expected.paste(screen_picture.PEN, mask=pen)
        after = self.screen()
        self.assert_same(after.crop((0, 0) + screen_picture.AREA),
                         desktop.crop((0, 0) + screen_picture.AREA),
                         "the repaint did not bring the desktop back in the area")
        self.assert_same(after, expected, "beyond the area, the drawing did not stay as it was")

    def test_one_run_at_a_time(self):
        # The address's list is fetched before the program runs; Draw, clicked meanwhile, is
        # refused. The page's starts of the program, and its fetches of lists since, are
        # counted.
        with self.browser.hold("lists/triangles.txt") as came:
            self.browser.open("trisketch.html?list=triangles")
            self.assertTrue(came.wait(20), "the list was not asked for")
            self.browser.evaluate(
                "(() => { const get = window.fetch;"
                " window.starts = 0; window.fetches = 0;"
                " document.addEventListener('programstart', () => { starts++; });"
                " window.fetch = (url, ...more) => {"
                " fetches += String(url).startsWith('lists/'); return get(url, ...more); };"
                " document.getElementById('draw').click(); })()")
        # Every list asked for has come and been run, the page's first one too.
        self.browser.wait("starts === 1 + fetches")
        self.assertEqual(self.browser.evaluate("starts"), 1, "the program was started twice")
        self.browser.wait(WAITS)
        self.browser.key("a")
        self.assertEqual(self.ended(), ("trisketch ended with status 0", ""))

    def test_more_than_100_triangles_are_refused(self):
        desktop = self.desktop()
        ways = {
            "in the address": lambda: self.browser.open("trisketch.html?list=toomany"),
            "chosen from the examples": lambda: self.draw_from_form(
                "(() => { const example = document.getElementById('example');"
                " example.value = 'toomany'; example.dispatchEvent(new Event('change')); })()"),
        }
        for way, run in ways.items():
            with self.subTest(way):
                run()
                self.assertEqual(self.ended(), (
                    "trisketch ended with status 1",
                    "trisketch: the list has 101 triangles, at most 100 can be drawn\n"))
                self.assert_same(self.screen(), desktop, "something was drawn")

    def test_the_drawing_is_opaque(self):
        self.browser.open("trisketch.html?list=triangles")
        self.browser.wait(WAITS)
        # Every pixel of the screen is opaque: the pen, the white area, the desktop.
        alpha = self.browser.evaluate("""(() => {
          const canvas = document.getElementById("screen");
          const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
          let seen = 0;
          for (let i = 3; i < data.length; i += 4) if (data[i] !== 255) seen++;
          return seen;
        })()""")
        self.assertEqual(alpha, 0, "pixels the page behind shows through")

    def test_a_large_list_is_refused_from_the_box_and_from_a_file(self):
        many = "100000\n" + "0 0 50 0 0 30\n" * 100000
        refusal = ("trisketch ended with status 1",
                   "trisketch: the list has 100000 triangles, at most 100 can be drawn\n")
        self.draw_from_form(
            "(() => { const box = document.getElementById('text'); box.value = %s;"
            " box.dispatchEvent(new Event('input')); })()" % json.dumps(many))
        self.assertEqual(self.ended(), refusal)
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "many.txt")
            with open(path, "w") as f:
                f.write(many)
            self.browser.open("trisketch.html")
            self.browser.wait("document.getElementById('status').textContent"
                              ".startsWith('choose')")
            self.browser.pick("#file", path)
            self.browser.wait("document.getElementById('text').placeholder.includes('many.txt')")
            self.browser.click("#draw")
            self.assertEqual(self.ended(), refusal)

    def test_without_a_list_the_report_and_the_abort_status(self):
        desktop = self.desktop()
        ways = {
            "no list in the address": lambda: self.browser.open("trisketch.html?list="),
            "a list the site lacks": lambda: self.browser.open("trisketch.html?list=nothing"),
            "Draw with nothing chosen": lambda: self.draw_from_form("1"),
        }
        for way, run in ways.items():
            with self.subTest(way):
                run()
                self.assertEqual(self.ended(), ("trisketch ended with status 134", REPORT))
                self.assert_same(self.screen(), desktop, "something was drawn")


class ScreenLines(browser.BrowserTestCase):
    """The web screen's lines alone (the page trisketch_lines.html): from the first point up to
    the end, the end pixel itself left out, as the X server draws a line of width 0 and cap
    style CapNotLast (in an outline each end is the next side's start, so it never shows)."""

    def test_a_line_leaves_out_its_end_pixel(self):
        for line in ((10, 10, 20, 10), (30, 5, 30, 15), (40, 40, 34, 34), (5, 40, 20, 30)):
            with self.subTest(line=line):
                self.browser.open("trisketch_lines.html?args=%d,%d,%d,%d" % line)
                self.browser.wait("document.body.dataset.state === 'ended'")
                image, _ = self.browser.frame("screen")
                pixels = image.load()
                x0, y0, x1, y1 = line
                self.assertEqual(pixels[x0, y0], screen_picture.PEN, "the start")
                self.assertNotEqual(pixels[x1, y1], screen_picture.PEN, "the end")
                # The pixel before the end, one step back along the major axis and the line.
                steps = max(abs(x1 - x0), abs(y1 - y0))
                before = (round(x1 - (x1 - x0) / steps), round(y1 - (y1 - y0) / steps))
                self.assertEqual(pixels[before], screen_picture.PEN, "the pixel before the end")


class ScreenOnAPhone(browser.BrowserTestCase):
    """The page on a phone's screen: a tap on the screen, or the page's key button, is the key."""

    def test_a_tap_is_the_key(self):
        for target in ("#screen", "#key"):
            with self.subTest(target=target):
                self.browser.open("trisketch.html?list=triangles", "phone")
                self.browser.wait(WAITS)
                self.assertLessEqual(
                    self.browser.evaluate("document.documentElement.scrollWidth"), 390)
                self.browser.tap(target)
                self.browser.wait(ENDED)
                self.assertEqual(self.browser.evaluate("document.body.dataset.status"), "0")


if __name__ == "__main__":
    unittest.main()
