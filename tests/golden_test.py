"""The golden images' comparison: a match passes and leaves nothing behind; any difference, a
different size or a missing golden fails and leaves the observed image (and, where sizes
agree, the difference image and the count) in the artifacts; the update variable rewrites."""
import os
import shutil
import tempfile
import unittest
from unittest import mock

from PIL import Image

import golden
import harness

SIZE = (40, 30)


def picture():
    """A picture with many colours, so that a shifted channel is a real change."""
    image = Image.new("RGB", SIZE)
    image.putdata([(x * 6, y * 8, (x + y) % 256) for y in range(SIZE[1]) for x in range(SIZE[0])])
    return image


def pixels(path):
    with Image.open(path) as image:
        return list(image.convert("RGB").getdata())


class Golden(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="golden-")
        self.addCleanup(shutil.rmtree, self.dir, True)
        patcher = mock.patch.object(harness, "BUILD_DIR", os.path.join(self.dir, "build"))
        patcher.start()
        self.addCleanup(patcher.stop)
        environment = mock.patch.dict(os.environ)
        environment.start()
        self.addCleanup(environment.stop)
        os.environ.pop(golden.UPDATE_VARIABLE, None)
        self.golden = os.path.join(self.dir, "expected.png")
        golden.save(picture(), self.golden)

    def artifacts(self):
        found = golden.artifacts_dir()
        return sorted(os.listdir(found)) if os.path.isdir(found) else []

    def artifact(self, suffix):
        [name] = [n for n in self.artifacts() if n.endswith(suffix)]
        return os.path.join(golden.artifacts_dir(), name)

    def test_the_same_pixels_pass_in_any_image_mode(self):
        golden.check(picture(), self.golden)
        golden.check(picture().convert("RGBA"), self.golden)
        self.assertEqual(self.artifacts(), [])

    def test_every_difference_is_counted_marked_and_shown(self):
        cases = {
            "one unit of blue": [((3, 4), (0, 0, 1))],
            "the last pixel": [((39, 29), (255, 0, 0))],
            "a block": [((x, y), (0, 1, 0)) for x in range(10, 13) for y in range(5, 7)],
        }
        for name, changes in cases.items():
            with self.subTest(name):
                observed = picture()
                for (x, y), (dr, dg, db) in changes:
                    r, g, b = observed.getpixel((x, y))
                    observed.putpixel((x, y), ((r + dr) % 256, (g + dg) % 256, (b + db) % 256))
                with self.assertRaises(AssertionError) as failure:
                    golden.check(observed, self.golden)
                message = str(failure.exception)
                self.assertIn("%d pixels differ" % len(changes), message)
                for suffix in (".observed.png", ".difference.png", ".count.txt"):
                    self.assertIn(self.artifact(suffix), message)
                self.assertEqual(pixels(self.artifact(".observed.png")),
                                 list(observed.getdata()))
                marked = {(i % SIZE[0], i // SIZE[0])
                          for i, p in enumerate(pixels(self.artifact(".difference.png")))
                          if p == golden.MARK}
                self.assertEqual(marked, {place for place, _ in changes})
                with open(self.artifact(".count.txt")) as f:
                    self.assertEqual(f.read().strip(), str(len(changes)))

        # A later match clears what an earlier failure left.
        golden.check(picture(), self.golden)
        self.assertEqual(self.artifacts(), [])

    def test_a_different_size_or_no_golden_fails_and_shows_the_observed_image(self):
        cases = {
            "size": (picture().crop((0, 0, 40, 29)), self.golden),
            "missing": (picture(), os.path.join(self.dir, "nowhere.png")),
        }
        for name, (observed, path) in cases.items():
            with self.subTest(name):
                with self.assertRaises(AssertionError) as failure:
                    golden.check(observed, path)
                shown = [n for n in self.artifacts() if n.endswith(".observed.png")
                         and n.startswith(os.path.splitext(os.path.basename(path))[0])]
                self.assertEqual(len(shown), 1, self.artifacts())
                self.assertIn(shown[0], str(failure.exception))

    def test_the_update_variable_rewrites_new_and_changed_goldens(self):
        changed = picture().transpose(Image.Transpose.FLIP_LEFT_RIGHT)
        new = os.path.join(self.dir, "sub", "new.png")
        os.environ[golden.UPDATE_VARIABLE] = "1"
        golden.check(changed, self.golden)
        golden.check(changed, new)
        del os.environ[golden.UPDATE_VARIABLE]
        for path in (self.golden, new):
            with Image.open(path) as written:
                self.assertEqual((written.format, written.mode), ("PNG", "RGB"))
            golden.check(changed, path)
        with self.assertRaises(AssertionError):
            golden.check(picture(), self.golden)


if __name__ == "__main__":
    unittest.main()
