"""What every script and test that runs a program shares: the private display, the environment
a program runs in, waiting for a condition, and reading a file another process writes.

SEVEN_XVFB_DIR names the private Xvfb's folder (scripts/support/service keeps its number
there); display.start_private points it at a display of the caller's own.
"""
import os
import time

XVFB_DIR = os.environ.get("SEVEN_XVFB_DIR", "")


def wait_until(condition, timeout, step=0.1):
    """Calls condition until it gives a true value or timeout seconds have passed; returns
    its last value."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value or time.monotonic() >= deadline:
            return value
        time.sleep(step)


def read_text(path):
    """The text of a file another process writes: "" until it exists, bytes that are no text
    replaced."""
    try:
        with open(path, errors="replace") as f:
            return f.read()
    except OSError:
        return ""


def display():
    """The DISPLAY value of the private Xvfb, or None when it is not up."""
    try:
        with open(os.path.join(XVFB_DIR, "display")) as f:
            return ":" + f.read().strip()
    except OSError:
        return None


def environment(extra=None):
    env = dict(os.environ)
    d = display()
    if d:
        env["DISPLAY"] = d
        # On the private X display even where a Wayland session runs: the Linux programs take
        # a compositor that WAYLAND_DISPLAY names before any X display.
        env.pop("WAYLAND_DISPLAY", None)
    if extra:
        env.update(extra)
    return env


def keep_priority(pid):
    """Gives the session that the process pid leads the priority its starter runs at. The
    kernel shares the processors between sessions (its automatic groups) before it weighs the
    processes in each, so a test started at a low priority (scripts/support/check.py runs the
    tests niced, beside its builds) that starts a session of its own would otherwise compete
    with the builds as an equal."""
    nice = os.nice(0)
    if nice <= 0:
        return
    try:
        with open("/proc/%d/autogroup" % pid, "w") as f:
            f.write(str(nice))
    except OSError:
        pass  # no automatic groups here: the processes' own priority holds
