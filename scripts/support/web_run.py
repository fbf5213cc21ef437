"""Runs a program's page from the web build for scripts/run --web: serves the site on
127.0.0.1 and prints the address; with a display, opens the page in Chromium and serves until
that browser is closed; without one, runs the page in headless Chromium for a few seconds, saves
a screenshot of it (of the page's terminal, where the program has one), then ends the program
with ESC as a user would.

  web_run.py --site DIR --page PROGRAM.html --screenshot FILE.png

Exit status: the program's when run headless (1 when it showed nothing); 0 otherwise.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

import browser

RUN_TIME = 3  # seconds the page runs before the screenshot

# A window's canvas or a terminal on the page's screen: the program shows something.
SHOWN = ("document.getElementById('framebuffer') !== null || "
         "!!document.getElementById('screen').terminal")


def arguments():
    parser = argparse.ArgumentParser(prog="web_run.py")
    parser.add_argument("--site", required=True)
    parser.add_argument("--page", required=True)
    parser.add_argument("--screenshot", required=True)
    return parser.parse_args()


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
            chromium.wait(SHOWN, timeout=30)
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
        chromium.wait("!document.getElementById('ended').hidden", timeout=30)
        ended = chromium.text("#end-text")
        print("web_run: %s" % ended, flush=True)
        return int(ended.rsplit(" ", 1)[1])


def main():
    args = arguments()
    if has_display():
        server = browser.Server(args.site)
        try:
            print("web_run: serving %s" % server.url(args.page), flush=True)
            return show(server, args.page)
        finally:
            server.close()
    return headless(args.site, args.page, args.screenshot)


if __name__ == "__main__":
    sys.exit(main())
