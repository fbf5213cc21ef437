"""A frame of the needle field (a clear and 225 needles) drawn in the browser against the same
frame drawn natively, in one run: the web build's benchmark page (fbw/bench/draw_bench_web.cpp)
in headless Chromium, then the native draw benchmark (fbw_draw_bench, NeedleFrame). Goal: the
browser's frame takes at most twice the native one, judged on each side's fastest timing:
both are wall-clock times (the page has no other clock), which other work on a busy machine
inflates, the browser's several processes more than the native benchmark. Also the page
weight: needlefield's .wasm and .js together, goal under 150 KB; and the present of a frame
onto the page's canvas. Not a test: run it by hand on a quiet machine:

  /usr/bin/python3 bench/web_draw.py

(builds what it needs: the native preset's fbw_draw_bench and the web preset's pages).
With --brief it builds nothing and times one round of each, only to show that it still runs
(the test command's bench label): SEVEN_WEB_SITE and SEVEN_NATIVE_BUILD name the builds.
"""
import json
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "scripts", "support"))

import browser  # noqa: E402

BRIEF = "--brief" in sys.argv[1:]
SITE = os.environ.get("SEVEN_WEB_SITE") or os.path.join(ROOT, "build", "web", "site")
NATIVE = os.path.join(os.environ.get("SEVEN_NATIVE_BUILD") or os.path.join(ROOT, "build", "native"),
                      "fbw", "bench", "fbw_draw_bench")
FRAME_GOAL = 2.0
WEIGHT_GOAL = 150 * 1024


def build(preset, *targets):
    subprocess.run(["cmake", "--preset", preset], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", "--preset", preset, "-j2", "--target", *targets],
                   cwd=ROOT, check=True, stdout=subprocess.DEVNULL)


def browser_frame():
    """Microseconds per frame in the page: its fastest round and its median round."""
    with browser.Browser(SITE) as chromium:
        chromium.open("fbw_draw_bench_web.html" + ("?args=brief" if BRIEF else ""))
        chromium.wait("!document.getElementById('ended').hidden", timeout=120)
        output = chromium.text("#output")
    found = re.search(r"^NeedleFrame (\d+\.\d+) (\d+\.\d+)$", output, re.M)
    present = re.search(r"^Present (\d+\.\d+) (\d+\.\d+)$", output, re.M)
    return ((float(found.group(1)), float(found.group(2))),
            (float(present.group(1)), float(present.group(2))))


def native_frame():
    """Microseconds per frame natively: the fastest and the median of 15 repetitions, in
    wall-clock time as the page measures (on a busy machine both grow alike)."""
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "native.json")
        repetitions = ["--benchmark_repetitions=1", "--benchmark_min_time=0.01"] if BRIEF \
            else ["--benchmark_repetitions=15"]
        subprocess.run([NATIVE, "--benchmark_filter=^NeedleFrame$", *repetitions,
                        "--benchmark_out=" + out, "--benchmark_out_format=json"],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(out) as f:
            runs = json.load(f)["benchmarks"]
    times = sorted(run["real_time"] * {"ns": 1e-3, "us": 1.0, "ms": 1e3}[run["time_unit"]]
                   for run in runs if run.get("run_type") == "iteration")
    return times[0], times[len(times) // 2]


def main():
    if not BRIEF:
        build("native", "fbw_draw_bench")
        build("web", "fbw_draw_bench_web", "needlefield")
    web, present = browser_frame()
    native = native_frame()
    for kind, browser_time, native_time in zip(("fastest", "median"), web, native):
        print("needle frame, %s: browser %.1f us, native %.1f us, browser / native = %.2f "
              "(goal <= %.1f)" % (kind, browser_time, native_time, browser_time / native_time,
                                  FRAME_GOAL))
    print("present of a frame to the page's canvas: fastest %.1f us, median %.1f us" % present)
    ratio = web[0] / native[0]
    weight = sum(os.path.getsize(os.path.join(SITE, "needlefield" + ext))
                 for ext in (".wasm", ".js"))
    print("page weight: needlefield.wasm + needlefield.js = %d bytes (%.1f KB, goal < %d KB)"
          % (weight, weight / 1024, WEIGHT_GOAL // 1024))
    return 0 if BRIEF or (ratio <= FRAME_GOAL and weight < WEIGHT_GOAL) else 1


if __name__ == "__main__":
    sys.exit(main())
