"""What a Windows program drew on the screen's device context under Wine, read from Wine's
relay trace (WINEDEBUG=+relay): that drawing never reaches the X server (Xvfb) there, so the
program's own recorded GDI calls are the one faithful record of it. The trace is narrowed to
the drawing calls (Wine's RelayInclude setting); unnarrowed it writes about 100 MB a second.

draw() paints such calls as GDI paints them with a device context's defaults, so that a run
can show a picture of what the program asked for, which is not a screenshot.
"""
import re

from PIL import ImageDraw

import wine

# The calls whose sequence is the drawing on the screen.
RELAYED = ("user32.GetDC", "gdi32.GetStockObject", "gdi32.SelectObject", "gdi32.Rectangle",
           "gdi32.MoveToEx", "gdi32.LineTo", "user32.ReleaseDC", "user32.InvalidateRect")
RELAY_KEY = r"HKCU\Software\Wine\Debug"
CALL = re.compile(r"^[0-9a-f]+:Call (\w+)\.(\w+)\(([^)]*)\) ret=([0-9a-f]+)")
RET = re.compile(r"^[0-9a-f]+:Ret  (\w+)\.(\w+)\(\) retval=([0-9a-f]+) ret=([0-9a-f]+)")
TRACE_LINE = re.compile(r"^[0-9a-f]{4,}:")  # every line Wine's debug output writes

# GetStockObject's brushes by index, as colours (None: the hollow brush, which fills nothing).
STOCK_BRUSHES = {0: (255, 255, 255), 1: (192, 192, 192), 2: (128, 128, 128), 3: (64, 64, 64),
                 4: (0, 0, 0), 5: None}
DEFAULT_BRUSH = (255, 255, 255)
DEFAULT_PEN = (0, 0, 0)  # one pixel wide


def narrow(prefix):
    """Narrows the prefix's relay trace to the drawing calls; only programs run with +relay
    read the setting."""
    wine.set_registry_value(prefix, RELAY_KEY, "RelayInclude", ";".join(RELAYED))


def program_calls(trace):
    """The relayed calls the program itself made (not those between system libraries), each
    as (function, arguments, result), arguments and result as unsigned integers."""
    calls = []
    pending = []
    for line in trace.splitlines():
        call = CALL.match(line)
        if call:
            name, args, caller = call.group(2), call.group(3), int(call.group(4), 16)
            values = tuple(int(a, 16) for a in args.split(",")) if args else ()
            pending.append((name, values, caller))
            continue
        ret = RET.match(line)
        if ret and pending:
            name, values, caller = pending.pop()
            # The program's image sits at its preferred base; system libraries lie far above.
            if caller < 0x01000000:
                calls.append((name, values, int(ret.group(3), 16)))
    return calls


def program_output(trace):
    """The lines of the trace that the relay did not write: the program's own standard
    error, which shares the stream with the trace."""
    return "".join(line for line in trace.splitlines(True) if not TRACE_LINE.match(line))


def _signed(value):
    return value - (1 << 32) if value & 0x80000000 else value


def _line_points(x0, y0, x1, y1, width, height):
    """The pixels of a one-pixel line from (x0, y0) toward (x1, y1) without its end point,
    limited to the width x height image; every step moves one pixel along the longer axis."""
    dx, dy = x1 - x0, y1 - y0
    steps = max(abs(dx), abs(dy))
    if steps == 0:
        return []
    major_x = abs(dx) >= abs(dy)
    start, size, sign = (x0, width, 1 if dx > 0 else -1) if major_x else \
        (y0, height, 1 if dy > 0 else -1)
    # Only the steps whose major coordinate lies on the image: a far-off line costs nothing.
    first, last = 0, steps - 1
    if sign > 0:
        first, last = max(first, -start), min(last, size - 1 - start)
    else:
        first, last = max(first, start - (size - 1)), min(last, start)
    minor_delta = dy if major_x else dx
    minor_start = y0 if major_x else x0
    points = []
    for k in range(first, last + 1):
        # The minor coordinate rounded to the nearest pixel (halves upward).
        minor = minor_start + (2 * k * minor_delta + steps) // (2 * steps)
        major = start + sign * k
        points.append((major, minor) if major_x else (minor, major))
    return points


def draw(calls, image):
    """Paints the calls made on device contexts from GetDC onto the image, as GDI paints them
    with a context's default pen (black, one pixel wide): Rectangle filled with the selected
    brush and outlined with the pen, its right and bottom edges left out; LineTo from the
    current position, its end point left out. Returns how many drawing calls were painted."""
    painter = ImageDraw.Draw(image)
    width, height = image.size
    stock = {}  # handle -> brush colour
    brush, position, painted = DEFAULT_BRUSH, (0, 0), 0
    for name, args, result in calls:
        if name == "GetStockObject" and args and args[0] in STOCK_BRUSHES:
            stock[result] = STOCK_BRUSHES[args[0]]
        elif name == "SelectObject" and len(args) == 2 and args[1] in stock:
            brush = stock[args[1]]
        elif name == "Rectangle" and len(args) == 5:
            left, top, right, bottom = (_signed(a) for a in args[1:])
            if right - left >= 1 and bottom - top >= 1:
                # Cut to just outside the image: Pillow takes the box as it is.
                box = [min(max(v, -1), limit) for v, limit in
                       ((left, width), (top, height), (right - 1, width), (bottom - 1, height))]
                painter.rectangle(box, fill=brush, outline=DEFAULT_PEN)
            painted += 1
        elif name == "MoveToEx" and len(args) == 4:
            position = (_signed(args[1]), _signed(args[2]))
        elif name == "LineTo" and len(args) == 3:
            end = (_signed(args[1]), _signed(args[2]))
            for x, y in _line_points(*position, *end, width, height):
                if 0 <= x < width and 0 <= y < height:
                    image.putpixel((x, y), DEFAULT_PEN)
            position = end
            painted += 1
    return painted
