"""The Linux build's drawing on the X screen for each example list, kept as goldens that the web
page's canvas is compared with (web_screen_process.py): the program runs in a terminal over a
plain window that covers the screen, and once it waits for its key, the screen is read back.
SEVEN_UPDATE_GOLDENS=1 with this build rewrites them from the X server's pixels."""
import os
import shlex
import shutil
import tempfile
import unittest

import display
import golden
import harness
import screen_picture
import terminal


class LinuxScreenGoldens(unittest.TestCase):
    def test_each_example_list_on_the_x_screen(self):
        self.assertIsNotNone(harness.display(), "the private X server is not up")
        folder = tempfile.mkdtemp(prefix="trisketch-")
        self.addCleanup(shutil.rmtree, folder, True)
        # The root's own background has black pixels of its own; the window has none. A fresh
        # window for each list: the drawing beyond the repainted area stays on the screen, and
        # the next list's picture would show the last one's there.
        for name in screen_picture.LISTS:
            with self.subTest(name), display.OtherWindow("under the drawing", 0, 0, 1280, 1024):
                os.mkdir(os.path.join(folder, name))
                tty = terminal.Terminal(
                    "%s %s" % (shlex.quote(harness.EXE),
                               shlex.quote(screen_picture.list_file(name))),
                    width=100, height=30, env=harness.environment(),
                    directory=os.path.join(folder, name))
                try:
                    self.assertTrue(harness.wait_until(tty.raw, 60), "it never waited")
                    shot = display.screenshot()
                    tty.keys("a")
                    self.assertEqual(tty.exit_status(timeout=60), 0)
                finally:
                    tty.close()
                self.assertEqual(shot.size, (1280, 1024))
                golden.check(screen_picture.drawing(shot), screen_picture.golden(name))


if __name__ == "__main__":
    unittest.main()
