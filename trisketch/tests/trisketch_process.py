"""trisketch as a user runs it without a screen: the check of its argument and the refused list."""
import os
import subprocess
import tempfile
import unittest

import harness

REPORT = harness.lines(
    'Assertion failed: argc >= 2 && freopen(argv[1], "rt", stdin), file trisketch, line 23')


class Arguments(unittest.TestCase):
    def test_no_file_gives_the_report_and_aborts(self):
        missing = os.path.join(tempfile.gettempdir(), "trisketch-no-such-dir", "list.txt")
        # A directory opens on Linux and cannot be read; on Windows it does not open. Both end
        # the same way, with nothing drawn.
        directory = tempfile.mkdtemp(prefix="trisketch-dir-")
        self.addCleanup(os.rmdir, directory)
        for args in ([], [missing], [""], [directory]):
            with self.subTest(args=args):
                result = harness.run(args)
                self.assertEqual(result.stderr, REPORT)
                self.assertEqual(result.stdout, b"")
                self.assertEqual(result.returncode, harness.ABORT_STATUS)

    def test_a_count_above_the_tables_is_refused_before_drawing(self):
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "list.txt")
            with open(path, "w") as f:
                f.write("101\n" + "0 0 10 0 0 10\n" * 101)
            # Without a display the X11 side could not draw at all; the refusal comes first.
            env = harness.environment()
            env.pop("DISPLAY", None)
            result = subprocess.run(harness.command([path]), stdout=subprocess.PIPE,
                                    stderr=subprocess.PIPE, env=env, timeout=60)
            self.assertEqual(harness.text(result.stderr),
                             b"trisketch: the list has 101 triangles, at most 100 can be drawn\n")
            self.assertEqual(result.stdout, b"")
            self.assertNotEqual(result.returncode, 0)
            self.assertNotEqual(result.returncode, harness.ABORT_STATUS)

    @unittest.skipIf(harness.WIN32, "the screen's device context is always there on Windows")
    def test_no_screen_returns_minus_one_and_says_why(self):
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "list.txt")
            with open(path, "w") as f:
                f.write("1 0 0 50 0 0 30\n")
            for display, line in (
                    (None, b"trisketch: cannot open the X display: DISPLAY is not set\n"),
                    (":64999", b'trisketch: cannot open the X display ":64999"\n')):
                with self.subTest(display=display):
                    env = harness.environment()
                    env.pop("DISPLAY", None)
                    if display:
                        env["DISPLAY"] = display
                    result = subprocess.run(harness.command([path]), stdout=subprocess.PIPE,
                                            stderr=subprocess.PIPE, stdin=subprocess.DEVNULL,
                                            env=env, timeout=60)
                    self.assertEqual((result.returncode, result.stdout, result.stderr),
                                     (255, b"", line))


if __name__ == "__main__":
    unittest.main()
