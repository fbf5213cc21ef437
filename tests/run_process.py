"""scripts/run where there is nothing to show a program on: the usage for a name it does not
know, before anything is built; and the headless runs it hands to scripts/support/headless.py, each
leaving a picture of the program's main job, in both builds (under Wine in a prefix of the
test's own, as scripts/run keeps one apart from the tests')."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from PIL import Image

import build
import harness
import look
import terminal

TESTS = os.path.dirname(os.path.abspath(__file__))
# colony's screen rules live beside its tests.
sys.path.insert(0, os.path.join(os.path.dirname(TESTS), "colony", "tests"))
import colony_screen  # noqa: E402
BUILD = build.read(os.environ["SEVEN_BUILD_FILE"])
RUN = os.path.join(os.path.dirname(TESTS), "scripts", "run")
# The build under test, as scripts/run names it.
PRESET = ["--win32"] if harness.WIN32 else []
# scripts/run builds and runs the native and win32 presets only; in any other build (the
# sanitizers') the tests that run it for real have nothing of their own to check.
OWN_BUILD = (os.path.realpath(harness.BUILD_DIR) ==
             os.path.realpath(os.path.join(os.path.dirname(TESTS), "build",
                                           "win32" if harness.WIN32 else "native")))
HEADLESS = os.path.join(os.path.dirname(TESTS), "scripts", "support", "headless.py")
USAGE = (b"usage: scripts/run [--win32 | --web] <program> [args...]\n"
         b"programs: " + " ".join(BUILD.programs).encode() + b"\n")
REPORT = b'Assertion failed: argc >= 2 && freopen(argv[1], "rt", stdin), file trisketch, line 23'
# Shell status of a program ended by abort: SIGABRT natively, 3 from Windows' abort.
ABORT = 3 if harness.WIN32 else 128 + 6
WHITE, BLACK = (255, 255, 255), (0, 0, 0)
# The limit of one scripts/run: it may configure, build and (under Wine) make a prefix first.
TIMEOUT = 300


def outside_environment():
    """The environment of a user's shell with no display: nothing of the test run's own."""
    return {k: v for k, v in os.environ.items()
            if k != "DISPLAY" and not k.startswith("SEVEN_") and k != "PYTHONPATH"}


class Usage(unittest.TestCase):
    def run_script(self, args, cwd=None):
        return subprocess.run([RUN] + args, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, env=outside_environment(), cwd=cwd,
                              timeout=TIMEOUT)

    def test_a_wrong_call_is_named_in_one_line_with_the_usage(self):
        for args, reason in (([], b"no program named"), ([""], b"no program named"),
                             (["--win32"], b"no program named"),
                             (["nosuch"], b"no such program: nosuch"),
                             (["--win32", "nosuch"], b"no such program: nosuch"),
                             (["needlefield trisketch"], b"no such program: needlefield trisketch"),
                             (["--win32", "--win32", "colony"], b"unknown option: --win32"),
                             (["--fast", "primes"], b"unknown option: --fast")):
            with self.subTest(args=args):
                result = self.run_script(args)
                self.assertEqual((result.returncode, result.stdout, result.stderr),
                                 (2, b"", b"run: " + reason + b"\n" + USAGE))

    def test_help_is_the_usage_on_standard_output(self):
        result = self.run_script(["--help"])
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertTrue(result.stdout.startswith(USAGE), result.stdout)
        self.assertIn(b"--win32", result.stdout)
        # -h is the same as --help.
        short = self.run_script(["-h"])
        self.assertEqual((short.returncode, short.stdout, short.stderr),
                         (0, result.stdout, b""))

    @unittest.skipUnless(OWN_BUILD, "scripts/run builds the native and win32 presets only")
    def test_runs_from_any_folder_with_arguments_taken_relative_to_it(self):
        with tempfile.TemporaryDirectory(prefix="run-elsewhere-") as folder:
            with open(os.path.join(folder, "numbers.txt"), "w") as f:
                f.write("7 9\n")
            with open(os.path.join(folder, "numbers.txt")) as numbers:
                result = subprocess.run([RUN] + PRESET + ["primes"], stdin=numbers,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                        env=outside_environment(), cwd=folder, timeout=TIMEOUT)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(harness.text(result.stdout),
                             b"primes : begin\nn=7 : 1\nn=9 : 0\nprimes : end\n")
            # A list beside the caller, named as the caller sees it.
            with open(os.path.join(folder, "list.txt"), "w") as f:
                f.write("1\n0 0 100 0 0 100\n")
            result = self.run_script(PRESET + ["trisketch", "list.txt"], cwd=folder)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertIn(b"trisketch.png", result.stdout)


def copy_of_the_sources(folder):
    """The repository's sources copied into folder, with no build folder: a clone never
    configured. The web packages come along as they are (times kept), so that scripts/setup
    finds nothing to install."""
    root = os.path.dirname(TESTS)
    shutil.copytree(root, folder, symlinks=True,
                    ignore=shutil.ignore_patterns(".git", "build", "__pycache__"))
    return folder


class SideBySide(unittest.TestCase):
    @unittest.skipUnless(OWN_BUILD and not harness.WIN32,
                         "configures and builds a native build of its own")
    def test_runs_started_together_in_a_never_configured_clone_each_leave_their_picture(self):
        # Each run configures and builds the same new build folder: one at a time, the other
        # waits, and then both run side by side, each on a display of its own.
        with tempfile.TemporaryDirectory(prefix="run-fresh-") as folder:
            clone = copy_of_the_sources(os.path.join(folder, "clone"))
            run = os.path.join(clone, "scripts", "run")
            runs = [subprocess.Popen([run, "needlefield"], stdin=subprocess.DEVNULL,
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                     env=outside_environment()) for _ in range(3)]
            results = [r.communicate(timeout=TIMEOUT) for r in runs]
            for r, (out, err) in zip(runs, results):
                self.assertEqual(r.returncode, 0, err.decode(errors="replace"))
                self.assertIn(b"screenshot of its window", out)
            build_dir = os.path.join(clone, "build", "native")
            picture = os.path.join(build_dir, "artifacts", "needlefield.png")
            with Image.open(picture) as image:
                self.assertEqual(image.size, (look.framebufferWidth, look.framebufferHeight))
            # Each run's private display went with it.
            runs_dir = os.path.join(build_dir, "runs")
            self.assertEqual(os.listdir(runs_dir) if os.path.isdir(runs_dir) else [], [])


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
                                stderr=subprocess.PIPE, env=outside_environment(), timeout=TIMEOUT)
        return result.returncode, result.stdout.decode(), result.stderr.decode(errors="replace")

    def test_the_windows_screenshot(self):
        status, out, err = self.headless("window", BUILD.programs["needlefield"],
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
        status, out, err = self.headless("screen", BUILD.programs["trisketch"], [path])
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
        status, out, err = self.headless("screen", BUILD.programs["trisketch"])
        self.assertEqual(status, ABORT, err)
        self.assertIn(REPORT, err.encode())
        self.assertIn("without drawing: no picture", err)
        self.assertEqual(out, "")
        self.assertFalse(os.path.exists(self.picture))

    def test_the_consoles_screen_as_coloured_text_and_picture(self):
        text = os.path.join(self.dir, "screen.txt")
        options = ["--text", text]
        if harness.WIN32:
            options += ["--esc", BUILD.helpers["colony_sendkey"]]
        status, out, err = self.headless("console", BUILD.programs["colony"],
                                         options=options, display=False)
        # Ended with ESC: the program's own status 0, not a kill.
        self.assertEqual(status, 0, err)
        self.assertIn(text, out)
        self.assertIn(self.picture, out)
        # The text keeps the terminal's colour codes only where a colour changes, also across
        # rows: its cells are read with the colours carried, as the terminal shows them.
        with open(text) as f:
            screen = terminal.parse(f.read())
        # The banner in bright green, births in white below it.
        self.assertEqual(screen.text(0).rstrip(), colony_screen.BANNER)
        self.assertEqual({screen.cell(0, c).fg for c, ch in enumerate(colony_screen.BANNER)
                          if ch != " "}, {10})
        births = colony_screen.births(screen)
        self.assertTrue(births, str(screen))
        for r in births:
            colony_screen.assert_status(self, screen, r, "clock = #######", 15)
        with Image.open(self.picture) as image:
            colours = {colour for _, colour in image.convert("RGB").getcolors(1 << 20)}
        self.assertIn(terminal.CONSOLE_RGB[10], colours)  # the banner
        self.assertIn(terminal.CONSOLE_RGB[15], colours)  # the birth lines


if __name__ == "__main__":
    unittest.main()
