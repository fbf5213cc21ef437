"""The demo's needles toward fixed targets, drawn as a frame of the demo draws them, against
their goldens (goldens/needle_frames/<frame>.png): the native and the Windows build must draw
every pixel alike."""
import os
import tempfile
import unittest

from PIL import Image

import golden
import harness

GOLDENS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "goldens", "needle_frames")


class NeedleFrames(unittest.TestCase):
    def test_every_frame_matches_its_golden(self):
        with tempfile.TemporaryDirectory() as folder:
            result = harness.run([folder])
            self.assertEqual((result.returncode, result.stderr), (0, b""))
            names = harness.text(result.stdout).decode().split()
            self.assertTrue(names, "no frames")
            for name in names:
                with self.subTest(name), Image.open(os.path.join(folder, name + ".ppm")) as frame:
                    golden.check(frame, os.path.join(GOLDENS, name + ".png"))
        # A golden whose frame the program no longer draws would pass unseen.
        stored = sorted(os.path.splitext(n)[0] for n in os.listdir(GOLDENS))
        self.assertEqual(stored, sorted(names), "goldens without a frame, or frames without one")


if __name__ == "__main__":
    unittest.main()
