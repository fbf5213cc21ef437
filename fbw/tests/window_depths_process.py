"""The X11 window side's own tests on screens whose pixels are not 0x00RRGGBB words: a 16-bit
(565) and a 15-bit (555) TrueColor Xvfb of this test's own. The window test reads what its
screen shows and expects each colour with its channels cut to the screen's bits."""
import os
import shutil
import subprocess
import unittest

import display
import harness


class ScreenDepths(unittest.TestCase):
    def test_window_side_on_16_and_15_bit_screens(self):
        for depth in (16, 15):
            with self.subTest(depth=depth):
                folder = os.path.join(harness.BUILD_DIR, "fbw", "tests", "xvfb-%d" % depth)
                display.start_private(folder, depth)
                try:
                    env = dict(os.environ, SEVEN_XVFB_DIR=folder)
                    result = subprocess.run([harness.EXE], env=env, stdin=subprocess.DEVNULL,
                                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                            timeout=120)
                finally:
                    display.stop_private(folder)
                    shutil.rmtree(folder, ignore_errors=True)
                self.assertEqual(0, result.returncode, result.stdout.decode(errors="replace"))
                self.assertIn(b"[  PASSED  ]", result.stdout)


if __name__ == "__main__":
    unittest.main()
