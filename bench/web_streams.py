"""Large inputs through the exercise pages (echotwice, primes) against the native programs, in
one run: the same file picked with the page's file input and Run pressed, in headless Chromium,
then the native program on the same file. For each: the page's time (from the click to the
run's end, as the page records it) against native time, the goal being within 5x the native
time plus a second; the browser's peak memory during the run (every Chromium process
together, and the largest one) above what it held before the click, against input + output,
the goal being under 4x; whether the download is the native
output byte for byte; and how long the page took at most to answer while the program ran
(an evaluation every 0.2 s). Not a test: run it by hand on a quiet machine:

  /usr/bin/python3 bench/web_streams.py [MB ...]       (default: 10 100)

(builds what it needs: the native and the web presets' echotwice and primes). With --brief it
builds nothing and runs 1 MB through each, only to show that it still runs (the test command's
bench label): SEVEN_WEB_SITE and SEVEN_NATIVE_BUILD name the builds.
"""
import hashlib
import os
import random
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "scripts", "support"))

import browser  # noqa: E402

BRIEF = "--brief" in sys.argv[1:]
SITE = os.environ.get("SEVEN_WEB_SITE") or os.path.join(ROOT, "build", "web", "site")
NATIVE = os.environ.get("SEVEN_NATIVE_BUILD") or os.path.join(ROOT, "build", "native")
PROGRAMS = ("echotwice", "primes")
MB = 1 << 20


def build():
    for preset in ("native", "web"):
        subprocess.run(["cmake", "--preset", preset], cwd=ROOT, check=True,
                       stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", "--preset", preset, "--target", *PROGRAMS],
                       cwd=ROOT, check=True, stdout=subprocess.DEVNULL)


def make_input(program, size, path):
    """Random bytes for echotwice; random integers in 1 .. 2^31 - 1, a line each, for primes."""
    rng = random.Random(size)
    with open(path, "wb") as f:
        if program == "echotwice":
            f.write(rng.randbytes(size))
            return
        written = 0
        while written < size:
            chunk = "".join("%d\n" % rng.randint(1, 2**31 - 1) for _ in range(100000)).encode()
            chunk = chunk[:size - written]
            f.write(chunk)
            written += len(chunk)


def digest(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(MB), b""):
            h.update(block)
    return h.hexdigest(), os.path.getsize(path)


def native(program, stdin, stdout):
    exe = os.path.join(NATIVE, "exercises", program, program)
    with open(stdin, "rb") as i, open(stdout, "wb") as o:
        start = time.perf_counter()
        subprocess.run([exe], stdin=i, stdout=o, check=True)
        return time.perf_counter() - start


def descendants(pid):
    """The process ids below pid."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as f:
                    parent = int(f.read().rsplit(")", 1)[1].split()[1])
            except (OSError, IndexError, ValueError):
                continue
            children.setdefault(parent, []).append(int(entry))
    found, todo = [], [pid]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


def rss(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) * 1024
    except OSError:
        pass
    return 0


class MemoryWatch(threading.Thread):
    """The peak of the Chromium processes' resident memory, all together and the largest one,
    sampled every 50 ms until stopped."""

    def __init__(self, driver_pid):
        super().__init__(daemon=True)
        self.driver_pid = driver_pid
        self.before = self.sizes()
        self.total = sum(self.before.values())
        self.largest = max(self.before.values(), default=0)
        self.done = threading.Event()

    def sizes(self):
        return {p: rss(p) for p in descendants(self.driver_pid)}

    def run(self):
        while not self.done.wait(0.05):
            sizes = self.sizes()
            self.total = max(self.total, sum(sizes.values()))
            self.largest = max(self.largest, max((size - self.before.get(p, 0)
                                                  for p, size in sizes.items()), default=0))

    def stop(self):
        self.done.set()
        self.join()


def page(program, stdin, stdout):
    """The page's run of the picked file: seconds, peak memory added (all processes, the one
    that grew most), the longest answer while it ran, and the download saved as stdout."""
    with browser.Browser(SITE) as chromium:
        chromium.open(program + ".html")
        chromium.wait("Number(document.body.dataset.runs) >= 1", timeout=60)
        chromium.pick("#file", stdin)
        chromium.wait("document.getElementById('source').textContent !== ''", timeout=60)
        chromium.evaluate("""(() => {
          document.addEventListener("programend", () => { window.benchEnd = performance.now(); },
                                    { once: true });
          document.getElementById("run").addEventListener("click",
            () => { window.benchStart = performance.now(); }, { once: true });
        })()""")
        watch = MemoryWatch(chromium.driver.pid)
        watch.start()
        chromium.click("#run")
        slowest = 0.0
        while True:
            asked = time.perf_counter()
            ended = chromium.evaluate("window.benchEnd !== undefined")
            slowest = max(slowest, time.perf_counter() - asked)
            if ended:
                break
            time.sleep(0.2)  # a poll of the page: the run's end is what is waited for
        watch.stop()
        seconds = chromium.evaluate("(window.benchEnd - window.benchStart) / 1000")
        state = chromium.evaluate("document.body.dataset.state")
        if state != "ended":
            raise RuntimeError("%s: the page's run %s" % (program, state))
        chromium.download("#stdout-file", stdout)
    return seconds, watch.total - sum(watch.before.values()), watch.largest, slowest


def main():
    sizes = [1] if BRIEF else [int(a) for a in sys.argv[1:] if a.isdigit()] or [10, 100]
    if not BRIEF:
        build()
    verdicts = []
    with tempfile.TemporaryDirectory() as folder:
        for size in sizes:
            for program in PROGRAMS:
                stdin = os.path.join(folder, "in")
                make_input(program, size * MB, stdin)
                expected = os.path.join(folder, "native.out")
                native_s = native(program, stdin, expected)
                shown = os.path.join(folder, "page.out")
                page_s, total, largest, slowest = page(program, stdin, shown)
                same = digest(shown) == digest(expected)
                moved = (size * MB + os.path.getsize(expected)) / MB
                goal_s = 5 * native_s + 1
                print("%-9s %4d MB: page %.2f s, native %.2f s, page / native = %.1f "
                      "(goal: within %.2f s); memory added at the peak %.0f MB in all, %.0f MB in "
                      "the process that grew most, for %.0f MB in + out (%.1fx, goal < 4x); "
                      "the page answered "
                      "within %.2f s; output %s" % (
                          program, size, page_s, native_s, page_s / native_s, goal_s,
                          total / MB, largest / MB, moved, total / MB / moved, slowest,
                          "identical to native" if same else "DIFFERS from native"), flush=True)
                verdicts.append(same and page_s <= goal_s and total / MB < 4 * moved)
                os.remove(shown)
    return 0 if BRIEF or all(verdicts) else 1


if __name__ == "__main__":
    sys.exit(main())
