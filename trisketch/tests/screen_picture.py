"""What of a screen the goldens of trisketch's drawing keep, from the Linux build's X screen and
from the web page's canvas alike: the white area (columns 0..1023, rows 0..767) with its frame
and the outlines in it exactly, and beyond it only where the pen drew (pure black), everything
else there in one grey, so that whatever lies under the drawing (windows, a desktop) is left
out. Nothing under the drawing may itself be pure black."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
LISTS = ("triangles", "fan", "beyond", "outside")  # the example lists the goldens are kept for
AREA = (1024, 768)
PEN = (0, 0, 0)
ELSEWHERE = (128, 128, 128)


def drawing(image):
    """The picture the goldens keep of a screenshot (any Pillow image of the whole screen)."""
    picture = image.convert("RGB")
    pixels = picture.load()
    width, height = picture.size
    for y in range(height):
        for x in range(AREA[0] if y < AREA[1] else 0, width):
            if pixels[x, y] != PEN:
                pixels[x, y] = ELSEWHERE
    return picture


def golden(name):
    return os.path.join(HERE, "goldens", name + ".png")


def list_file(name):
    """The example list's file in the repository."""
    if name == "triangles":
        return os.path.join(ROOT, "docs", "triangles.txt")
    return os.path.join(ROOT, "trisketch", "lists", name + ".txt")
