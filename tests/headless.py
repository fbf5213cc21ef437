"""Runs a windowed program where there is no display, as scripts/run does for needlefield: on a
private Xvfb (and, for the Windows build, the build's Wine prefix served on it) for a few
seconds, saves a screenshot of its window as PNG, ends it with ESC as a user would, and stops
what it started.

  headless.py --name NAME --title TITLE --xvfb-dir DIR --screenshot FILE.png
              [--wine-prefix PREFIX] -- COMMAND [ARGS...]

Exit status: the program's; 1 when it opened no window (or ended with 0 without one).
"""
import argparse
import os
import subprocess
import sys
import time

import display
import harness

WINDOW_WAIT = 60  # seconds for the window to appear (a Wine prefix's first start is slow)
RUN_TIME = 3  # seconds the program runs before the screenshot
EXIT_WAIT = 10  # seconds it has to end after ESC


def arguments():
    parser = argparse.ArgumentParser(prog="headless.py")
    parser.add_argument("--name", required=True)
    parser.add_argument("--title", required=True)
    parser.add_argument("--xvfb-dir", required=True)
    parser.add_argument("--screenshot", required=True)
    parser.add_argument("--wine-prefix")
    parser.add_argument("command", nargs="+")
    return parser.parse_args()


def end(program):
    """Waits for the program to end by itself, then ends it; returns its status as a shell
    reports it (128 + the signal for one ended by a signal)."""
    try:
        status = program.wait(timeout=EXIT_WAIT)
    except subprocess.TimeoutExpired:
        program.kill()
        status = program.wait()
    return 128 - status if status < 0 else status


def run(args):
    name = display.start_private(args.xvfb_dir)
    if args.wine_prefix:
        subprocess.run([display.SERVICE, "wine-start", args.wine_prefix, args.xvfb_dir],
                       check=True, stdout=sys.stderr)
    print("run: no display here; running %s on a private Xvfb (%s) for a few seconds"
          % (args.name, name), file=sys.stderr)
    program = subprocess.Popen(args.command, env=harness.environment())
    try:
        try:
            window = display.find_window(args.title, timeout=WINDOW_WAIT, process=program)
        except RuntimeError:
            window = None
        if window is not None:
            time.sleep(RUN_TIME)
            os.makedirs(os.path.dirname(os.path.abspath(args.screenshot)), exist_ok=True)
            display.screenshot(window).save(args.screenshot)
            try:
                display.focus(window)
                display.key("Escape")
            except RuntimeError:
                pass  # it may have ended on its own meanwhile
        status = end(program)
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
    if window is None:
        print("run: %s opened no window (status %d)" % (args.name, status), file=sys.stderr)
        return status or 1
    print("run: %s ran for a few seconds (status %d); screenshot: %s"
          % (args.name, status, args.screenshot))
    return status


def main():
    args = arguments()
    try:
        return run(args)
    except (OSError, RuntimeError, subprocess.CalledProcessError) as error:
        print("run: %s: %s" % (args.name, error), file=sys.stderr)
        return 1
    finally:
        if args.wine_prefix:
            # Wine's desktop process holds the private display: it goes with the display.
            subprocess.run([display.SERVICE, "wine-stop", args.wine_prefix],
                           stdout=sys.stderr, check=False)
        display.stop_private(args.xvfb_dir)


if __name__ == "__main__":
    sys.exit(main())
