"""A headless Wayland compositor as a test sees it: sway with no real output or input, a
1280 x 1024 output, screenshots (grim) as Pillow images, windows by process id (swaymsg's
tree), a pointer to move and click (a virtual pointer, the build's wayland_virtual_pointer)
and keys typed into the focused window (wtype).

sway will not run as root: it runs as an unprivileged user (nobody) with a runtime folder of
its own (mode 700), whose socket root's clients reach. start() keeps its process id and
socket names in the given folder; stop() ends it by that process id.

The compositor is the build's (SEVEN_SWAY_DIR, a CTest fixture), or the one given to start.
"""
import io
import json
import os
import pwd
import shutil
import signal
import subprocess
import sys
import time

import basics

SWAY_DIR = os.environ.get("SEVEN_SWAY_DIR", "")
VIRTUAL_POINTER = os.environ.get("SEVEN_VIRTUAL_POINTER", "")
USER = "nobody"
SIZE = (1280, 1024)
CONFIG = """\
output HEADLESS-1 resolution %dx%d position 0 0
default_floating_border normal
focus_follows_mouse no
seat * pointer_constraint enable
""" % SIZE


def _read(directory, name):
    try:
        with open(os.path.join(directory, name)) as f:
            return f.read().strip()
    except OSError:
        return ""


def start(directory, keyboard, timeout=30):
    """Starts sway headless with the keyboard helper (wayland/tests/virtual_keyboard.cpp);
    returns once its Wayland socket and its IPC socket are there and its seat has the
    keyboard."""
    stop(directory)
    account = pwd.getpwnam(USER)
    run = os.path.join(directory, "run")
    shutil.rmtree(run, ignore_errors=True)
    os.makedirs(run)
    os.chown(run, account.pw_uid, account.pw_gid)
    os.chmod(run, 0o700)
    # The folder on the way to the runtime folder must let sway's user through.
    os.chmod(directory, 0o755)
    config = os.path.join(run, "config")
    with open(config, "w") as f:
        f.write(CONFIG)
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": run,
           "XDG_RUNTIME_DIR": run, "WLR_BACKENDS": "headless", "WLR_RENDERER": "pixman",
           "WLR_LIBINPUT_NO_DEVICES": "1"}
    with open(os.path.join(directory, "log"), "w") as log:
        sway = subprocess.Popen(["setpriv", "--reuid=%d" % account.pw_uid,
                                 "--regid=%d" % account.pw_gid, "--clear-groups",
                                 "sway", "-c", config], env=env, stdin=subprocess.DEVNULL,
                                stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
    basics.keep_priority(sway.pid)
    with open(os.path.join(directory, "pid"), "w") as f:
        f.write(str(sway.pid))
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        names = os.listdir(run)
        display = [n for n in names if n.startswith("wayland-") and not n.endswith(".lock")]
        ipc = [n for n in names if n.startswith("sway-ipc.")]
        if display and ipc:
            with open(os.path.join(directory, "display"), "w") as f:
                f.write(display[0])
            with open(os.path.join(directory, "ipc"), "w") as f:
                f.write(os.path.join(run, ipc[0]))
            _plug_keyboard(directory, keyboard, deadline)
            return
        if sway.poll() is not None:
            break
        time.sleep(0.1)
    stop(directory)
    raise RuntimeError("sway did not start:\n" + _read(directory, "log")[-2000:])


def _plug_keyboard(directory, helper, deadline):
    """A keyboard for the whole life of the compositor, which has none of its own: a virtual
    one, held by a helper that reads what the compositor sends it. Keys typed with key() reach
    a program through the keyboard it took when it started; a keyboard that appears only with
    the keys would reach it too late. (A sleeping wtype held it before: it read nothing, and on
    a compositor that had lived through many tests it was found gone, its keyboard with it.)"""
    with open(os.path.join(directory, "keyboard-helper"), "w") as f:
        f.write(helper)
    with open(os.path.join(directory, "keyboard.log"), "w") as log:
        keyboard = subprocess.Popen([helper], env=environment(directory=directory),
                                    stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                    stderr=log, start_new_session=True)
    with open(os.path.join(directory, "keyboard-pid"), "w") as f:
        f.write(str(keyboard.pid))
    while time.monotonic() < deadline and keyboard.poll() is None:
        if _has_keyboard(directory):
            return
        time.sleep(0.05)
    stop(directory)
    raise RuntimeError("the compositor's seat never had the virtual keyboard: %s"
                       % _read(directory, "keyboard.log").strip())


def _has_keyboard(directory):
    seats = json.loads(_run(["swaymsg", "-r", "-t", "get_seats"], directory))
    return any(seat["capabilities"] & 2 for seat in seats)  # WL_SEAT_CAPABILITY_KEYBOARD


def replug_keyboard(directory=None, timeout=30):
    """Unplugs the compositor's keyboard and plugs it in again, as a user does with a USB
    keyboard: returns once the seat has had no keyboard and has one again."""
    directory = directory or SWAY_DIR
    _end(directory, "keyboard-pid")
    deadline = time.monotonic() + timeout
    if not basics.wait_until(lambda: not _has_keyboard(directory), timeout, step=0.05):
        raise RuntimeError("the compositor's seat kept its keyboard")
    _plug_keyboard(directory, _read(directory, "keyboard-helper").strip(), deadline)


def stop(directory):
    _end(directory, "keyboard-pid")
    _end(directory, "pid")
    for name in ("display", "ipc"):
        try:
            os.remove(os.path.join(directory, name))
        except OSError:
            pass


def _end(directory, name):
    """Ends the process whose id the file holds, and waits until it is gone."""
    pid = _read(directory, name)
    if pid:
        try:
            os.kill(int(pid), signal.SIGTERM)
            deadline = time.monotonic() + 10
            while time.monotonic() < deadline:
                os.kill(int(pid), 0)
                if _zombie_or_gone(int(pid)):
                    break
                time.sleep(0.05)
        except (OSError, ValueError):
            pass
    try:
        os.remove(os.path.join(directory, name))
    except OSError:
        pass


def _zombie_or_gone(pid):
    status = _read("/proc/%d" % pid, "stat")
    return not status or status.split(") ")[-1].startswith("Z")


def environment(extra=None, directory=None):
    """The environment of a program on the compositor: its WAYLAND_DISPLAY and runtime folder,
    and no X display, so that nothing shows on X by mistake."""
    directory = directory or SWAY_DIR
    display = _read(directory, "display")
    if not display:
        raise RuntimeError("no compositor is up in %r" % directory)
    env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
    env.update({"WAYLAND_DISPLAY": display, "XDG_RUNTIME_DIR": os.path.join(directory, "run"),
                "SWAYSOCK": _read(directory, "ipc")})
    if extra:
        env.update(extra)
    return env


def _run(command, directory=None, timeout=30):
    result = subprocess.run(command, env=environment(directory=directory), stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, timeout=timeout)
    if result.returncode != 0:
        raise RuntimeError("%s: %s" % (" ".join(command), result.stderr.decode().strip()))
    return result.stdout


def swaymsg(*args):
    return json.loads(_run(["swaymsg", "-r"] + list(args)) or b"null")


def screenshot(box=None):
    """The output as an RGB Pillow image, or the (x, y, width, height) part of it."""
    from PIL import Image
    image = Image.open(io.BytesIO(_run(["grim", "-t", "ppm", "-"]))).convert("RGB")
    if box:
        x, y, width, height = box
        image = image.crop((x, y, x + width, y + height))
    return image


def windows():
    """Every window in sway's tree: dicts with pid, name, focused and box, the client area
    (x, y, width, height) on the output."""
    found = []

    def walk(node):
        if node.get("pid"):
            rect, inner = node["rect"], node["window_rect"]
            found.append({"pid": node["pid"], "name": node.get("name"),
                          "focused": node.get("focused"), "border": node.get("border"),
                          "box": (rect["x"] + inner["x"], rect["y"] + inner["y"],
                                  inner["width"], inner["height"])})
        for child in node.get("nodes", []) + node.get("floating_nodes", []):
            walk(child)

    walk(swaymsg("-t", "get_tree"))
    return found


def find_window(process, timeout=30.0):
    """The window of the process, waiting for it to appear where it stays: sway first lays a new
    window out with no border, before its decorations are agreed, and moves its client area
    down by the title bar's height once they are. Gives up when the process ends."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if process.poll() is not None:
            raise RuntimeError("program ended (status %s) before its window appeared"
                               % process.returncode)
        for window in windows():
            if window["pid"] == process.pid and window["border"] != "none":
                return window
        time.sleep(0.1)
    raise RuntimeError("no window of process %d after %.0f s" % (process.pid, timeout))


def close(process):
    """Asks the process's windows to close, as a click on their close button does."""
    swaymsg("[pid=%d]" % process.pid, "kill")


def key(*names, into=None):
    """Types keys (by their xkb names: Escape, a, Return) into the focused window; with into (a
    process), once the process's window has the keyboard focus, which sway gives a new window
    when it maps it."""
    if into is not None and not basics.wait_until(
            lambda: any(w["pid"] == into.pid and w["focused"] for w in windows()), 30, step=0.05):
        raise RuntimeError("the window of process %d never had the keyboard focus: %s"
                           % (into.pid, windows()))
    args = []
    for name in names:
        args += ["-k", name]
    _run(["wtype"] + args)


class Pointer:
    """A pointer for the compositor, which has none of its own: moved relatively as a mouse
    is, put at a place on the output, and clicked. Each call returns once the compositor has
    handled it. Ends with close() or the with block."""

    def __init__(self):
        self._helper = subprocess.Popen([VIRTUAL_POINTER], env=environment(),
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=sys.stderr)
        self._answer("ready")

    def _answer(self, expected):
        line = self._helper.stdout.readline().decode().strip()
        if line != expected:
            self.close()
            raise RuntimeError("virtual pointer: %r instead of %r" % (line, expected))

    def _say(self, line):
        self._helper.stdin.write((line + "\n").encode())
        self._helper.stdin.flush()
        self._answer("done")

    def move(self, dx, dy):
        self._say("move %s %s" % (dx, dy))

    def to(self, x, y):
        self._say("to %d %d" % (x, y))

    def click(self):
        self._say("press")
        self._say("release")

    def close(self):
        if self._helper.poll() is None:
            self._helper.stdin.close()
            try:
                self._helper.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self._helper.kill()
                self._helper.wait()
        self._helper.stdout.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


if __name__ == "__main__":
    # scripts/support/service's way in: start DIR KEYBOARD | stop DIR
    args = sys.argv[1:]
    if args[:1] == ["start"] and len(args) == 3:
        os.makedirs(args[1], exist_ok=True)
        start(args[1], args[2])
        print("sway on %s (pid %s)" % (_read(args[1], "display"), _read(args[1], "pid")))
    elif args[:1] == ["stop"] and len(args) == 2:
        stop(args[1])
    else:
        sys.exit("usage: wayland.py start DIR KEYBOARD | stop DIR")
