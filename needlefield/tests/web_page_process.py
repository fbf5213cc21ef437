"""The demo in its page, in headless Chromium, as a user meets it: each frame is the frame for the
cursor it reports, the cursor walks the figure-eight around the centre and is drawn where the
program put it, pointer movement shifts the centre by exactly that movement, ESC (once, also
with the pointer locked after a click) and the window's close button end it with status 0, it
runs again from the page, and the window's title bar shows the title."""
import math
import re
import statistics
import unittest

import browser
import look

STATUS = re.compile(r"^frame (\d+) \u00b7 (\d+\.\d) fps \u00b7 cursor \((-?\d+), (-?\d+)\)$")

# The status line, the pointer arrow's place on the screen and the canvas's, in one evaluation;
# places in the screen's pixels, however the page scales it.
_STATE = """(() => {
  const element = document.getElementById("screen");
  const screen = element.getBoundingClientRect();
  const scale = screen.width / element.offsetWidth;
  const arrow = document.querySelector(".desktop-pointer");
  const canvas = document.getElementById("framebuffer");
  const at = (element) => {
    if (!element) return null;
    const box = element.getBoundingClientRect();
    return [Math.round((box.left - screen.left) / scale),
            Math.round((box.top - screen.top) / scale)];
  };
  return {status: document.getElementById("status").textContent, arrow: at(arrow),
          canvas: at(canvas)};
})()"""


# The state of the page at each status line it shows from now on, kept in the page: a frame's
# line, arrow and canvas are set in one task, which the observer runs after; no reads from here
# while the demo draws.
_WATCH = """(() => {
  window.shownStates = [];
  new MutationObserver(() => window.shownStates.push(%s))
    .observe(document.getElementById("status"),
             {childList: true, characterData: true, subtree: true});
})()""" % _STATE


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


# Every status line the page shows, with the page's time when it showed it: [frame, fps, ms].
_RECORD = """(() => {
  const status = document.getElementById("status");
  window.shownFrames = [];
  new MutationObserver(() => {
    const shown = /^frame (\\d+) \u00b7 (\\d+\\.\\d) fps/.exec(status.textContent);
    if (shown) window.shownFrames.push([+shown[1], +shown[2], performance.now()]);
  }).observe(status, {childList: true, characterData: true, subtree: true});
})()"""


def check_shift(test, seen, before, after, shift):
    """Frames after the movement (between frames before and after) walk the figure around the
    centre shifted by shift, those before it around the start."""
    unshifted = (look.startX, look.startY)
    shifted = (look.startX + shift[0], look.startY + shift[1])
    checked = 0
    for number, (cursor, _, canvas) in sorted(seen.items()):
        if before < number <= after + 1:
            continue  # the movement came during this frame's pause or the one before
        centre = shifted if number > after else unshifted
        on_screen = figure_point(number, centre)
        with test.subTest(frame=number, centre=centre):
            test.assertEqual(cursor, (on_screen[0] - canvas[0], on_screen[1] - canvas[1]))
        checked += number > after
    test.assertGreater(checked, 10, "too few frames after the movement")


class DemoPage(browser.BrowserTestCase):
    device = None

    def setUp(self):
        self.browser.open("needlefield.html", self.device)
        self.wait_for_frame(1)

    def wait_for_frame(self, number):
        self.browser.wait("/^frame (\\d+) /.test(document.getElementById('status').textContent)"
                          " && +document.getElementById('status').textContent.split(' ')[1]"
                          " >= %d" % number)

    def frames(self, count):
        """{frame number: (cursor, arrow's place, canvas's place)} of the next count frames,
        each as the page stood when it showed the frame's status line."""
        self.browser.evaluate(_WATCH)
        self.browser.wait("window.shownStates.length >= %d" % count, timeout=60)
        seen = {}
        for state in self.browser.evaluate("window.shownStates"):
            number, cursor = parse(state["status"])
            seen[number] = (cursor, tuple(state["arrow"]), tuple(state["canvas"]))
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
        shown = []
        for _ in range(3):
            self.wait_for_frame(parse(self.browser.text("#status"))[0] + 5)
            frame, status = self.browser.frame()
            self.assertEqual(frame.size, (look.framebufferWidth, look.framebufferHeight))
            shown.append((frame, parse(status)))
        for frame, (number, cursor) in shown:
            self.browser.open("needlefield_frame.html?args=%d,%d" % cursor)
            self.browser.wait("document.getElementById('status').textContent"
                              ".startsWith('frame 1 ')")
            expected, _ = self.browser.frame()
            with self.subTest(frame=number, cursor=cursor):
                self.assertEqual(frame.tobytes(), expected.tobytes())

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
        check_shift(self, self.frames(40), before, after, (dx, dy))

    def test_each_of_several_movements_counts_once(self):
        screen = self.browser.evaluate(
            "(() => { const b = document.getElementById('screen').getBoundingClientRect();"
            " return [b.left, b.top]; })()")
        start = (int(screen[0]) + 200, int(screen[1]) + 300)
        self.browser.move(*start)
        before = parse(self.browser.text("#status"))[0]
        steps = [(5, 3), (17, -9), (-4, 22), (30, 1)]
        at = start
        for dx, dy in steps:
            at = (at[0] + dx, at[1] + dy)
            self.browser.move(*at)
        after = parse(self.browser.text("#status"))[0]
        check_shift(self, self.frames(40), before, after, (at[0] - start[0], at[1] - start[1]))

    def test_frames_keep_the_pause_and_the_status_line_counts_their_rate(self):
        self.browser.evaluate(_RECORD)
        self.browser.wait("window.shownFrames.length >= 60", timeout=90)
        shown = self.browser.evaluate("window.shownFrames")
        first, last = shown[0], shown[-1]
        # A frame is its drawing and then the pause: never shorter than the pause.
        self.assertGreaterEqual((last[2] - first[2]) / (last[0] - first[0]), look.framePause - 0.5)
        # The rate shown is that of the last 30 frames shown. The page reads the clock for it a
        # moment before this record does, which a busy machine can stretch by a time slice now
        # and then: the typical frame's rate is held to it, not every frame's.
        errors = []
        for k in range(30, len(shown)):
            frames = shown[k - 29:k + 1]
            if frames[-1][0] - frames[0][0] != 29:
                continue  # a frame's line was missed here
            rate = 29 * 1000 / (frames[-1][2] - frames[0][2])
            errors.append((shown[k][1] - rate) / rate)
        self.assertGreater(len(errors), 5)
        self.assertLess(abs(statistics.median(errors)), 0.015, sorted(errors))

    def test_esc_ends_it_with_status_0_and_the_page_runs_it_again(self):
        self.wait_for_frame(3)
        self.browser.key("Escape")
        self.assert_ended()
        self.browser.click("#again")
        self.wait_for_frame(5)
        self.assertTrue(self.browser.evaluate("document.getElementById('ended').hidden"))
        self.browser.key("Escape")
        self.assert_ended()

    def esc_with_the_pointer_locked(self, late_lock_changes):
        # With Pointer Lock held a user's browser keeps ESC for itself and only ends the lock;
        # this one, driven, hands the page the key instead: here it does as a user's does.
        self.wait_for_frame(3)
        if late_lock_changes:
            # The page learns of the lock's changes from events a busy browser hands it after
            # the lock stands (seen: the lock there, its event some milliseconds later); held
            # here until the lock has come and gone, so the page hears of both after both.
            self.browser.evaluate("""(() => {
              window.heldLockChanges = 0;
              window.holdLockChange = (event) => {
                if (event.isTrusted) {
                  event.stopImmediatePropagation();
                  window.heldLockChanges++;
                }
              };
              window.addEventListener("pointerlockchange", window.holdLockChange, true);
            })()""")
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
        if late_lock_changes:
            self.browser.wait("document.pointerLockElement === null && window.heldLockChanges >= 2")
            self.browser.evaluate("""(() => {
              window.removeEventListener("pointerlockchange", window.holdLockChange, true);
              for (let k = 0; k < window.heldLockChanges; k++) {
                document.dispatchEvent(new Event("pointerlockchange"));
              }
            })()""")
        self.assert_ended()

    def test_one_esc_ends_it_with_the_pointer_locked(self):
        self.esc_with_the_pointer_locked(late_lock_changes=False)

    def test_one_esc_ends_it_also_when_the_lock_is_reported_late(self):
        self.esc_with_the_pointer_locked(late_lock_changes=True)

    def test_the_close_button_ends_it_with_status_0(self):
        self.wait_for_frame(3)
        self.browser.click(".fbw-close")
        self.assert_ended()

    def test_the_title_bar_shows_the_title(self):
        self.assertEqual(self.browser.text(".fbw-caption"), look.title)


class DemoOnAPhone(DemoPage):
    """The same page on a phone's screen: scaled down to its width, dragged with a finger."""
    device = "phone"

    def test_the_page_fits_the_phones_width(self):
        self.assertLessEqual(self.browser.evaluate("document.documentElement.scrollWidth"), 390)
        scale = self.browser.evaluate(
            "(() => { const s = document.getElementById('screen');"
            " return s.getBoundingClientRect().width / s.offsetWidth; })()")
        self.assertLess(scale, 1)

    def test_a_drag_shifts_the_centre_by_its_length_on_the_screen(self):
        screen = self.browser.evaluate(
            "(() => { const s = document.getElementById('screen');"
            " const b = s.getBoundingClientRect();"
            " return [b.left, b.top, b.width / s.offsetWidth]; })()")
        left, top, scale = screen
        start = (left + 200 * scale, top + 300 * scale)
        before = parse(self.browser.text("#status"))[0]
        shift = (41, -27)  # screen pixels, dragged over in several moves
        points = [(start[0] + shift[0] * scale * k / 5, start[1] + shift[1] * scale * k / 5)
                  for k in range(6)]
        self.browser.touch(points)
        after = parse(self.browser.text("#status"))[0]
        check_shift(self, self.frames(40), before, after, shift)

    # Movement by a mouse: none on a phone.
    test_pointer_movement_shifts_the_centre_by_as_much = None
    test_each_of_several_movements_counts_once = None


if __name__ == "__main__":
    unittest.main()
