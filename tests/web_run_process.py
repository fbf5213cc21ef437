"""scripts/run --web where there is no display: the usage for a program the web build lacks,
before anything is built; and the headless run it hands to scripts/support/web_run.py, which serves the
site, runs the page for a few seconds, leaves a screenshot of it and ends the program with ESC."""
import os
import subprocess
import sys
import tempfile
import unittest

from PIL import Image

import harness

TESTS = os.path.dirname(os.path.abspath(__file__))
RUN = os.path.join(os.path.dirname(TESTS), "scripts", "run")
SUPPORT = os.path.join(os.path.dirname(TESTS), "scripts", "support")
SITE = os.environ.get("SEVEN_WEB_SITE", "")


def outside_environment():
    """The environment of a user's shell with no display."""
    return {k: v for k, v in os.environ.items() if k != "DISPLAY" and not k.startswith("SEVEN_")}


class WebRun(unittest.TestCase):
    def test_a_program_the_web_build_lacks_gets_the_usage(self):
        result = subprocess.run([RUN, "--web", "nosuchprogram"], capture_output=True,
                                env=outside_environment(), timeout=60)
        self.assertEqual((result.returncode, result.stdout), (2, b""))
        usage, programs = result.stderr.decode().splitlines()
        self.assertEqual(usage, "usage: scripts/run --web <program>")
        self.assertEqual(programs.split(": ")[0], "programs in the web build")
        self.assertLessEqual({"needlefield", "colony"}, set(programs.split(": ")[1].split()))

    def test_without_a_display_the_page_runs_headless_and_leaves_a_screenshot(self):
        with tempfile.TemporaryDirectory() as folder:
            shot = os.path.join(folder, "needlefield.png")
            result = subprocess.run(
                [sys.executable, os.path.join(SUPPORT, "web_run.py"), "--site", SITE,
                 "--page", "needlefield.html", "--screenshot", shot],
                capture_output=True, env=dict(outside_environment(), PYTHONPATH=SUPPORT),
                timeout=120)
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

    def test_a_terminal_program_leaves_a_picture_of_its_terminal(self):
        with tempfile.TemporaryDirectory() as folder:
            shot = os.path.join(folder, "colony.png")
            result = subprocess.run(
                [sys.executable, os.path.join(SUPPORT, "web_run.py"), "--site", SITE,
                 "--page", "colony.html", "--screenshot", shot],
                capture_output=True, env=dict(outside_environment(), PYTHONPATH=SUPPORT),
                timeout=120)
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
            self.assertIn((0, 255, 0), colours, "no banner")


if __name__ == "__main__":
    unittest.main()
