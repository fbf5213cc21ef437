"""The README's pictures (scripts/pictures says what each one is): the still ones of needlefield
and colony, from the Windows build's programs that hold still, and the cut of each picture that
docs/ keeps. A picture in docs/ is rewritten only when its pixels change, so that remaking the
pictures without a change to the programs leaves docs/ as it was, whatever the PNG encoder.

  pictures.py stills BUILD WORK NEEDLEFIELD.png COLONY.png
      Runs needlefield_still and colony_still of the Windows build in folder BUILD under Wine,
      on a private Xvfb and in a Wine prefix under WORK (a copy of BUILD/run-wineprefix), and
      writes their pictures.
  pictures.py keep SOURCE.png TARGET.png [needlefield|trisketch|colony|web]
      Cuts SOURCE as the README shows that program and writes TARGET when its pixels differ.
"""
import os
import subprocess
import sys
import time

from PIL import Image, ImageChops

import basics
import build
import display
import headless
import look
import terminal
import wine

START_WAIT = 120  # seconds for the first sign of a program (a new Wine prefix is slow)
EXIT_WAIT = 30
# needlefield: the pointer, in the window's client area, where the demo's figure-eight puts the
# cursor 112 frames after the start (phase 5.6) when the client area sits at the screen's origin.
PARK = (203, 160)
# colony: the terminal, and where colony_still leaves the cursor once its five virtual
# seconds are over (colony/tests/lockstep.cpp).
TERMINAL_SIZE = (80, 30)
COLONY_END_ROW = 26
COLONY_FIELD = (62, 26)  # the banner's row and the 60 x 25 field in its border of one cell
TRISKETCH_MARGIN = 32


def say(text):
    print("pictures: " + text, file=sys.stderr)


def checksum(rgb):
    """FNV-1a, 64 bits, over red, green and blue of every pixel: what needlefield_still
    reports of each frame."""
    value = 14695981039346656037
    for byte in rgb:
        value = ((value ^ byte) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return "%016x" % value


def needlefield(exe, prefix, target):
    """The frame needlefield_still draws with the pointer parked at PARK of its window, once
    the window shows exactly that frame."""
    program = subprocess.Popen(wine.command(prefix, [exe]), env=basics.environment(),
                               stdin=subprocess.PIPE, stdout=subprocess.PIPE)

    def frame(draw=True):
        if draw:
            program.stdin.write(b"\n")
            program.stdin.flush()
        line = program.stdout.readline().decode(errors="replace").split()
        if len(line) != 4:
            raise RuntimeError("needlefield_still: no frame line (%r)" % line)
        return line[3]

    try:
        window = display.find_window(look.title, timeout=START_WAIT, process=program)
        frame(draw=False)  # the first frame, drawn wherever the pointer was
        x, y = display.geometry(window)[:2]
        display.move_pointer_to(x + PARK[0], y + PARK[1])
        # Wine learns of a pointer move from its windows' events, a moment later: draw until
        # two frames in a row agree.
        previous, memory = None, frame()
        for _ in range(25):
            if memory == previous:
                break
            time.sleep(0.2)
            previous, memory = memory, frame()

        # The window may show the frame a moment after it was presented.
        def showing():
            shot = display.screenshot(window)
            return shot if checksum(shot.tobytes()) == memory else None

        shown = basics.wait_until(showing, 10, step=0.2)
        if shown is None:
            raise RuntimeError("needlefield_still: its window never showed its frame")
        headless.save(shown, target)
        program.stdin.close()
        status = program.wait(timeout=EXIT_WAIT)
        if status != 0:
            raise RuntimeError("needlefield_still: status %d" % status)
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()


def colony(exe, sendkey, prefix, target):
    """colony_still's screen once its five virtual seconds are over, drawn from the
    terminal's cells; then ESC, as a user would end it."""
    with terminal.Terminal(wine.command(prefix, [exe]), *TERMINAL_SIZE) as term:
        done = basics.wait_until(lambda: term.cursor()[1] == COLONY_END_ROW or term.ended(),
                                 START_WAIT, step=0.2)
        if not done or term.ended():
            raise RuntimeError("colony_still: no complete screen:\n%s" % term.screen())
        shown = term.screen()
        wine.put_console_key(prefix, sendkey, os.path.basename(exe), 27)
        status = term.exit_status(timeout=EXIT_WAIT)
    if status != 0:
        raise RuntimeError("colony_still: status %d" % status)
    headless.save(terminal.picture(shown, *TERMINAL_SIZE), target)


def stills(build_dir, work, needlefield_png, colony_png):
    build_dir, work = os.path.abspath(build_dir), os.path.abspath(work)  # Wine takes no other
    info = build.read(build_dir)
    xvfb, prefix = os.path.join(work, "xvfb"), os.path.join(work, "wineprefix")
    display.start_private(xvfb)
    try:
        headless.make_prefix(prefix, os.path.join(build_dir, "run-wineprefix"), xvfb)
        wine.start(prefix, xvfb)
        needlefield(info.helpers["needlefield_still"], prefix, needlefield_png)
        colony(info.helpers["colony_still"], info.helpers["colony_sendkey"], prefix, colony_png)
    finally:
        wine.stop(prefix)
        display.stop_private(xvfb)


CUTS = {
    "needlefield": None,
    "web": None,
    "trisketch": lambda size: (0, 0, 1024 + TRISKETCH_MARGIN, 768 + TRISKETCH_MARGIN),
    "colony": lambda size: (0, 0, size[0] * COLONY_FIELD[0] // TERMINAL_SIZE[0],
                            size[1] * COLONY_FIELD[1] // TERMINAL_SIZE[1]),
}


def same_pixels(a, b):
    return a.size == b.size and ImageChops.difference(a, b).getbbox() is None


def keep(source, target, cut):
    """Writes the cut of source to target unless target already has those pixels; says which."""
    with Image.open(source) as image:
        image = image.convert("RGB")
    if CUTS[cut]:
        image = image.crop(CUTS[cut](image.size))
    try:
        with Image.open(target) as old:
            if same_pixels(old.convert("RGB"), image):
                print("%s: unchanged" % target)
                return
    except OSError:
        pass
    image.save(target, optimize=True)
    print("%s: remade" % target)


def main(argv):
    if len(argv) == 6 and argv[1] == "stills":
        try:
            stills(*argv[2:])
        except (OSError, RuntimeError, AssertionError, subprocess.SubprocessError) as error:
            say(str(error))
            return 1
        return 0
    if len(argv) == 5 and argv[1] == "keep" and argv[4] in CUTS:
        keep(*argv[2:])
        return 0
    print("usage:\n" + __doc__.split("\n\n")[1].rstrip(), file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
