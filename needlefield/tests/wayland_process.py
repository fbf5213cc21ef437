"""needlefield under a headless Wayland compositor (sway), which lets no program move the user's
pointer: the window and its title, the frame drawn for the program's own arrow, the user's
movement shifting the figure by exactly as much (plain motion, then relative motion once a click
locked the pointer), and the two ways to end it. The figure and its centres are the X11 test's
(needlefield_process.py)."""
import os
import subprocess
import sys
import tempfile
import time
import unittest

from PIL import Image

import harness
import look
import wayland

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from needlefield_process import centres  # noqa: E402

SIZE = (look.framebufferWidth, look.framebufferHeight)
GREY = look.background
# Where the client area lies on the desktop's screen, as on the other desktops.
CLIENT = (10, 30)
START = (look.startX, look.startY)
ARROW = 32  # the arrow's box; the needles turn toward its middle
BLACK = (0, 0, 0)
NEEDLE_FRAMES = os.path.join(harness.BUILD_DIR, "needlefield", "tests",
                             "needlefield_needle_frames")


def arrow_at(shot):
    """The arrow's box's top-left corner in the client area, from a screenshot of it: the
    arrow's edge is the only pure black there, and its tip is the box's pixel (1, 1). None when
    the arrow is not wholly inside."""
    pixels = shot.load()
    width, height = shot.size
    for y in range(height):
        for x in range(width):
            if pixels[x, y] == BLACK:
                left, top = x - 1, y - 1
                inside = (0 <= left and 0 <= top and left + ARROW <= width
                          and top + ARROW <= height)
                return (left, top) if inside else None
    return None


class WaylandNeedleField(unittest.TestCase):
    maxDiff = None  # a failure shows the program's whole standard error

    def setUp(self):
        self.program = subprocess.Popen(harness.command(), env=wayland.environment(),
                                        stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE)
        self.addCleanup(self.stop)
        self.window = wayland.find_window(self.program)
        self.box = self.window["box"]
        self.assertTrue(harness.wait_until(lambda: GREY in self.shot().getdata(), 30),
                        "no frame drawn")

    def stop(self):
        if self.program.poll() is None:
            try:
                wayland.close(self.program)
                self.program.wait(timeout=10)
            except Exception:
                self.program.kill()
                self.program.wait()
        self.program.stdout.close()
        self.program.stderr.close()

    def shot(self):
        return wayland.screenshot(self.box)

    def arrow(self):
        """The arrow's position on the desktop's screen (its box's top-left corner), from a
        screenshot where it lies wholly inside the window."""
        position = harness.wait_until(lambda: arrow_at(self.shot()), 30, step=0.02)
        self.assertIsNotNone(position, "the arrow never showed wholly inside the window")
        return position[0] + CLIENT[0], position[1] + CLIENT[1]

    def figure_centres(self, timeout=30):
        """The few centres of the figure the arrow now runs on: samples of the arrow until they
        cover enough of the figure that at most nine centres fit them all. Samples from before
        a move that has just landed start the count anew."""
        taken = []
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            taken.append(self.arrow())
            found = centres(taken)
            if not found:
                taken = taken[-1:]
            elif len(found) <= 9 and len(taken) >= 6:
                return found
        self.fail("the arrow's samples never settled on one figure: %s" % taken)

    def wait_for_exit(self, timeout=15):
        try:
            status = self.program.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.fail("still running %d s after it was asked to end; the windows: %s"
                      % (timeout, wayland.windows()))
        return status, self.program.stderr.read()

    def test_window_is_titled_and_shows_the_frame_for_the_arrow_it_drew(self):
        self.assertEqual(self.window["name"], look.title)
        self.assertEqual(self.box[2:], SIZE)
        with tempfile.TemporaryDirectory() as folder:
            where = None
            for _ in range(5):
                shot = self.shot()
                where = arrow_at(shot)
                if where is None:
                    continue
                # The needles turn toward the middle of the arrow's box.
                target = (where[0] + ARROW // 2, where[1] + ARROW // 2)
                drawn = subprocess.run([NEEDLE_FRAMES, folder, "drawn", str(target[0]),
                                        str(target[1])], stdout=subprocess.PIPE,
                                       stderr=subprocess.PIPE, timeout=60)
                self.assertEqual((drawn.returncode, drawn.stderr), (0, b""))
                with Image.open(os.path.join(folder, "drawn.ppm")) as expected:
                    expected = expected.convert("RGB")
                # Every pixel but the arrow's box is the frame's, unscaled, unconverted.
                mask = Image.new("1", SIZE, 1)
                mask.paste(0, (where[0], where[1], where[0] + ARROW, where[1] + ARROW))
                shown = Image.composite(shot, expected, mask)
                if shown.tobytes() == expected.tobytes():
                    artifacts = os.path.join(harness.BUILD_DIR, "artifacts")
                    os.makedirs(artifacts, exist_ok=True)
                    shot.save(os.path.join(artifacts, "needlefield-wayland.png"))
                    return
            self.fail("no screenshot showed the frame drawn for the arrow in it "
                      "(last arrow at %s)" % (where,))

    def test_the_users_movement_shifts_the_figure_by_as_much(self):
        self.assertIn(START, self.figure_centres(),
                      "the figure does not start around %s" % (START,))
        x, y, width, height = self.box
        outside = (5, 5)  # on the output, away from the window
        edge = (x + 10, y + height // 2)  # in the window, near its left edge
        with wayland.Pointer() as pointer:
            # Into the window from outside: entering moves nothing; plain motion over it moves
            # the arrow.
            pointer.to(*outside)
            pointer.to(*edge)
            self.shifts(pointer, self.figure_centres(), [(40, 25)], locked=False)
            # In again, and a click locks the user's pointer: relative motion then moves the
            # arrow, 60 to the left, out of the window, and back 60 and down 20. An unlocked
            # pointer would leave the window and enter it again at the same distance from its
            # edge, every time, which moves the arrow not at all.
            pointer.to(*outside)
            pointer.to(*edge)
            pointer.click()
            self.shifts(pointer, self.figure_centres(), [(-60, 0), (60, 20)], locked=True)

    def shifts(self, pointer, before, moves, locked):
        """Moves the pointer and checks that the figure's centre moved by as much. A move that
        races the demo's own placing of the arrow is lost, as on any desktop; then the test
        moves again from where the figure is."""
        shift = (sum(m[0] for m in moves), sum(m[1] for m in moves))
        for _ in range(4):
            for move in moves:
                pointer.move(*move)
            after = self.figure_centres()
            self.assertTrue(after, "the arrow left the figure-eight after %s" % (moves,))
            if {(cx + shift[0], cy + shift[1]) for cx, cy in before} & after:
                return
            before = after
        self.fail("the figure did not shift by %s (locked: %s)" % (shift, locked))

    def test_escape_ends_it_with_status_0(self):
        wayland.key("Escape", into=self.program)
        self.assertEqual(self.wait_for_exit(), (0, b""))

    def test_escape_still_ends_it_after_the_keyboard_was_plugged_in_again(self):
        # The keyboard the program took at its start answers nothing once it was unplugged; the
        # program needs the new one's own. A key typed before the program has taken it is
        # lost, as on any desktop, so ESC comes again every two seconds: without the new
        # keyboard none of them would ever reach the program.
        wayland.replug_keyboard()
        deadline = time.monotonic() + 20
        while self.program.poll() is None and time.monotonic() < deadline:
            wayland.key("Escape", into=self.program)
            try:
                self.program.wait(timeout=2)
            except subprocess.TimeoutExpired:
                pass
        self.assertEqual(self.wait_for_exit(), (0, b""))

    def test_closing_the_window_ends_it_with_status_0(self):
        time.sleep(0.5)
        wayland.close(self.program)
        self.assertEqual(self.wait_for_exit()[0], 0)


class NoCompositor(unittest.TestCase):
    def test_a_compositor_that_does_not_answer_is_named_before_x(self):
        env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
        env.update({"WAYLAND_DISPLAY": "wayland-none", "XDG_RUNTIME_DIR": tempfile.gettempdir()})
        result = subprocess.run(harness.command(), env=env, stdin=subprocess.DEVNULL,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=30)
        self.assertEqual((result.returncode, result.stdout, result.stderr),
                         (1, b"", b'needlefield: cannot open the window: no Wayland compositor '
                                  b'answers at "wayland-none" (No such file or directory); '
                                  b'DISPLAY is not set\n'))


if __name__ == "__main__":
    unittest.main()
