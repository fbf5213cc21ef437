"""needlefield where it cannot open its window: one line on standard error saying why
(`needlefield: cannot open the window: <reason>`) and status 1, instead of drawing forever
into nothing. The screens it cannot show on are Xvfbs of this test's own."""
import os
import shutil
import subprocess
import unittest

import display
import harness

PREFIX = b"needlefield: cannot open the window: "

# DISPLAY as the program gets it (None: not set; an int: a private Xvfb of that depth) and the
# reason its line must give. Natively the X11 window side names what it met; under Wine the
# wrapper puts the build's private display in place of an unset one, and Wine's own driver
# meets a display it cannot open: the window's creation fails, with whatever reason Wine
# gives (on these machines none: "the system gave no reason").
if harness.WIN32:
    CASES = [
        (":64999", b"cannot make the window: "),
        ("no display here", b"cannot make the window: "),
    ]
else:
    CASES = [
        (None, b"DISPLAY is not set"),
        ("", b"DISPLAY is not set"),
        (":64999", b'cannot open display ":64999"'),
        ("no display here", b'cannot open display "no display here"'),
        (8, b"the screen's visual is PseudoColor, depth 8, 8 bits per pixel; TrueColor of 16, "
            b"24 or 32 bits per pixel is needed"),
    ]


def run(display_value):
    env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
    if display_value is not None:
        env["DISPLAY"] = display_value
    return subprocess.run(harness.command(), env=env, stdin=subprocess.DEVNULL,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=30)


class NoDisplay(unittest.TestCase):
    def test_one_line_with_the_reason_and_status_1(self):
        for value, reason in CASES:
            with self.subTest(display=value):
                if isinstance(value, int):
                    folder = os.path.join(harness.BUILD_DIR, "needlefield", "tests",
                                          "xvfb-%d" % value)
                    name = display.start_private(folder, value)
                    try:
                        result = run(name)
                    finally:
                        display.stop_private(folder)
                        shutil.rmtree(folder, ignore_errors=True)
                else:
                    result = run(value)
                self.assertEqual(1, result.returncode, result.stderr)
                self.assertEqual(b"", result.stdout)
                lines = harness.text(result.stderr).split(b"\n")
                self.assertEqual(2, len(lines), result.stderr)  # one line and its end
                self.assertEqual(b"", lines[1])
                self.assertTrue(lines[0].startswith(PREFIX + reason), lines[0])
                if not reason.endswith(b": "):
                    self.assertEqual(PREFIX + reason, lines[0])


if __name__ == "__main__":
    unittest.main()
