"""How many bacteria keep 90% of their pace (a step every 50 ms) in a web page: the web build's
colony benchmark page (colony/bench/bench_web.cpp) in headless Chromium starts bacteria in
batches on the page's cooperative threads, drawing into the page's terminal, and counts the
steps done in a window after each batch. Goal: at least 1,000 bacteria at 90% pace. Also the
page weight: colony's .wasm and .js together, and the terminal component (xterm.js and its
style) that the page loads beside them. Not a test: run it by hand on a quiet machine:

  /usr/bin/python3 bench/web_colony.py [LARGEST [BATCH]]

(builds what it needs: the web preset's colony pages). With --brief it builds nothing and
counts one batch of 250, only to show that it still runs (the test command's bench label):
SEVEN_WEB_SITE names the site.
"""
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "scripts", "support"))

import browser  # noqa: E402

BRIEF = "--brief" in sys.argv[1:]
SITE = os.environ.get("SEVEN_WEB_SITE") or os.path.join(ROOT, "build", "web", "site")
GOAL = 1000


def build():
    subprocess.run(["cmake", "--preset", "web"], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", "--preset", "web", "-j2", "--target", "colony",
                    "colony_bench_web"], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)


def size(*names):
    return sum(os.path.getsize(os.path.join(SITE, name)) for name in names)


def main():
    if BRIEF:
        args = "250,250"
    else:
        build()
        args = ",".join(sys.argv[1:3])
    with browser.Browser(SITE) as chromium:
        chromium.open("colony_bench_web.html" + ("?args=" + args if args else ""))
        chromium.wait("!document.getElementById('ended').hidden", timeout=900)
        output = chromium.text("#output")
    print(output, end="")
    kept = int(re.search(r"^at 90% pace: (\d+) bacteria$", output, re.M).group(1))
    print("bacteria at 90%% pace in the page: %d (goal >= %d)" % (kept, GOAL))
    print("page weight: colony.wasm + colony.js = %d bytes; xterm.js + xterm.css = %d bytes"
          % (size("colony.wasm", "colony.js"), size("xterm.js", "xterm.css")))
    return 0 if BRIEF or kept >= GOAL else 1


if __name__ == "__main__":
    sys.exit(main())
