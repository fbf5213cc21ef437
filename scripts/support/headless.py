"""Runs a program where there is nothing to show it on, as scripts/run does, and leaves a
picture of its main job:

  window   a windowed program on a private Xvfb for a few seconds: a screenshot of its window,
           then ESC as a user would end it;
  screen   a program that draws straight on the screen, in a private terminal (for its key)
           on a private Xvfb: a screenshot once it waits for the key, then a key and the
           repaint. Under Wine that drawing never reaches the X server: the picture is then
           drawn from the program's recorded Win32 calls instead, and says so;
  console  a console program in a private terminal for a few seconds: its screen saved as text
           with the terminal's colour codes and as a PNG picture, then ESC.

  headless.py window  --name NAME --title TITLE --xvfb-dir DIR --screenshot FILE.png
                      [--wine-prefix PREFIX [--wine-template PREFIX]] -- COMMAND [ARGS...]
  headless.py screen  --name NAME --xvfb-dir DIR --screenshot FILE.png
                      [--wine-prefix PREFIX] -- COMMAND [ARGS...]
  headless.py console --name NAME --screenshot FILE.png --text FILE.txt
                      [--xvfb-dir DIR --wine-prefix PREFIX --esc SENDKEY.exe] -- COMMAND [ARGS...]

With --wine-prefix, COMMAND is a Windows program run under Wine in that prefix (made on first
use, or copied from --wine-template, which is made once and then kept: a new prefix takes tens
of seconds, a copy a moment), served on the private display. Pictures are written whole or not
at all, so runs side by side never see half of another's; one that shows nothing removes an
earlier run's picture, never one a run beside it made meanwhile. Exit status: the program's; 1
when it showed nothing.
"""
import argparse
import fcntl
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import time

import display
import basics
import relay
import terminal
import wine

START_WAIT = 120  # seconds for the first sign of the program (a new Wine prefix is slow)
RUN_TIME = 3  # seconds a window runs before the screenshot
CONSOLE_TIME = 5  # seconds a console program runs before its screen is kept
EXIT_WAIT = 30  # seconds it has to end after its key
TERMINAL_SIZE = (80, 30)


def arguments():
    parser = argparse.ArgumentParser(prog="headless.py")
    parser.add_argument("kind", choices=("window", "screen", "console"))
    parser.add_argument("--name", required=True)
    parser.add_argument("--title")
    parser.add_argument("--xvfb-dir")
    parser.add_argument("--screenshot", required=True)
    parser.add_argument("--text")
    parser.add_argument("--wine-prefix")
    parser.add_argument("--wine-template")
    parser.add_argument("--esc")
    parser.add_argument("command", nargs="+")
    args = parser.parse_args()
    needs = {"window": ("title", "xvfb_dir"), "screen": ("xvfb_dir",), "console": ("text",)}
    if args.wine_prefix:
        needs["console"] += ("xvfb_dir", "esc")
    for option in needs[args.kind]:
        if getattr(args, option) is None:
            parser.error("%s needs --%s" % (args.kind, option.replace("_", "-")))
    return args


def say(text):
    print("run: " + text, file=sys.stderr)


def shell_status(status):
    """A Popen return code as a shell reports it (128 + the signal for one ended by one)."""
    return 128 - status if status < 0 else status


def save(image, path):
    """Writes the picture beside its place and moves it there whole."""
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    partial = "%s.%d.partial.png" % (path, os.getpid())
    image.save(partial)
    os.replace(partial, path)


def forget_earlier(path, started):
    """Removes a picture that an earlier run left, which must not pass for this one's; one that
    a run beside this one made after it started stays."""
    try:
        if os.path.getmtime(path) < started:
            os.remove(path)
    except OSError:
        pass


def make_prefix(prefix, template, xvfb_dir):
    """The run's prefix as a copy of the template, made once (under a lock, as runs side by side
    may all want it) and then kept."""
    os.makedirs(os.path.dirname(os.path.abspath(template)), exist_ok=True)
    with open(template + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if not os.path.exists(os.path.join(template, ".made")):
            say("making a Wine prefix for headless runs (once, about 20 s): %s" % template)
            wine.start(template, xvfb_dir)
            wine.stop(template)
        shutil.copytree(template, prefix, symlinks=True)


def window(args, command):
    program = subprocess.Popen(command, env=basics.environment(), stdin=subprocess.DEVNULL)
    try:
        try:
            found = display.find_window(args.title, timeout=START_WAIT, process=program)
        except RuntimeError:
            found = None
        if found is not None:
            time.sleep(RUN_TIME)
            save(display.screenshot(found), args.screenshot)
            try:
                display.focus(found)
                display.key("Escape")
            except RuntimeError:
                pass  # it may have ended on its own meanwhile
        try:
            status = program.wait(timeout=EXIT_WAIT)
        except subprocess.TimeoutExpired:
            program.kill()
            status = program.wait()
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
    status = shell_status(status)
    if found is None:
        say("%s opened no window (status %d)" % (args.name, status))
        return status or 1
    say("%s ran for a few seconds and was ended with ESC (status %d)" % (args.name, status))
    print("%s: screenshot of its window: %s" % (args.name, args.screenshot))
    return status


def screen(args, command):
    """The program's standard error goes to a file (under Wine it carries the relay trace
    too) and is shown once it has ended; the terminal takes its key."""
    work = tempfile.mkdtemp(prefix="headless-")
    errors = os.path.join(work, "stderr")
    traced = bool(args.wine_prefix)
    if traced:
        relay.narrow(args.wine_prefix)
    line = "%s 2>%s" % (" ".join(shlex.quote(a) for a in command), shlex.quote(errors))
    try:
        with terminal.Terminal(line, *TERMINAL_SIZE, directory=work) as term:
            def drawn():
                # It waits for the key once the screen's device context is given back (the
                # drawing is then done), natively once it has taken the terminal raw.
                if traced:
                    calls = relay.program_calls(basics.read_text(errors))
                    return any(c[0] == "ReleaseDC" for c in calls)
                return term.raw()

            basics.wait_until(lambda: drawn() or term.ended(), START_WAIT, step=0.2)
            shot = None
            if not term.ended() and drawn():
                shot = display.screenshot()
                if traced:
                    painted = relay.draw(relay.program_calls(basics.read_text(errors)), shot)
                save(shot, args.screenshot)
                term.keys("a")
            status = term.exit_status(timeout=EXIT_WAIT if shot else START_WAIT)
            output = basics.read_text(errors)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    sys.stderr.write(relay.program_output(output) if traced else output)
    if shot is None:
        say("%s ended (status %d) without drawing: no picture" % (args.name, status))
        return status or 1
    if traced:
        repaint = [c for c in relay.program_calls(output) if c[0] == "InvalidateRect"]
        say("%s drew, took a key and %s (status %d)"
            % (args.name, "asked every window to repaint" if repaint else
               "made no repaint request", status))
        print("%s: under Wine its drawing on the screen never reaches the X server, so this is "
              "no screenshot: it is drawn from the %d drawing calls Wine recorded of it "
              "(WINEDEBUG=+relay), over a screenshot of the display: %s"
              % (args.name, painted, args.screenshot))
    else:
        repainted = basics.wait_until(
            lambda: display.screenshot().getpixel((1, 1)) != (255, 255, 255), EXIT_WAIT,
            step=0.2)
        say("%s drew, took a key and %s (status %d)"
            % (args.name, "the screen was repainted" if repainted else
               "the screen still shows the drawing", status))
        print("%s: screenshot of the screen with its drawing: %s" % (args.name, args.screenshot))
    return status


def console(args, command):
    with terminal.Terminal(command, *TERMINAL_SIZE) as term:
        started = basics.wait_until(lambda: str(term.screen()).strip() or term.ended(),
                                    START_WAIT, step=0.2)
        if started and not term.ended():
            time.sleep(CONSOLE_TIME)
        shown = term.screen()
        if not term.ended():
            if args.esc:
                wine.put_console_key(args.wine_prefix, args.esc,
                                     os.path.basename(args.command[0]), 27)
            else:
                term.keys("Escape")
        status = term.exit_status(timeout=EXIT_WAIT)
    os.makedirs(os.path.dirname(os.path.abspath(args.text)), exist_ok=True)
    partial = "%s.%d.partial" % (args.text, os.getpid())
    with open(partial, "w") as f:
        f.write(shown.raw.rstrip("\n") + "\x1b[0m\n")
    os.replace(partial, args.text)
    save(terminal.picture(shown, *TERMINAL_SIZE), args.screenshot)
    say("%s ran for a few seconds in a private %dx%d terminal and was ended with ESC "
        "(status %d)" % ((args.name,) + TERMINAL_SIZE + (status,)))
    print("%s: its screen as text with the terminal's colour codes (cat it in a terminal): %s"
          % (args.name, args.text))
    print("%s: its screen as a picture, drawn from the terminal's cells: %s"
          % (args.name, args.screenshot))
    return status


def run(args):
    command = args.command
    if args.wine_prefix:
        command = wine.command(args.wine_prefix, command,
                               debug="+relay" if args.kind == "screen" else "-all")
    if args.xvfb_dir:
        name = display.start_private(args.xvfb_dir)
        if args.wine_prefix:
            if args.wine_template and not os.path.exists(args.wine_prefix):
                make_prefix(args.wine_prefix, args.wine_template, args.xvfb_dir)
            wine.start(args.wine_prefix, args.xvfb_dir)
        say("no display here; running %s on a private Xvfb (%s)" % (args.name, name))
    return {"window": window, "screen": screen, "console": console}[args.kind](args, command)


def main():
    args = arguments()
    started = time.time()
    try:
        status = run(args)
        return status
    except (OSError, RuntimeError, AssertionError, subprocess.SubprocessError) as error:
        say("%s: %s" % (args.name, error))
        return 1
    finally:
        for path in (args.screenshot, args.text):
            if path:
                forget_earlier(path, started)
        if args.wine_prefix:
            # Wine's desktop process holds the private display: it goes with the display.
            wine.stop(args.wine_prefix)
        if args.xvfb_dir:
            display.stop_private(args.xvfb_dir)


if __name__ == "__main__":
    sys.exit(main())
