"""The demo in its page, in headless Chromium, as a user meets it: each frame is the frame for
the cursor it reports, the cursor walks the figure-eight around the centre and is drawn where
the program put it, pointer movement shifts the centre by exactly that movement, ESC (once, also with the pointer
locked after a click) and the window's close button end it with status 0, it runs again from the
page, and the window's title bar shows the title."""
import math
import re
import unittest

import browser
import look

STATUS = re.compile(r"^frame (\d+) \u00b7 (\d+\.\d) fps \u00b7 cursor \((-?\d+), (-?\d+)\)$")

# The status line, the pointer arrow's place on the screen and the canvas's, in one evaluation.
_STATE = """(() => {
  const screen = document.getElementById("screen").getBoundingClientRect();
  const arrow = document.querySelector(".desktop-pointer");
  const canvas = document.getElementById("framebuffer");
  const at = (element) => {
    if (!element) return null;
    const box = element.getBoundingClientRect();
    return [Math.round(box.left - screen.left), Math.round(box.top - screen.top)];
  };
  return {status: document.getElementById("status").textContent, arrow: at(arrow),
          canvas: at(canvas)};
})()"""


def parse(status):
    """(frame number, (cursor x, cursor y)) of a status line; fails on any other text."""
    match = STATUS.match(status)
    if not match:
        raise AssertionError("not a frame's status line: %r" % status)
    return int(match.group(1)), (int(match.group(3)), int(match.group(4)))


def figure_point(frame, centre):
    """Where the demo puts the cursor on the screen in the given frame: the phase grows by one
    step per frame, added up as the demo adds it."""
    phase = 0.0
    for _ in range(frame):
        phase += look.phaseStep
    sine = math.sin(phase)
    return (int(sine * (look.figureAmplitude * math.cos(phase)) + centre[0]),
            int(look.figureAmplitude * sine + centre[1]))


class DemoPage(browser.BrowserTestCase):
    def setUp(self):
        self.browser.open("needlefield.html")
        self.wait_for_frame(1)

    def wait_for_frame(self, number):
        self.browser.wait("/^frame (\\d+) /.test(document.getElementById('status').textContent)"
                          " && +document.getElementById('status').textContent.split(' ')[1]"
                          " >= %d" % number)

    def state(self):
        return self.browser.evaluate(_STATE)

    def frames(self, count):
        """{frame number: (cursor, arrow's place, canvas's place)} of the next count frames seen."""
        seen = {}
        while len(seen) < count:
            state = self.state()
            number, cursor = parse(state["status"])
            seen.setdefault(number, (cursor, tuple(state["arrow"]), tuple(state["canvas"])))
        return seen

    def assert_ended(self):
        self.browser.wait("!document.getElementById('ended').hidden")
        self.assertEqual(self.browser.text("#end-text"), "needlefield ended with status 0")
        self.assertTrue(self.browser.evaluate("document.getElementById('framebuffer') === null"),
                          "the window outlived the program")
        last = self.browser.text("#status")
        self.browser.evaluate("new Promise((done) => setTimeout(done, 300))")
        self.assertEqual(self.browser.text("#status"), last, "frames after the end")

    def test_each_frame_is_the_frame_for_the_cursor_it_reports(self):
        # The frame page draws the frame for a cursor with the demo's frame code; the goldens
        # of the other builds hold it to their pixels (web_frames_process.py).
        for _ in range(3):
            self.wait_for_frame(parse(self.browser.text("#status"))[0] + 5)
            shown, status = self.browser.frame()
            self.assertEqual(shown.size, (look.framebufferWidth, look.framebufferHeight))
            number, cursor = parse(status)
            self.browser.open("needlefield_frame.html?args=%d,%d" % cursor)
            self.browser.wait("document.getElementById('status').textContent"
                              ".startsWith('frame 1 ')")
            expected, _ = self.browser.frame()
            with self.subTest(frame=number, cursor=cursor):
                self.assertEqual(shown.tobytes(), expected.tobytes())
            self.browser.open("needlefield.html")
            self.wait_for_frame(1)

    def test_the_cursor_walks_the_figure_eight_and_is_drawn_there(self):
        centre = (look.startX, look.startY)
        seen = self.frames(25)
        for number, (cursor, arrow, canvas) in sorted(seen.items()):
            with self.subTest(frame=number):
                on_screen = figure_point(number, centre)
                self.assertEqual(cursor, (on_screen[0] - canvas[0], on_screen[1] - canvas[1]))
                self.assertEqual(arrow, on_screen)
        first = min(seen)
        self.assertGreater(max(seen) - first, 20, "the demo did not keep drawing")

    def test_pointer_movement_shifts_the_centre_by_as_much(self):
        screen = self.browser.evaluate(
            "(() => { const b = document.getElementById('screen').getBoundingClientRect();"
            " return [b.left, b.top]; })()")
        start = (int(screen[0]) + 200, int(screen[1]) + 300)
        self.browser.move(*start)  # onto the screen: no movement over it yet
        before = parse(self.browser.text("#status"))[0]
        dx, dy = 31, -47
        self.browser.move(start[0] + dx, start[1] + dy)
        after = parse(self.browser.text("#status"))[0]
        seen = self.frames(40)
        unshifted = (look.startX, look.startY)
        shifted = (look.startX + dx, look.startY + dy)
        checked = 0
        for number, (cursor, _, canvas) in sorted(seen.items()):
            if before < number <= after + 1:
                continue  # the movement came during this frame's pause or the one before
            centre = shifted if number > after else unshifted
            on_screen = figure_point(number, centre)
            with self.subTest(frame=number, centre=centre):
                self.assertEqual(cursor, (on_screen[0] - canvas[0], on_screen[1] - canvas[1]))
            checked += number > after
        self.assertGreater(checked, 10, "too few frames after the movement")

    def test_esc_ends_it_with_status_0_and_the_page_runs_it_again(self):
        self.wait_for_frame(3)
        self.browser.key("Escape")
        self.assert_ended()
        self.browser.click("#again")
        self.wait_for_frame(5)
        self.assertTrue(self.browser.evaluate("document.getElementById('ended').hidden"))
        self.browser.key("Escape")
        self.assert_ended()

    def test_one_esc_ends_it_with_the_pointer_locked(self):
        # With Pointer Lock held a user's browser keeps ESC for itself and only ends the lock;
        # this one, driven, hands the page the key instead: here it does as a user's does.
        self.wait_for_frame(3)
        self.browser.click("#screen")
        self.browser.wait("document.pointerLockElement === document.getElementById('screen')")
        self.browser.evaluate("""(() => {
          window.keptFromPage = 0;
          const keep = (event) => {
            if (event.key === "Escape" && document.pointerLockElement) {
              event.stopImmediatePropagation();
              window.keptFromPage++;
              document.exitPointerLock();
            }
          };
          window.addEventListener("keydown", keep, true);
          window.addEventListener("keyup", keep, true);
        })()""")
        self.browser.key("Escape")
        self.assertGreater(self.browser.evaluate("window.keptFromPage"), 0, "no lock when ESC came")
        self.assert_ended()

    def test_the_close_button_ends_it_with_status_0(self):
        self.wait_for_frame(3)
        self.browser.click(".fbw-close")
        self.assert_ended()

    def test_the_title_bar_shows_the_title(self):
        self.assertEqual(self.browser.text(".fbw-caption"), look.title)


if __name__ == "__main__":
    unittest.main()
