"""How many bacteria keep 90% of their pace (a step every 50 ms) in a web page: the web build's
colony benchmark page (colony/bench/bench_web.cpp) in headless Chromium starts bacteria in
batches on the page's cooperative threads, drawing into the page's terminal, and counts the
steps done in a window after each batch. Goal: at least 1,000 bacteria at 90% pace. Also what
a page costs while its threads wait, as they do most of the time between their steps and the
births when they are few (a page that waits should cost next to nothing): the browser's CPU
use over colony's own page's first seconds, and, less at the mercy of a busy machine, the share
of the page's thread that the program takes with 20 bacteria (the rest is the page's: drawing
and waiting). And the page weight: colony's .wasm and .js together, and the terminal component
(xterm.js and its style) that the page loads beside them. Not a test: run it by hand on a
quiet machine:

  /usr/bin/python3 bench/web_colony.py [LARGEST [BATCH]]

(builds what it needs: the web preset's colony pages). With --brief it builds nothing and
counts one batch of 250, only to show that it still runs (the test command's bench label):
SEVEN_WEB_SITE names the site.
"""
import os
import re
import subprocess
import sys
import time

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


def cpu_seconds(root):
    """CPU time used so far by the process root and all of its descendants (the browser's)."""
    children, used = {}, {}
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/stat" % pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        children.setdefault(int(fields[1]), []).append(int(pid))
        used[int(pid)] = int(fields[11]) + int(fields[12])
    total, todo = 0, [root]
    while todo:
        pid = todo.pop()
        total += used.get(pid, 0)
        todo += children.get(pid, [])
    return total / os.sysconf("SC_CLK_TCK")


# The browser's CPU use is measured over this many seconds of a page (a brief run: only that
# the figures come).
WINDOW = 2.0 if BRIEF else 10.0


def browser_cpu(chromium, page, ready, seconds=WINDOW):
    """The browser's CPU use, in percent of one core, over some seconds of the page once the
    expression ready holds in it."""
    chromium.open(page)
    chromium.wait(ready)
    start, cpu = time.monotonic(), cpu_seconds(chromium.driver.pid)
    time.sleep(seconds)
    used = cpu_seconds(chromium.driver.pid) - cpu
    return used * 100 / (time.monotonic() - start)


def size(*names):
    return sum(os.path.getsize(os.path.join(SITE, name)) for name in names)


def main():
    if BRIEF:
        args = "250,250"
    else:
        build()
        args = ",".join(sys.argv[1:3])
    with browser.Browser(SITE) as chromium:
        # Colony's first seconds: about 2 bacteria born a second, each stepping every 50 ms.
        idle = browser_cpu(chromium, "colony.html",
                           "document.getElementById('screen').terminal?.buffer.active"
                           ".getLine(2)?.translateToString().startsWith('clock')")
        still = browser_cpu(chromium, "index.html", "true")
        chromium.open("colony_bench_web.html?args=20,20")
        chromium.wait("!document.getElementById('ended').hidden", timeout=120)
        few = 100 - float(chromium.text("#output").splitlines()[1].split()[3].rstrip("%"))
        chromium.open("colony_bench_web.html" + ("?args=" + args if args else ""))
        chromium.wait("!document.getElementById('ended').hidden", timeout=900)
        output = chromium.text("#output")
    print(output, end="")
    kept = int(re.search(r"^at 90% pace: (\d+) bacteria$", output, re.M).group(1))
    print("bacteria at 90%% pace in the page: %d (goal >= %d)" % (kept, GOAL))
    print("browser CPU over colony's first %.0f s (1 to %d bacteria): %.0f%% of a core "
          "(on the site's index page: %.0f%%)" % (WINDOW, 1 + 2 * WINDOW, idle, still))
    print("the program's share of the page's thread with 20 bacteria: %.1f%%" % few)
    print("page weight: colony.wasm + colony.js = %d bytes; xterm.js + xterm.css = %d bytes"
          % (size("colony.wasm", "colony.js"), size("xterm.js", "xterm.css")))
    return 0 if BRIEF or kept >= GOAL else 1


if __name__ == "__main__":
    sys.exit(main())
