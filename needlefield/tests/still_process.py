"""The demo's frame with the pointer parked where the test put it: the window shows exactly the
framebuffer, and the frame for that pointer position is the same, pixel for pixel, in the native
and the Windows build (both must match the one golden, goldens/still.png)."""
import os
import subprocess
import time
import unittest

import display
import golden
import harness
import look

# The frame whose target is the middle of a 32 x 32 cursor at client (300, 250).
PARK = (300, 250)
GOLDEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "goldens", "still.png")


def checksum(rgb):
    """FNV-1a, 64 bits, over red, green and blue of every pixel: what the program reports."""
    value = 14695981039346656037
    for byte in rgb:
        value = ((value ^ byte) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return "%016x" % value


class StillFrame(unittest.TestCase):
    def setUp(self):
        self.program = harness.start(stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE)
        self.addCleanup(self.stop)

    def stop(self):
        if self.program.poll() is None:
            self.program.kill()
            self.program.wait(timeout=30)
        for stream in (self.program.stdin, self.program.stdout, self.program.stderr):
            if stream and not stream.closed:
                stream.close()

    def frame(self):
        """Lets the demo draw one frame; returns its line: number, size, checksum."""
        self.program.stdin.write(b"\n")
        self.program.stdin.flush()
        return self.read_frame()

    def read_frame(self):
        line = harness.text(self.program.stdout.readline()).decode().split()
        if len(line) != 4:
            self.fail("no frame line (%r); program ended: %r"
                      % (line, self.program.stderr.read()))
        return line[1:]

    def test_frame_on_screen_matches_memory_and_the_other_build(self):
        window = display.find_window(look.title, process=self.program)
        self.read_frame()  # the first frame, drawn wherever the pointer was
        x, y, width, height = display.geometry(window)
        self.assertEqual((width, height), (look.framebufferWidth, look.framebufferHeight))
        display.move_pointer_to(x + PARK[0], y + PARK[1], sync=False)
        # Wine learns of a pointer move from the events its windows get, a moment later: draw
        # until two frames in a row agree.
        previous = None
        deadline = time.monotonic() + 60
        while True:
            number, size, memory = self.frame()
            if memory == previous:
                break
            self.assertLess(time.monotonic(), deadline, "the frames never settled on one")
            previous = memory
            time.sleep(0.2)
        self.assertEqual(size, "%dx%d" % (look.framebufferWidth, look.framebufferHeight))

        # The window may show the frame a moment after the present returns (Wine flushes its
        # window surfaces on its own schedule).
        deadline = time.monotonic() + 10
        while True:
            shot = display.screenshot(window)
            shown = checksum(shot.tobytes())
            if shown == memory or time.monotonic() > deadline:
                break
            time.sleep(0.2)
        self.assertEqual(shown, memory, "the window does not show the framebuffer exactly")
        # What the window shows is the framebuffer: that frame, in either build, is the golden.
        golden.check(shot, GOLDEN)

        self.program.stdin.close()
        self.assertEqual(self.program.wait(timeout=30), 0)


if __name__ == "__main__":
    unittest.main()
