"""The picture scripts/run shows of trisketch under Wine: the drawing calls read from a relay
trace, and painted as GDI paints them."""
import unittest

from PIL import Image

import relay

WHITE, BLACK, GREY = (255, 255, 255), (0, 0, 0), (100, 100, 100)


def trace(*calls, caller="00401a2b"):
    """Relay lines for (function, arguments, result) calls made from the given address."""
    lines = []
    for name, args, result in calls:
        library = "user32" if name in ("GetDC", "ReleaseDC", "InvalidateRect") else "gdi32"
        lines.append("0024:Call %s.%s(%s) ret=%s" % (
            library, name, ",".join("%08x" % (a & 0xFFFFFFFF) for a in args), caller))
        lines.append("0024:Ret  %s.%s() retval=%08x ret=%s" % (library, name, result, caller))
    return "\n".join(lines) + "\n"


def drawn(image):
    """The black pixels of the image."""
    width, height = image.size
    return {(x, y) for y in range(height) for x in range(width)
            if image.getpixel((x, y)) == BLACK}


class ProgramCalls(unittest.TestCase):
    def test_only_the_programs_own_calls_with_their_results(self):
        text = (trace(("GetDC", (0,), 0x1002c)) +
                # A call between system libraries, nested in the program's.
                "0024:Call gdi32.Rectangle(0001002c,00000000,00000000,00000400,00000300) "
                "ret=00401a2b\n"
                "0024:Call gdi32.LineTo(0001002c,00000001,00000001) ret=7b012345\n"
                "0024:Ret  gdi32.LineTo() retval=00000001 ret=7b012345\n"
                "Assertion failed: something, file trisketch, line 23\n"
                "0024:Ret  gdi32.Rectangle() retval=00000001 ret=00401a2b\n" +
                trace(("MoveToEx", (0x1002c, -100, 5, 0), 1)))
        self.assertEqual(relay.program_calls(text), [
            ("GetDC", (0,), 0x1002c),
            ("Rectangle", (0x1002c, 0, 0, 1024, 768), 1),
            ("MoveToEx", (0x1002c, 0xFFFFFF9C, 5, 0), 1),
        ])
        # What is left is the program's own standard error.
        self.assertEqual(relay.program_output(text + "0028:trace:relay:load_list x\n"),
                         "Assertion failed: something, file trisketch, line 23\n")


class Draw(unittest.TestCase):
    def paint(self, *calls, size=(40, 30)):
        image = Image.new("RGB", size, GREY)
        calls = [("GetDC", (0,), 7), ("GetStockObject", (0,), 0x190)] + list(calls)
        painted = relay.draw(relay.program_calls(trace(*calls)), image)
        return image, painted

    def test_rectangle_filled_with_the_brush_inside_the_pen_its_far_edges_left_out(self):
        image, painted = self.paint(("SelectObject", (7, 0x190), 0),
                                    ("Rectangle", (7, 2, 3, 12, 9), 1))
        self.assertEqual(painted, 1)
        frame = {(x, y) for x in range(2, 12) for y in range(3, 9)
                 if x in (2, 11) or y in (3, 8)}
        self.assertEqual(drawn(image), frame)
        self.assertEqual(image.getpixel((5, 5)), WHITE)
        for outside in ((12, 5), (5, 9), (1, 3), (2, 2)):
            self.assertEqual(image.getpixel(outside), GREY, outside)

    def test_lines_leave_out_their_end_point_and_go_on_from_it(self):
        # The outline trisketch draws: MoveToEx to the third vertex, LineTo the first, second,
        # third; edges straight and at 45 degrees, so every pixel is known.
        image, painted = self.paint(("MoveToEx", (7, 5, 25, 0), 1), ("LineTo", (7, 5, 5), 1),
                                    ("LineTo", (7, 25, 5), 1), ("LineTo", (7, 5, 25), 1))
        self.assertEqual(painted, 3)
        outline = ({(5, y) for y in range(5, 26)} | {(x, 5) for x in range(5, 26)} |
                   {(25 - k, 5 + k) for k in range(0, 21)})
        self.assertEqual(drawn(image), outline)

    def test_a_line_ending_where_it_starts_paints_nothing(self):
        image, _ = self.paint(("MoveToEx", (7, 9, 9, 0), 1), ("LineTo", (7, 9, 9), 1))
        self.assertEqual(drawn(image), set())

    def test_shallow_and_steep_lines_step_one_pixel_along_the_longer_axis(self):
        for end in ((20, 4), (4, 20), (-12, 4), (4, -12)):
            with self.subTest(end=end):
                image, _ = self.paint(("MoveToEx", (7, 30, 30, 0), 1),
                                      ("LineTo", (7, 30 + end[0], 30 + end[1]), 1),
                                      size=(60, 60))
                points = drawn(image)
                steps = max(abs(end[0]), abs(end[1]))
                major = 0 if abs(end[0]) >= abs(end[1]) else 1
                self.assertEqual(len(points), steps, sorted(points))
                self.assertEqual(len({p[major] for p in points}), steps)
                self.assertIn((30, 30), points)
                self.assertNotIn((30 + end[0], 30 + end[1]), points)
                # Each pixel the nearest to the true line.
                for p in points:
                    ideal = 30 + (p[major] - 30) * end[1 - major] / end[major]
                    self.assertLessEqual(abs(p[1 - major] - ideal), 0.5, p)

    def test_far_off_figures_are_cut_to_the_image_at_once(self):
        # Coordinates as 32-bit values: the line across the whole range paints the image's
        # row only, and takes no time for the rest of its four billion pixels.
        image, _ = self.paint(("Rectangle", (7, -5, -5, 2**31 - 1, 2), 1),
                              ("MoveToEx", (7, -2**31, 20, 0), 1),
                              ("LineTo", (7, 2**31 - 1, 20), 1))
        self.assertEqual(drawn(image), {(x, 20) for x in range(40)} |
                         {(x, 1) for x in range(40)})
        self.assertEqual(image.getpixel((3, 0)), WHITE)


if __name__ == "__main__":
    unittest.main()
