"""Runs a program's page from the web build for scripts/run --web: serves the site on
127.0.0.1 and prints the address; with a display, opens the page in Chromium and serves until
that browser is closed; without one, runs the page in headless Chromium for a few seconds, saves
a screenshot of it (of the page's terminal, where the program has one), then ends the program
with ESC as a user would. trisketch's page is given the list (a file) in its address; headless,
the picture is its screen once the program waits for its key, which it is then given.

  web_run.py --site DIR --page PROGRAM.html --kind KIND --screenshot FILE.png [LIST]

KIND is the program's (programs.txt): window, screen, console or streams. A program on the
standard streams takes this script's
standard input when that is not a terminal, through the page's address; headless, what it wrote
on standard output and standard error comes out on this script's, byte for byte, and this
script's own lines go to standard error.

Exit status: the program's when run headless (1 when it showed nothing, did not load or
stopped on a fault: the page's data-state is not "ended"); 0 otherwise.
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time
import urllib.parse

import browser

RUN_TIME = 3  # seconds the page runs before the screenshot

# A window's canvas or a terminal on the page's screen: the program shows something.
SHOWN = ("document.getElementById('framebuffer') !== null || "
         "!!document.getElementById('screen').terminal")
# The page has a run's end (web/program.js): ended, stopped on a fault, or not loaded.
ENDED = "['ended', 'aborted', 'failed'].includes(document.body.dataset.state)"


def end_status(chromium):
    """The exit status of the page's run as the page records it (web/program.js); 1 for a run
    that stopped on a fault or did not load."""
    end = chromium.evaluate("[document.body.dataset.state, document.body.dataset.status]")
    return int(end[1]) if end[0] == "ended" else 1


def arguments():
    parser = argparse.ArgumentParser(prog="web_run.py")
    parser.add_argument("--site", required=True)
    parser.add_argument("--page", required=True)
    parser.add_argument("--kind", required=True, choices=("window", "screen", "console",
                                                          "streams"))
    parser.add_argument("--screenshot", required=True)
    parser.add_argument("list", nargs="?", help="the list of a program that draws on the screen")
    return parser.parse_args()


def screen_address(page, path):
    """trisketch's page with the list's text in its address, or with no list when none was
    given or the file cannot be read (the program then gives its report, as it does for such
    a file)."""
    try:
        with open(path, "rb") as f:
            text = f.read().decode("utf-8", "replace")
    except (OSError, TypeError):
        return page + "?list="
    return page + "?text=" + urllib.parse.quote(text)


def headless_screen(site, address, screenshot):
    """Runs trisketch's page headless: a picture of its screen (the canvas, one pixel for one)
    once the program waits for its key, then the key; the program's report and its status."""
    with browser.Browser(site) as chromium:
        print("web_run: trisketch on %s, headless" % chromium.server.url(address.split("?")[0]),
              flush=True)
        chromium.open(address)
        chromium.wait("document.getElementById('status').textContent.indexOf('waits') >= 0"
                      " || " + ENDED, timeout=60)
        if os.path.exists(screenshot):
            os.remove(screenshot)  # an earlier run's: a run that draws nothing leaves none
        if not chromium.evaluate(ENDED):
            picture, _ = chromium.frame("screen")
            os.makedirs(os.path.dirname(os.path.abspath(screenshot)), exist_ok=True)
            picture.save(screenshot)
            print("web_run: picture of the screen: %s" % screenshot, flush=True)
            chromium.key("Enter")
            chromium.wait(ENDED, timeout=30)
            print("web_run: the key was given; the desktop repainted the area", flush=True)
        report = chromium.text("#output")
        if report:
            sys.stderr.write(report)
            sys.stderr.flush()
        print("web_run: %s" % (chromium.text("#end-text") or chromium.text("#status")),
              flush=True)
        return end_status(chromium)


def has_display():
    return bool(os.environ.get("DISPLAY")) and subprocess.run(
        ["xdpyinfo"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0


def show(server, page):
    """The page in a Chromium window of a fresh profile, until the user closes it."""
    with tempfile.TemporaryDirectory(prefix="seven-chromium-") as profile:
        flags = ["--user-data-dir=" + profile, "--no-first-run", "--disable-sync",
                 "--disable-background-networking", "--disable-component-update",
                 "--new-window", server.url(page)]
        if os.geteuid() == 0:
            flags.insert(0, "--no-sandbox")  # Chromium refuses to start as root otherwise
        subprocess.run([os.environ.get("SEVEN_CHROMIUM", "/usr/lib/chromium/chromium")] + flags,
                       stderr=subprocess.DEVNULL)
    return 0


def headless(site, page, screenshot):
    program = os.path.splitext(page)[0]
    with browser.Browser(site) as chromium:
        print("web_run: %s on %s, headless" % (program, chromium.server.url(page)), flush=True)
        chromium.open(page)
        try:
            chromium.wait(SHOWN + " || " + ENDED, timeout=30)
            if not chromium.evaluate(SHOWN):
                raise RuntimeError("ended before it showed anything")
        except RuntimeError:
            print("web_run: %s showed no window" % program, file=sys.stderr)
            return 1
        time.sleep(RUN_TIME)
        if os.path.exists(screenshot):
            os.remove(screenshot)  # an earlier run's: a run that shows nothing leaves none
        os.makedirs(os.path.dirname(os.path.abspath(screenshot)), exist_ok=True)
        if chromium.evaluate("!!document.getElementById('screen').terminal"):
            chromium.screenshot(screenshot, "#screen")
            print("web_run: screenshot of the terminal: %s" % screenshot, flush=True)
        else:
            chromium.screenshot(screenshot, "#page")
            print("web_run: screenshot of the page: %s" % screenshot, flush=True)
        print("web_run: %s" % chromium.text("#status"), flush=True)
        chromium.key("Escape")
        chromium.wait(ENDED, timeout=30)
        print("web_run: %s" % (chromium.text("#end-text") or chromium.text("#status")),
              flush=True)
        return end_status(chromium)


def standard_input():
    """The bytes on standard input when it is a pipe or a file; None at a terminal."""
    if sys.stdin is None or sys.stdin.isatty():
        return None
    return sys.stdin.buffer.read()


def headless_console(site, page, screenshot):
    """The program's run with this script's standard input (a file the page's file input
    picks, of any size): its two output streams onto this script's, a screenshot of the page,
    its exit status."""
    program = os.path.splitext(page)[0]
    stdin = standard_input()
    with browser.Browser(site) as chromium, tempfile.TemporaryDirectory() as folder:
        print("web_run: %s on %s, headless" % (program, chromium.server.url(page)),
              file=sys.stderr, flush=True)
        chromium.open(page)
        chromium.wait("Number(document.body.dataset.runs) >= 1", timeout=60)
        if stdin:
            path = os.path.join(folder, "stdin")
            with open(path, "wb") as f:
                f.write(stdin)
            chromium.pick("#file", path)
            chromium.wait("document.getElementById('source').textContent !== ''")
            chromium.click("#run")
            chromium.wait("Number(document.body.dataset.runs) >= 2", timeout=600)
        if os.path.exists(screenshot):
            os.remove(screenshot)
        os.makedirs(os.path.dirname(os.path.abspath(screenshot)), exist_ok=True)
        chromium.screenshot(screenshot, "#page")
        written = []
        for stream in ("stdout", "stderr"):
            path = os.path.join(folder, stream)
            if chromium.evaluate("!document.getElementById('%s-file').hidden" % stream):
                chromium.download("#%s-file" % stream, path)
                with open(path, "rb") as f:
                    written.append(f.read())
            else:
                written.append(b"")
        shown = chromium.text("#status")
        status = end_status(chromium)
    sys.stdout.buffer.write(written[0])
    sys.stdout.flush()
    sys.stderr.buffer.write(written[1])
    print("web_run: screenshot of the page: %s" % screenshot, file=sys.stderr)
    print("web_run: %s %s" % (program, shown), file=sys.stderr, flush=True)
    return status


def main():
    args = arguments()
    console = args.kind == "streams"
    screen = args.kind == "screen"
    page = screen_address(args.page, args.list) if screen else args.page
    if has_display():
        server = browser.Server(args.site)
        stdin = standard_input() if console else None
        if stdin:
            page += "?stdin=" + urllib.parse.quote(stdin, safe="")
        try:
            print("web_run: serving %s" % server.url(page), file=sys.stderr if console
                  else sys.stdout, flush=True)
            return show(server, page)
        finally:
            server.close()
    if console:
        return headless_console(args.site, args.page, args.screenshot)
    if screen:
        return headless_screen(args.site, page, args.screenshot)
    return headless(args.site, args.page, args.screenshot)


if __name__ == "__main__":
    sys.exit(main())
