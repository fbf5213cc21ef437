"""Golden images: small PNG files beside the tests, compared pixel for pixel.

check(image, golden) passes when the image (any Pillow image) has the golden's size and every
pixel's red, green and blue. Otherwise it writes, under the build's artifacts/goldens/
(build/<preset>/artifacts/goldens, or ./artifacts/goldens outside a build), the observed image,
a difference image (the golden in faint grey, every differing pixel in magenta) and a text file
with the count of differing pixels, and fails with a message naming all three.

SEVEN_UPDATE_GOLDENS=1 in the environment rewrites every golden a run compares with the image
observed instead, on purpose: look at the rewritten files (git diff shows which changed) before
committing them.
"""
import os
import sys

from PIL import Image, ImageChops

import harness

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
UPDATE_VARIABLE = "SEVEN_UPDATE_GOLDENS"
MARK = (255, 0, 255)


def updating():
    return os.environ.get(UPDATE_VARIABLE) == "1"


def artifacts_dir():
    return os.path.join(harness.BUILD_DIR or ".", "artifacts", "goldens")


def _artifact_stem(golden):
    """The golden's path from the repository root as one file name, without the folders
    every golden lies in: needlefield/tests/goldens/still.png gives needlefield-still."""
    path = os.path.relpath(os.path.abspath(golden), ROOT)
    if path.startswith(".."):
        path = os.path.basename(golden)
    parts = [p for p in os.path.splitext(path)[0].split(os.sep) if p not in ("tests", "goldens")]
    return "-".join(parts)


def save(image, path):
    """Writes the image as a small RGB PNG."""
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    image.convert("RGB").save(path, optimize=True)


def differing_pixels(observed, expected):
    """A mask (mode "L", 255 where red, green or blue differ by any amount, else 0) and the
    count of those pixels. The channels' largest difference, not a grey level: a grey
    conversion would round a small difference in one channel away."""
    red, green, blue = ImageChops.difference(observed, expected).split()
    largest = ImageChops.lighter(ImageChops.lighter(red, green), blue)
    mask = largest.point(lambda v: 255 if v else 0)
    return mask, mask.histogram()[255]


def difference_image(expected, mask):
    faint = expected.convert("L").point(lambda v: 192 + v // 4).convert("RGB")
    faint.paste(MARK, mask=mask)
    return faint


def check(image, golden):
    """Compares the image with the golden PNG file, or rewrites the golden (see above)."""
    observed = image.convert("RGB")
    if updating():
        save(observed, golden)
        print("golden: rewrote %s" % golden, file=sys.stderr)
        return
    stem = os.path.join(artifacts_dir(), _artifact_stem(golden))
    for old in (".observed.png", ".difference.png", ".count.txt"):
        if os.path.exists(stem + old):
            os.remove(stem + old)  # from an earlier failure: only this run's stay
    rewrite = "rewrite it on purpose with %s=1" % UPDATE_VARIABLE
    if not os.path.exists(golden):
        save(observed, stem + ".observed.png")
        raise AssertionError("no golden %s; observed: %s.observed.png (%s)"
                             % (golden, stem, rewrite))
    with Image.open(golden) as stored:
        expected = stored.convert("RGB")
    if observed.size != expected.size:
        save(observed, stem + ".observed.png")
        raise AssertionError("%s: observed %dx%d, golden %dx%d; observed: %s.observed.png"
                             % (golden, *observed.size, *expected.size, stem))
    mask, count = differing_pixels(observed, expected)
    if count == 0:
        return
    save(observed, stem + ".observed.png")
    save(difference_image(expected, mask), stem + ".difference.png")
    with open(stem + ".count.txt", "w") as f:
        f.write("%d\n" % count)
    raise AssertionError(
        "%s: %d pixels differ; observed: %s.observed.png, difference: %s.difference.png, "
        "count: %s.count.txt (if the change is meant, %s)"
        % (golden, count, stem, stem, stem, rewrite))
