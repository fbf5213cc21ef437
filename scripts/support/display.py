"""The X display as a test sees it: a private Xvfb, windows by name, the pointer, keys, a
window manager's close request and screenshots as Pillow images. Serves any program on the
display, native or under Wine; needs xdotool, libX11 and Pillow (Debian's python3-pil).

The display is the build's private one (basics.display()), or the one start_private made for
this process; without either, the DISPLAY this process was started with.
"""
import ctypes
import ctypes.util
import os
import subprocess
import sys
import time

from PIL import ImageGrab

import basics

SERVICE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "service")


def start_private(directory, depth=24):
    """Starts a private Xvfb of depth bits a pixel (scripts/support/service keeps its number and
    process id in directory) and makes it the display of this process's programs and calls;
    returns its DISPLAY value."""
    subprocess.run([SERVICE, "xvfb-start", directory, str(depth)], check=True, stdout=sys.stderr,
                   timeout=60)
    basics.XVFB_DIR = directory
    return basics.display()


def stop_private(directory):
    subprocess.run([SERVICE, "xvfb-stop", directory], check=False, timeout=60)


def name():
    """The DISPLAY value this module works on."""
    return basics.display() or os.environ.get("DISPLAY", "")


def _xdotool(*args, check=True):
    result = subprocess.run(["xdotool"] + [str(a) for a in args], stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, env=basics.environment(), timeout=20)
    if check and result.returncode != 0:
        raise RuntimeError("xdotool %s: %s" % (" ".join(map(str, args)), result.stderr.decode()))
    return result


def _shell_values(output):
    """The KEY=VALUE lines of xdotool's --shell output."""
    return dict(line.partition("=")[::2] for line in output.decode().split())


def find_window(title, timeout=30.0, process=None):
    """The id of the window whose name is exactly title, waiting for it to appear; gives up
    early when the given process ends first."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if process is not None and process.poll() is not None:
            said = process.stderr.read().decode(errors="replace")[-2000:] if process.stderr else ""
            raise RuntimeError("program ended (status %s) before its window appeared%s"
                               % (process.returncode, ": " + said if said else ""))
        found = _xdotool("search", "--name", "^%s$" % title, check=False).stdout.split()
        if found:
            return int(found[0])
        time.sleep(0.2)
    raise RuntimeError("no window named %r after %.0f s" % (title, timeout))


def window_name(window):
    return _xdotool("getwindowname", window).stdout.decode().rstrip("\n")


def window_pid(window):
    return int(_xdotool("getwindowpid", window).stdout)


def geometry(window):
    """(x, y, width, height) of the window on the screen."""
    values = _shell_values(_xdotool("getwindowgeometry", "--shell", window).stdout)
    return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))


def pointer():
    """The pointer's screen position (x, y)."""
    values = _shell_values(_xdotool("getmouselocation", "--shell").stdout)
    return int(values["X"]), int(values["Y"])


def move_pointer_to(x, y, sync=True):
    """Moves the pointer; with sync, returns once the server has it there."""
    _xdotool("mousemove", *(["--sync"] if sync else []), x, y)


def move_pointer_by(dx, dy):
    _xdotool("mousemove_relative", "--", dx, dy)


def focus(window):
    _xdotool("windowfocus", "--sync", window)


def focused_window():
    return int(_xdotool("getwindowfocus", "-f").stdout.split()[0])


def key(keysym):
    _xdotool("key", keysym)


def key_down(keysym):
    _xdotool("keydown", keysym)


def key_up(keysym):
    _xdotool("keyup", keysym)


def screenshot(window=None):
    """What the screen shows, as an RGB Pillow image: the whole screen, or the window's area
    of it (what lies over the window shows too; the tests keep their windows apart)."""
    bbox = None
    if window is not None:
        x, y, width, height = geometry(window)
        bbox = (x, y, x + width, y + height)
    return ImageGrab.grab(bbox=bbox, xdisplay=name())


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("client", _ClientMessage), ("pad", ctypes.c_long * 24)]


def _xlib():
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(_Event)]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XCreateSimpleWindow.restype = ctypes.c_ulong
    x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                        ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                                        ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
    x11.XStoreName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_char_p]
    x11.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return x11


def _open(x11):
    display = x11.XOpenDisplay(name().encode())
    if not display:
        raise RuntimeError("cannot open the display %r" % name())
    return display


class OtherWindow:
    """A plain window of the test's own that takes no input (keys sent to it go nowhere);
    it lives until close() or the end of the with block."""

    def __init__(self, title, x, y, width, height):
        self._x11 = _xlib()
        self._display = _open(self._x11)
        root = self._x11.XDefaultRootWindow(self._display)
        self.window = self._x11.XCreateSimpleWindow(self._display, root, x, y, width, height,
                                                    0, 0, 0xFFFFFF)
        self._x11.XStoreName(self._display, self.window, title.encode())
        self._x11.XMapWindow(self._display, self.window)
        self._x11.XSync(self._display, 0)

    def close(self):
        if self._display:
            self._x11.XCloseDisplay(self._display)
            self._display = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def request_close(window):
    """Asks the window to close as a window manager would: a WM_DELETE_WINDOW client message
    (xdotool's windowclose destroys the window behind the program's back instead)."""
    x11 = _xlib()
    display = _open(x11)
    try:
        event = _Event()
        event.client.type = 33  # ClientMessage
        event.client.window = window
        event.client.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
        event.client.format = 32
        event.client.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        event.client.data[1] = 0  # CurrentTime
        x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
        x11.XFlush(display)
    finally:
        x11.XCloseDisplay(display)
