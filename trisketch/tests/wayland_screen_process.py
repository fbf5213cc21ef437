"""trisketch under a headless Wayland compositor (sway), which shows nothing drawn on an X root
window: for each example list the white area, its frame and the outlines show at the screen's
top-left above the windows, the very pixels of the X screen's goldens (what
screen_goldens_process.py keeps); the key from the console ends it with status 0, and then the
area is gone and the desktop shows again."""
import os
import shlex
import shutil
import subprocess
import tempfile
import unittest

import golden
import harness
import screen_picture
import terminal
import wayland

WHITE = (255, 255, 255)


class WaylandScreen(unittest.TestCase):
    def test_each_example_list_on_the_compositors_screen(self):
        folder = tempfile.mkdtemp(prefix="trisketch-")
        self.addCleanup(shutil.rmtree, folder, True)
        desktop = wayland.screenshot()
        self.assertNotIn(WHITE, desktop.getdata(), "the desktop is white already")
        for name in screen_picture.LISTS:
            with self.subTest(name):
                os.mkdir(os.path.join(folder, name))
                tty = terminal.Terminal(
                    "%s %s" % (shlex.quote(harness.EXE),
                               shlex.quote(screen_picture.list_file(name))),
                    width=100, height=30, env=wayland.environment(),
                    directory=os.path.join(folder, name))
                try:
                    self.assertTrue(harness.wait_until(tty.raw, 60), "it never waited")
                    shot = wayland.screenshot()
                    tty.keys("a")
                    self.assertEqual(tty.exit_status(timeout=60), 0)
                finally:
                    tty.close()
                self.assertEqual(shot.size, wayland.SIZE)
                golden.check(screen_picture.drawing(shot), screen_picture.golden(name))
                # The surface went with the key: the desktop as it was.
                self.assertEqual(wayland.screenshot().tobytes(), desktop.tobytes(),
                                 "the drawing stayed after the key")

    def test_without_a_terminal_the_wait_ends_at_once(self):
        listing = screen_picture.list_file("triangles")
        result = subprocess.run(harness.command([listing]), stdin=subprocess.DEVNULL,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                env=wayland.environment(), timeout=60, start_new_session=True)
        self.assertEqual((result.returncode, result.stdout, result.stderr), (0, b"", b""))


if __name__ == "__main__":
    unittest.main()
