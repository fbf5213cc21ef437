"""scripts/run --web where there is no display: the usage for a program the web build lacks, before
anything is built; and the headless run it hands to scripts/support/web_run.py, which serves the
site, runs the page for a few seconds, leaves a screenshot of it and ends the program with ESC;
a program on the standard streams gets the run's standard input and gives back its output, its
standard error and its status, as natively."""
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from PIL import Image

import build
import harness

TESTS = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(TESTS)
RUN = os.path.join(ROOT, "scripts", "run")
SUPPORT = os.path.join(os.path.dirname(TESTS), "scripts", "support")
SITE = os.environ.get("SEVEN_WEB_SITE", "")


def outside_environment():
    """The environment of a user's shell with no display: nothing a preset sets either."""
    return {k: v for k, v in os.environ.items()
            if k not in ("DISPLAY", "NODE_PATH") and not k.startswith("SEVEN_")}


def clean_clone(folder):
    """A copy of the sources as a fresh clone has them (the files git knows, the ones not yet
    committed included), sharing the installed npm packages; times kept, so that the lock file
    is not newer than the packages."""
    listed = subprocess.run(["git", "-C", ROOT, "ls-files", "-z", "--cached", "--others",
                             "--exclude-standard"], capture_output=True, check=True).stdout
    for name in filter(None, listed.decode().split("\0")):
        source = os.path.join(ROOT, name)
        if os.path.isfile(source):
            os.makedirs(os.path.dirname(os.path.join(folder, name)), exist_ok=True)
            shutil.copy2(source, os.path.join(folder, name))
    os.symlink(os.path.join(ROOT, "node_modules"), os.path.join(folder, "node_modules"))


# Each program's kind, as scripts/run hands it on; the test's program that aborts is on the
# standard streams.
KINDS = dict(build.read(os.environ["SEVEN_BUILD_DIR"]).kinds, seven_abort="streams")


def web_run(page, *args, stdin=None, site=SITE):
    """Runs scripts/support/web_run.py on the build's site, as scripts/run --web does."""
    kind = KINDS[page[:-len(".html")]]
    return subprocess.run(
        [sys.executable, os.path.join(SUPPORT, "web_run.py"), "--site", site, "--page", page,
         "--kind", kind] + list(args),
        input=stdin, capture_output=True, env=dict(outside_environment(), PYTHONPATH=SUPPORT),
        timeout=120)


class WebRun(unittest.TestCase):
    def test_from_a_clean_clone_and_after_a_change(self):
        # The pages are linked by Emscripten's optimiser, which needs what the web preset sets:
        # a run that builds without it fails on its first page that is out of date.
        with tempfile.TemporaryDirectory() as clone:
            clean_clone(clone)
            run = os.path.join(clone, "scripts", "run")
            for step in ("clean clone", "after a change"):
                with self.subTest(step=step):
                    result = subprocess.run([run, "--web", "needlefield"], capture_output=True,
                                            env=outside_environment(), cwd=clone, timeout=400)
                    out = harness.text(result.stdout).decode()
                    self.assertEqual(result.returncode, 0, out + result.stderr.decode()[-3000:])
                    self.assertIn("web_run: needlefield ended with status 0\n", out)
                    self.assertIn(b"Linking CXX executable site/needlefield.js", result.stderr)
                # A source newer than the page: the next run links the page again.
                later = time.time() + 5
                os.utime(os.path.join(clone, "needlefield", "demo.cpp"), (later, later))

    def test_a_program_the_web_build_lacks_gets_the_usage(self):
        result = subprocess.run([RUN, "--web", "no_such_program"], capture_output=True,
                                env=outside_environment(), timeout=60)
        programs = " ".join(build.read(os.environ["SEVEN_BUILD_DIR"]).programs)
        self.assertEqual((result.returncode, result.stdout), (2, b""))
        self.assertEqual(result.stderr,
                         b"run: no such program: no_such_program\n"
                         b"usage: scripts/run [--win32 | --web] <program> [args...]\n"
                         b"programs: %s\n" % programs.encode())

    def test_without_a_display_the_page_runs_headless_and_leaves_a_screenshot(self):
        with tempfile.TemporaryDirectory() as folder:
            shot = os.path.join(folder, "needlefield.png")
            result = web_run("needlefield.html", "--screenshot", shot)
            out = harness.text(result.stdout).decode()
            self.assertEqual(result.returncode, 0, out + result.stderr.decode())
            self.assertIn("web_run: screenshot of the page: %s\n" % shot, out)
            self.assertIn("web_run: needlefield ended with status 0\n", out)
            with Image.open(shot) as picture:
                # The desktop with the window and its title bar, the status line below.
                self.assertGreaterEqual(picture.size[1], 750)
                colours = {colour for _, colour in picture.convert("RGB").getcolors(1 << 20)}
            self.assertIn((150, 150, 150), colours, "no framebuffer background")
            self.assertTrue(any(r > 200 and g < 60 and b < 60 for r, g, b in colours),
                            "no red needle tips")

    def test_a_program_on_the_standard_streams_runs_with_the_given_input(self):
        cases = [("primes", b"7 9\n25", b"primes : begin\nn=7 : 1\nn=9 : 0\nn=25 : 0\n"
                  b"primes : end\n", b"", 0),
                 ("echotwice", b"a\x00\xff", b"echotwice : begin\n....\naa....\n\x00\x00....\n"
                  b"\xff\xffechotwice : end\n", b"", 0),
                 ("rangecheck", b"", b"".join(b"%d\n" % i for i in range(8)),
                  b"RANGE CHECK ERROR: n=8 i=8 (array was allocated at line 39)\n", 1)]
        for program, stdin, stdout, stderr, status in cases:
            with self.subTest(program=program), tempfile.TemporaryDirectory() as folder:
                shot = os.path.join(folder, program + ".png")
                result = web_run(program + ".html", "--screenshot", shot, stdin=stdin)
                self.assertEqual(result.stdout, stdout)
                # The program's standard error, amid the script's own lines.
                lines = result.stderr.splitlines(keepends=True)
                self.assertEqual([line for line in lines if not line.startswith(b"web_run: ")],
                                 stderr.splitlines(keepends=True))
                self.assertIn(b"web_run: %s exit status %d\n" % (program.encode(), status),
                              lines)
                self.assertEqual(result.returncode, status)
                with Image.open(shot) as picture:
                    self.assertGreater(picture.size[1], 300)

    def test_a_program_that_aborts_or_does_not_load_is_no_success(self):
        with tempfile.TemporaryDirectory() as folder:
            shot = os.path.join(folder, "shot.png")
            result = web_run("seven_abort.html", "--screenshot", shot)
            self.assertEqual(result.returncode, 1, result.stderr)
            self.assertEqual(result.stdout, b"before the abort\n")
            self.assertIn(b"web_run: seven_abort aborted: ", result.stderr)

            # A page whose program cannot be loaded.
            site = os.path.join(folder, "site")
            shutil.copytree(SITE, site)
            with open(os.path.join(site, "primes.wasm"), "r+b") as f:
                f.truncate(100)
            result = web_run("primes.html", "--screenshot", shot, stdin=b"7\n",
                             site=site)
            self.assertEqual(result.returncode, 1, result.stderr)
            self.assertIn(b"web_run: primes did not run: ", result.stderr)

    def test_trisketch_headless_leaves_a_picture_of_its_screen_then_takes_the_key(self):
        with tempfile.TemporaryDirectory() as folder:
            shot = os.path.join(folder, "trisketch.png")
            triangle = os.path.join(folder, "list.txt")
            with open(triangle, "w") as f:
                f.write("1\n0 0 100 0 0 100\n")
            result = web_run("trisketch.html", "--screenshot", shot, triangle)
            out = harness.text(result.stdout).decode()
            self.assertEqual((result.returncode, result.stderr), (0, b""), out)
            self.assertIn("web_run: picture of the screen: %s\n" % shot, out)
            self.assertIn("web_run: trisketch ended with status 0\n", out)
            with Image.open(shot) as picture:
                self.assertEqual(picture.size, (1280, 1024))
                pixels = picture.convert("RGB").load()
                # The frame, the white area, and the triangle's corner and hypotenuse.
                for x, y, colour in ((0, 0, 0), (1, 1, 255), (100, 100, 0), (150, 150, 0),
                                     (150, 151, 255), (1023, 767, 0)):
                    self.assertEqual(pixels[x, y], (colour,) * 3, (x, y))

            # Without a list: the report and the abort status, and no picture.
            result = web_run("trisketch.html", "--screenshot", shot)
            self.assertEqual(result.returncode, 134, result.stdout)
            self.assertEqual(result.stderr, b'Assertion failed: argc >= 2 && '
                             b'freopen(argv[1], "rt", stdin), file trisketch, line 23\n')
            self.assertIn(b"web_run: trisketch ended with status 134\n", result.stdout)
            self.assertFalse(os.path.exists(shot))

    def test_a_terminal_program_leaves_a_picture_of_its_terminal(self):
        with tempfile.TemporaryDirectory() as folder:
            shot = os.path.join(folder, "colony.png")
            result = web_run("colony.html", "--screenshot", shot)
            out = harness.text(result.stdout).decode()
            self.assertEqual(result.returncode, 0, out + result.stderr.decode())
            self.assertIn("web_run: screenshot of the terminal: %s\n" % shot, out)
            self.assertIn("web_run: colony ended with status 0\n", out)
            with Image.open(shot) as picture:
                # 80 x 30 cells, no page around them: the terminal's black and the banner's
                # bright green among the colours.
                self.assertLess(picture.size[0], 800)
                colours = {colour for _, colour in picture.convert("RGB").getcolors(1 << 20)}
            self.assertIn((0, 0, 0), colours)
            self.assertIn((0x16, 0xc6, 0x0c), colours, "no banner")  # bright green


if __name__ == "__main__":
    unittest.main()
