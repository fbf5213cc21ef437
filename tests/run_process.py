"""scripts/run where there is nothing to show a program on: the usage for a name it does not
know, before anything is built; and the headless runs it hands to tests/headless.py, each
leaving a picture of the program's main job, in both builds (under Wine in a prefix of the
test's own, as scripts/run keeps one apart from the tests')."""
import os
import subprocess
import sys
import tempfile
import unittest

from PIL import Image

import harness
import look

TESTS = os.path.dirname(os.path.abspath(__file__))
RUN = os.path.join(os.path.dirname(TESTS), "scripts", "run")
HEADLESS = os.path.join(TESTS, "headless.py")
USAGE = (b"usage: scripts/run [--win32] <program> [args...]\n"
         b"programs: needlefield trisketch colony rangecheck primes dblbits echotwice\n")
REPORT = b'Assertion failed: argc >= 2 && freopen(argv[1], "rt", stdin), file trisketch, line 23'
# Shell status of a program ended by abort: SIGABRT natively, 3 from Windows' abort.
ABORT = 3 if harness.WIN32 else 128 + 6
WHITE, BLACK = (255, 255, 255), (0, 0, 0)


def outside_environment():
    """The environment of a user's shell with no display: nothing of the test run's own."""
    return {k: v for k, v in os.environ.items()
            if k != "DISPLAY" and not k.startswith("SEVEN_") and k != "PYTHONPATH"}


class Usage(unittest.TestCase):
    def test_an_unknown_program_gets_the_usage_and_nothing_else(self):
        for args in ([], ["nosuch"], ["--win32", "nosuch"], ["--win32"], [""],
                     ["needlefield trisketch"], ["--win32", "--win32", "colony"]):
            with self.subTest(args=args):
                result = subprocess.run([RUN] + args, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                        env=outside_environment(), timeout=60)
                self.assertEqual((result.returncode, result.stdout, result.stderr),
                                 (2, b"", USAGE))


class Headless(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # Made once and kept in the build: a new prefix costs tens of seconds.
        cls.prefix = os.path.join(harness.BUILD_DIR, "run-test-wineprefix")

    def setUp(self):
        work = tempfile.TemporaryDirectory(prefix="run-")
        self.addCleanup(work.cleanup)
        self.dir = work.name
        self.picture = os.path.join(self.dir, "picture.png")

    def headless(self, kind, program, args=(), options=(), display=True):
        """Runs the program as scripts/run does where nothing can show it."""
        options = list(options) + ["--name", os.path.basename(program).split(".")[0],
                                   "--screenshot", self.picture]
        if display or harness.WIN32:
            options += ["--xvfb-dir", os.path.join(self.dir, "xvfb")]
        if harness.WIN32:
            options += ["--wine-prefix", self.prefix]
        result = subprocess.run([sys.executable, HEADLESS, kind] + options + ["--", program] +
                                list(args), stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, env=outside_environment(), timeout=600)
        return result.returncode, result.stdout.decode(), result.stderr.decode(errors="replace")

    def test_the_windows_screenshot(self):
        status, out, err = self.headless("window", os.environ["SEVEN_NEEDLEFIELD"],
                                         options=["--title", look.title])
        self.assertEqual(status, 0, err)
        self.assertIn("screenshot of its window: " + self.picture, out)
        with Image.open(self.picture) as image:
            self.assertEqual(image.size, (look.framebufferWidth, look.framebufferHeight))
            colours = image.convert("RGB").getcolors(1 << 20)
        # The demo's background, and needles in many colours on it.
        self.assertEqual(max(colours)[1], look.background)
        self.assertGreater(len(colours), 20)

    def test_the_screen_drawing_then_a_key_and_the_repaint(self):
        path = os.path.join(self.dir, "list.txt")
        with open(path, "w") as f:
            f.write("1\n0 0 100 0 0 100\n")
        status, out, err = self.headless("screen", os.environ["SEVEN_TRISKETCH"], [path])
        self.assertEqual(status, 0, err)
        self.assertIn(self.picture, out)
        if harness.WIN32:
            # Said plainly: the picture is drawn from the recorded calls, not a screenshot.
            self.assertIn("no screenshot: it is drawn from the 4 drawing calls", out)
            self.assertIn("asked every window to repaint", err)
        else:
            self.assertIn("screenshot of the screen with its drawing", out)
            self.assertIn("the screen was repainted", err)
        # Either way the same pixels: the white area in its frame, the triangle 100 pixels
        # right and down, its end points left to the next line.
        with Image.open(self.picture) as image:
            shot = image.convert("RGB")
        for point, colour in (((0, 0), BLACK), ((1023, 767), BLACK), ((1, 1), WHITE),
                              ((1022, 766), WHITE), ((100, 100), BLACK), ((150, 100), BLACK),
                              ((200, 100), BLACK), ((100, 200), BLACK), ((150, 150), BLACK),
                              ((150, 101), WHITE), ((101, 150), WHITE), ((201, 100), WHITE)):
            self.assertEqual(shot.getpixel(point), colour, point)

    def test_no_list_is_the_programs_own_report_and_no_picture(self):
        with open(self.picture, "w") as f:
            f.write("an earlier run's picture, which must not pass for this one's")
        status, out, err = self.headless("screen", os.environ["SEVEN_TRISKETCH"])
        self.assertEqual(status, ABORT, err)
        self.assertIn(REPORT, err.encode())
        self.assertIn("without drawing: no picture", err)
        self.assertEqual(out, "")
        self.assertFalse(os.path.exists(self.picture))

    def test_the_consoles_screen_as_coloured_text_and_picture(self):
        text = os.path.join(self.dir, "screen.txt")
        options = ["--text", text]
        if harness.WIN32:
            options += ["--esc", os.environ["SEVEN_SENDKEY"]]
        status, out, err = self.headless("console", os.environ["SEVEN_COLONY"],
                                         options=options, display=False)
        # Ended with ESC: the program's own status 0, not a kill.
        self.assertEqual(status, 0, err)
        self.assertIn(text, out)
        self.assertIn(self.picture, out)
        with open(text) as f:
            screen = f.read()
        # The banner in bright green, births in white below it.
        self.assertIn("\x1b[92m", screen.split("Press ESC to save your mind")[0])
        self.assertRegex(screen, r"\x1b\[97mclock = \d+")
        with Image.open(self.picture) as image:
            colours = {colour for _, colour in image.convert("RGB").getcolors(1 << 20)}
        self.assertIn((0, 255, 0), colours)  # the banner
        self.assertIn((255, 255, 255), colours)  # the birth lines


if __name__ == "__main__":
    unittest.main()
