"""needlefield as a user runs it: its window, what it draws, the cursor it moves, and the two
ways to end it. Runs on the build's private display, under Wine in the Windows build."""
import math
import os
import subprocess
import time
import unittest

import display
import harness
import look

WIDTH, HEIGHT = SIZE = look.framebufferWidth, look.framebufferHeight
POSITION = (10, 30)
GREY = look.background
START = (look.startX, look.startY)  # screen position of the figure's centre and cursor at start
GRID = look.grid
# A needle, its heads and their truncation stay this close to its base.
NEEDLE_REACH = look.needleLength + 2
ARTIFACT = os.path.join(harness.BUILD_DIR or ".", "artifacts", "needlefield.png")


def needle_colour(r, g, b):
    """Red, blue, the gradients between them, and both blended toward yellow.

    Blending toward yellow by the same factor gives the tip (255, g, 0) and the base
    (g, g, 255 - g), so along every line green stays at g, red + blue stays 255 and red never
    drops below green; the truncations cost at most a few units.
    """
    return abs(r + b - 255) <= 3 and g <= r + 1 and g + b <= 257


def figure_offsets():
    """Every cursor offset from the centre the figure-eight can give, one pixel either way:
    (trunc(a sin p cos p), trunc(a sin p)) for p over a full turn, a the figure's amplitude."""
    offsets = set()
    steps = 200000
    amplitude = look.figureAmplitude
    for i in range(steps):
        p = 2 * math.pi * i / steps
        x = math.trunc(math.sin(p) * (amplitude * math.cos(p)))
        y = math.trunc(amplitude * math.sin(p))
        for ex in (-1, 0, 1):
            for ey in (-1, 0, 1):
                offsets.add((x + ex, y + ey))
    return offsets


OFFSETS = figure_offsets()


def centres(samples):
    """The centres around which every sampled cursor position lies on the figure."""
    x0, y0 = samples[0]
    found = {(x0 - dx, y0 - dy) for dx, dy in OFFSETS}
    for x, y in samples[1:]:
        found = {(cx, cy) for cx, cy in found if (x - cx, y - cy) in OFFSETS}
    return found


def pointer_path(moves, timeout=60):
    """The pointer's positions as the program moves it, one a frame: polled until it has moved
    `moves` times (distinct positions in a row), however slowly the machine runs it."""
    path = [display.pointer()]
    deadline = time.monotonic() + timeout
    while len(path) <= moves:
        if time.monotonic() > deadline:
            raise AssertionError("the cursor moved %d times in %d s: %s"
                                 % (len(path) - 1, timeout, path))
        time.sleep(0.01)
        position = display.pointer()
        if position != path[-1]:
            path.append(position)
    return path


def figure_now(moves=60):
    """The centres of the figure the cursor runs now, judged by its later positions: the first
    few may still be ones the program set before a user's move was seen. Under Wine, on a
    loaded machine, the program can read the pointer before its own last move has reached it,
    which the demo rightly takes for a user's move: the figure shifts, and the cursor runs the
    new one (seen two or three times in sixty frames). There the figure is the one the latest
    positions run, a fifth of the path at least, sampled again (three times at most) when
    even these shifted."""
    for _ in range(3 if harness.WIN32 else 1):
        path = pointer_path(moves)
        found = centres(path[len(path) // 3:])
        if harness.WIN32:
            for start in range(len(path) // 3, len(path) - len(path) // 5):
                found = found or centres(path[start:])
        if found:
            break
    return found, path


def figures(path, shortest=6):
    """The figures a path runs, in order: (centres, number of positions) of each stretch whose
    positions all lie on one figure, split where the next position lies on none of its centres;
    stretches shorter than `shortest` (a position the program set before it saw a move, or the
    moved pointer itself) are left out."""
    found = []
    start = 0
    while start < len(path):
        candidates = centres(path[start:start + 1])
        end = start + 1
        while end < len(path):
            x, y = path[end]
            narrowed = {(cx, cy) for cx, cy in candidates if (x - cx, y - cy) in OFFSETS}
            if not narrowed:
                break
            candidates = narrowed
            end += 1
        if end - start >= shortest:
            found.append((candidates, end - start))
        start = end
    return found


def near(found, centre, slack=2):
    return any(abs(cx - centre[0]) <= slack and abs(cy - centre[1]) <= slack
               for cx, cy in found)


def escape_key(*actions):
    """Runs the Windows build's helper that hands the desktop ESC events (see its file)."""
    helper = os.path.join(harness.BUILD_DIR, "needlefield", "tests", "needlefield_escape_key.exe")
    done = subprocess.run(harness.command(actions, exe=helper), env=harness.environment(),
                          stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
    if done.returncode != 0:
        raise AssertionError("needlefield_escape_key %s: status %d: %s"
                             % (" ".join(actions), done.returncode, done.stderr.decode()))


def hand_wine_the_release():
    """Under Wine a key release that X delivers while no Wine window has the focus (the one
    after a program ended on the press) never reaches Wine's key state, and the key stays down
    there; a Windows desktop sees every release. Wine gets it from the helper."""
    if harness.WIN32:
        escape_key("release")


def press_escape_elsewhere():
    """An ESC press and release that no running program takes: under Wine through the helper
    (X keys reach Wine only through a Wine window with the focus), natively through X."""
    if harness.WIN32:
        escape_key("press")
    else:
        display.key("Escape")


class NeedleField(unittest.TestCase):

    def setUp(self):
        # The pointer waits at the program's start position, so that no stale position read
        # on the first frame can count as user motion (Wine's can still be the desktop's own
        # start position, the middle of the screen: see the figure test).
        display.move_pointer_to(*START)
        self.program = harness.start(stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            self.window = display.find_window(look.title, timeout=60, process=self.program)
            self.wait_for_first_frame()
        except Exception:
            self.stop()
            raise

    def wait_for_first_frame(self, timeout=30):
        """The window shows up before the program has drawn into it (black until then)."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            top_row = display.screenshot(self.window).crop((0, 0, WIDTH, 1))
            if GREY in top_row.getdata():
                return
            time.sleep(0.1)
        raise AssertionError("no frame drawn %d s after the window appeared" % timeout)

    def tearDown(self):
        self.stop()

    def stop(self):
        if self.program.poll() is None:
            try:
                display.request_close(self.window)
                self.program.wait(timeout=10)
            except Exception:
                self.program.kill()
                self.program.wait()
        self.program.stdout.close()
        self.program.stderr.close()

    def wait_for_exit(self, timeout=15):
        try:
            status = self.program.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.fail("still running %d s after it was asked to end" % timeout)
        stderr = self.program.stderr.read()
        return status, stderr

    def test_window_shows_the_needle_grid(self):
        self.assertEqual(look.title, display.window_name(self.window))
        x, y, width, height = display.geometry(self.window)
        self.assertEqual(SIZE, (width, height))
        self.assertEqual(POSITION, (x, y))

        # A frame can be caught half drawn; colours are checked on every shot, the complete
        # grid until one shows it.
        missing = None
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            shot = display.screenshot(self.window)
            os.makedirs(os.path.dirname(ARTIFACT), exist_ok=True)
            shot.save(ARTIFACT)
            self.assertEqual(SIZE, shot.size)
            pixels = shot.load()
            self.check_colours_and_places(pixels)
            # A steep line's end pixel can land one column off its end point (its x is
            # computed back from y), so a needle counts when it touches its base's 3 x 3
            # neighbourhood. The needle whose base the target hits exactly has no direction and
            # may draw nothing.
            missing = [(gx, gy) for gy in GRID for gx in GRID
                       if all(pixels[gx + dx, gy + dy] == GREY
                              for dx in (-1, 0, 1) for dy in (-1, 0, 1))]
            if len(missing) <= 1:
                break
            time.sleep(0.1)
        self.assertLessEqual(len(missing), 1, "no needle at %s" % missing[:20])

    def check_colours_and_places(self, pixels):
        counts = {"grey": 0, "pure": 0, "blended": 0, "red end": 0, "blue end": 0}
        for y in range(HEIGHT):
            nearest_y = min(GRID, key=lambda g: abs(g - y))
            for x in range(WIDTH):
                colour = pixels[x, y]
                if colour == GREY:
                    counts["grey"] += 1
                    continue
                r, g, b = colour
                if not needle_colour(r, g, b):
                    self.fail("colour %s at (%d, %d) is neither the grey background nor a "
                              "needle's" % (colour, x, y))
                nearest_x = min(GRID, key=lambda g: abs(g - x))
                if max(abs(nearest_x - x), abs(nearest_y - y)) > NEEDLE_REACH:
                    self.fail("needle pixel at (%d, %d) is off the grid" % (x, y))
                counts["pure" if g == 0 else "blended"] += 1
                if r >= 250 and b <= 5:
                    counts["red end"] += 1
                if b >= 250 and r <= 5:
                    counts["blue end"] += 1
        # Most of the area is background; needles far from the cursor are pure red and blue,
        # the ones near it blended toward yellow.
        self.assertGreater(counts["grey"], WIDTH * HEIGHT * 8 // 10)
        for kind in ("pure", "blended", "red end", "blue end"):
            self.assertGreater(counts[kind], 0, "no %s needle pixels" % kind)

    def test_cursor_runs_the_figure_eight_and_a_user_move_shifts_it(self):
        before, path = figure_now()
        self.assertTrue(before, "cursor left the figure-eight: %s" % path)
        # With the mouse untouched the figure stays where the program started it. Under Wine
        # the first frame can read the new desktop's pointer position (the middle of the
        # screen) instead of the one the program set before its window existed; that counts as
        # user motion, so there the figure only has to be one figure.
        if not harness.WIN32:
            self.assertTrue(near(before, START, slack=1), "figure centred at %s" % before)

        # The move lands between two frames unless it races the program's own cursor move;
        # then the figure shifts by some other amount and the test moves again. Under Wine on a
        # loaded machine the figure also shifts now and then without a move (figure_now), so
        # the path is recorded across the move and the move must show as one of its shifts:
        # from one figure to the next, exactly by the move. Under Wine a pointer move is only
        # seen while the pointer is over the program's window, so the test moves it there.
        move = (40, 25)
        shifts = []
        for _ in range(4):
            path = pointer_path(20)
            path += self.wait_for_pointer_inside(margin=60)
            display.move_pointer_by(*move)
            path += pointer_path(40)
            run = figures(path)
            self.assertTrue(run, "cursor left the figure-eight: %s" % path)
            for (earlier, _), (later, _) in zip(run, run[1:]):
                if {(cx + move[0], cy + move[1]) for cx, cy in earlier} & later:
                    return
            shifts.append([(sorted(found)[:2], length) for found, length in run])
        self.fail("the figure did not shift by %s: %s" % (move, shifts))

    def wait_for_pointer_inside(self, margin, timeout=10):
        """Waits until the cursor is over the window, at least margin pixels in; returns the
        positions it took meanwhile (each once)."""
        left, top = POSITION
        seen = []
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            x, y = display.pointer()
            if not seen or seen[-1] != (x, y):
                seen.append((x, y))
            if (left + margin <= x < left + WIDTH - margin
                    and top + margin <= y < top + HEIGHT - margin):
                return seen
        self.fail("the cursor's figure never crosses the window")

    def test_escape_ends_the_program_but_not_the_next_run(self):
        # Keys reach the program while one of its windows has the focus (under Wine at least).
        display.focus(self.window)
        # Held as a user holds it: the program ends on the press, before the release.
        display.key_down("Escape")
        try:
            status, stderr = self.wait_for_exit()
        finally:
            display.key_up("Escape")
            hand_wine_the_release()
        self.assertEqual(0, status, stderr)
        self.assertEqual(b"", stderr)

        # An ESC pressed for another program before the next run starts stays "pressed since
        # the last query" on a Windows desktop until some program asks; the next run must not
        # take that press, nor the one that ended the first run, as its own.
        press_escape_elsewhere()
        self.stop()
        self.setUp()
        # Many frames, each of which asks for ESC.
        pointer_path(moves=30)
        self.assertIsNone(self.program.poll(), "the next run ended by itself")

    @unittest.skipIf(harness.WIN32, "under Wine GetAsyncKeyState sees keys only while one of "
                     "the program's windows has the X focus")
    def test_escape_ends_the_program_while_another_window_has_the_focus(self):
        with display.OtherWindow("Another window", 900, 100, 200, 200) as other:
            display.focus(other.window)
            self.assertEqual(other.window, display.focused_window())
            # Held, as a user holds a key: the program asks for it once a frame. The key goes
            # to the window with the focus, which takes no keys, so only the key's state on the
            # whole desktop can end the program.
            display.key_down("Escape")
            try:
                status, stderr = self.wait_for_exit()
            finally:
                display.key_up("Escape")
            self.assertEqual(other.window, display.focused_window())
        self.assertEqual(0, status, stderr)
        self.assertEqual(b"", stderr)

    def test_closing_the_window_while_it_draws_ends_with_status_0(self):
        time.sleep(0.5)
        display.request_close(self.window)
        status, stderr = self.wait_for_exit()
        self.assertEqual(0, status, stderr)


if __name__ == "__main__":
    unittest.main()
