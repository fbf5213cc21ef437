"""Closing the window while the program draws, at many random moments, as a window manager
closes it: every run ends with status 0 and nothing on standard error. A program that writes
into pixel memory the window side already released can still end with status 0 (the thread
that faults races the one that ends the process), so the output is read as well: under Wine a
fault prints an "Unhandled page fault" line, under the sanitizers a report.

SEVEN_CLOSES in the environment sets the number of closes (default below)."""
import os
import random
import re
import subprocess
import sys
import time
import unittest

import display
import harness
import look

CLOSES = int(os.environ.get("SEVEN_CLOSES", "20"))
# The longest wait between the window's appearance and the close: the first frames, then many
# frames into the run.
LATEST_CLOSE = 1.5
FAULT = re.compile(rb"fault|exception|sanitizer|runtime error|starting debugger", re.I)


class CloseWhileDrawing(unittest.TestCase):
    def test_every_close_ends_cleanly(self):
        seed = int(os.environ.get("SEVEN_CLOSE_SEED", str(time.time_ns())))
        chance = random.Random(seed)
        print("close test: %d closes, seed %d" % (CLOSES, seed), file=sys.stderr)
        for run in range(CLOSES):
            delay = chance.uniform(0.0, LATEST_CLOSE)
            with self.subTest(run=run, delay=round(delay, 3)):
                status, stderr = self.close_once(delay)
                self.assertEqual(0, status, stderr)
                self.assertIsNone(FAULT.search(stderr), stderr)
                self.assertEqual(b"", stderr)

    def close_once(self, delay):
        program = harness.start(stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE)
        try:
            window = display.find_window(look.title, timeout=60, process=program)
            time.sleep(delay)
            display.request_close(window)
            _, stderr = program.communicate(timeout=30)
            return program.returncode, stderr
        finally:
            if program.poll() is None:
                program.kill()
                program.communicate()


if __name__ == "__main__":
    unittest.main()
