"""The test command's steps (scripts/check), overlapped on the machine's cores.

Each step configures, builds and tests one build folder. Builds take the processors, so they
run one after another; a step's tests start as soon as its build is done and run beside the
next builds, since most of them wait (on Wine, on Xvfb, on the browser, on a program's pauses).
Each step's output goes to build/check/<step>.log; the end is one table of the steps, their
tests and their times, with the names of the tests that failed.

  check.py [STEP...]     the steps to run (all by default, in the order below)
"""
import os
import re
import subprocess
import sys
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LOGS = os.path.join(ROOT, "build", "check")
LOCKED = os.path.join(ROOT, "scripts", "support", "locked")
JOBS = str(os.cpu_count() or 2)


class Step:
    """One build folder: how to configure and build it, and which of its tests to run.

    programs_first: the folder is first configured with no tests and its programs built, as a
    packager builds them (CMake told not to find what only the tests need); then the tests are
    added to the same folder, whose objects the programs already compiled are kept."""

    def __init__(self, name, preset, test_args=(), targets=(), test_jobs=4,
                 programs_first=False, busy=False):
        self.name = name
        self.preset = preset
        self.build_dir = os.path.join(ROOT, "build", preset)
        self.test_args = list(test_args)
        self.targets = list(targets)
        self.test_jobs = test_jobs
        self.programs_first = programs_first
        self.busy = busy  # its tests take the busy lane (LANES)
        self.log = os.path.join(LOGS, name + ".log")
        self.build_time = self.test_time = self.programs_time = None
        self.passed = self.failed = None
        self.failures = []
        self.failed_outputs = []  # (test, the last lines of its output)
        self.problem = None  # what stopped the step before its tests, if anything


# The order is the builds' order: the steps whose tests take longest come first, so that they
# run beside the later builds: the Windows build's (Wine, and its window tests take turns on one
# display), then the browser's; the fuzz targets, which fuzz on the processors, early enough to
# be done with it before the end; AddressSanitizer's last, whose many short tests keep both
# processors busy to the end.
STEPS = [
    Step("win32", "win32", test_jobs=6, busy=True),
    Step("native", "native", programs_first=True),
    Step("web", "web", test_jobs=4, programs_first=True, busy=True),
    # Every fuzz target over its seeds, then a short fuzzing run each (scripts/fuzz runs
    # longer). The fuzz preset builds the fuzz targets only.
    Step("fuzz", "fuzz", test_jobs=2),
    # The threaded code once more under ThreadSanitizer: only what its tests need is built.
    Step("native-tsan", "native-tsan", test_args=["-L", "threaded"], targets=["threaded_tests"]),
    Step("native-asan", "native-asan"),
]

WITHOUT_TESTS = ["-DSEVEN_TESTS=OFF", "-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON",
                 "-DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON",
                 "-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON"]
WITH_TESTS = ["-DSEVEN_TESTS=ON", "-DCMAKE_DISABLE_FIND_PACKAGE_GTest=OFF",
              "-DCMAKE_DISABLE_FIND_PACKAGE_Python3=OFF",
              "-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=OFF"]

_print_lock = threading.Lock()
START = time.monotonic()


def say(text):
    with _print_lock:
        print("[%4.0f s] %s" % (time.monotonic() - START, text), flush=True)


def run_logged(step, title, command):
    """Runs the command with its output appended to the step's log; True when it succeeded."""
    with open(step.log, "a") as log:
        log.write("\n=== %s: %s\n" % (title, " ".join(command)))
        log.flush()
        return subprocess.run(command, cwd=ROOT, stdin=subprocess.DEVNULL, stdout=log,
                              stderr=subprocess.STDOUT).returncode == 0


def configure_and_build(step):
    locked = [LOCKED, step.build_dir]
    stages = []
    if step.programs_first:
        stages += [("configure without tests",
                    locked + ["cmake", "--preset", step.preset] + WITHOUT_TESTS),
                   ("build the programs without tests",
                    locked + ["cmake", "--build", "--preset", step.preset])]
    stages.append(("configure", locked + ["cmake", "--preset", step.preset] +
                   (WITH_TESTS if step.programs_first else [])))
    build = locked + ["cmake", "--build", "--preset", step.preset]
    if step.targets:
        build += ["--target"] + step.targets
    stages.append(("build", build))
    started = time.monotonic()
    for title, command in stages:
        if not run_logged(step, title, command):
            step.problem = "%s failed" % title
            return False
        if title == "build the programs without tests":
            step.programs_time = time.monotonic() - started
    return True


SUMMARY = re.compile(r"(\d+)% tests passed, (\d+) tests failed out of (\d+)")
FAILED = re.compile(r"^\s+\d+ - (\S+) \((.+)\)$", re.M)
# CTest's log of the last run: a record per test, from its header on; in a record, the output
# and how the test ended.
RECORD_START = re.compile(r"^\d+/\d+ Test: (\S+)$", re.M)
OUTPUT = re.compile(r"^Output:\n-+\n(.*)^<end of output>$", re.M | re.S)
TAIL_LINES = 25
TAIL_WIDTH = 200  # a line's characters shown; the log has the rest


def failed_outputs(step):
    """The last lines of each failed test's output, from CTest's log of the step's run."""
    try:
        with open(os.path.join(step.build_dir, "Testing", "Temporary", "LastTest.log"),
                  errors="replace") as log:
            text = log.read()
    except OSError:
        return []
    starts = list(RECORD_START.finditer(text))
    tails = []
    for start, end in zip(starts, starts[1:] + [None]):
        record = text[start.end():end.start() if end else len(text)]
        # (A test held to a pass or fail expression ends with its reason instead.)
        if re.search(r"^Test (Failed\.|Fail Reason:)$", record, re.M):
            output = OUTPUT.search(record)
            lines = output.group(1).rstrip("\n").split("\n") if output else ["(no output)"]
            tails.append((start.group(1), [line if len(line) <= TAIL_WIDTH else
                                           line[:TAIL_WIDTH] + " [...]"
                                           for line in lines[-TAIL_LINES:]]))
    return tails


# The steps' tests run in two lanes, one step's at a time in each, in the steps' order: the
# Windows build's and then the browser's in one, the others in the other. Once the builds were
# given the processors first they were all done in under four minutes, and the tests of all six
# steps then ran together, some twenty at a time on two cores (load 19): Wine read the demo's
# own pointer move late (its figure shifted), started colony's threads seconds late, and a
# ThreadSanitizer window test ran out of its two minutes. The browser's tests take both
# processors (about 330 s of processor time in 175 s), and Wine's timing beside them is not a
# desktop's, so those two never run together.
LANES = {"busy": threading.Lock(), "other": threading.Lock()}


def test(step):
    with LANES["busy" if step.busy else "other"]:
        run_tests(step)


def run_tests(step):
    started = time.monotonic()
    with open(step.log) as log:
        log.seek(0, os.SEEK_END)
        offset = log.tell()
    # The tests yield to the builds (nice, as far as it goes): the builds, one after another,
    # are the run's critical path, and tests starved them of the processors (the
    # AddressSanitizer build took 206 s beside the browser's tests, 38 s alone, its precompiled
    # header 86 s, with every test file waiting for it); the tests mostly wait, and have the
    # processors to themselves once the builds are done.
    run_logged(step, "test", ["nice", "-n", "19", "ctest", "--preset", step.preset,
                              "-j", str(step.test_jobs)] + step.test_args)
    step.test_time = time.monotonic() - started
    with open(step.log) as log:
        log.seek(offset)
        output = log.read()
    summary = SUMMARY.findall(output)
    if summary:
        _, failed, total = map(int, summary[-1])
        step.passed, step.failed = total - failed, failed
        step.failures = ["%s (%s)" % f for f in FAILED.findall(output)]
        step.failed_outputs = failed_outputs(step) if failed else []
    elif "No tests were found" in output:
        step.passed = step.failed = 0
    else:
        step.problem = "ctest did not run"
    say("%s: tests done in %.0f s: %s passed, %s failed"
        % (step.name, step.test_time, step.passed, step.failed))


def main(names):
    steps = [s for s in STEPS if not names or s.name in names]
    unknown = set(names) - {s.name for s in STEPS}
    if unknown:
        print("check: no such step: %s" % " ".join(sorted(unknown)), file=sys.stderr)
        return 2
    os.makedirs(LOGS, exist_ok=True)
    for step in steps:
        with open(step.log, "w"):
            pass
    testers = []
    for step in steps:
        say("%s: configure and build (log: %s)" % (step.name, os.path.relpath(step.log, ROOT)))
        started = time.monotonic()
        built = configure_and_build(step)
        step.build_time = time.monotonic() - started
        if not built:
            say("%s: %s after %.0f s" % (step.name, step.problem, step.build_time))
            continue
        say("%s: built in %.0f s; testing" % (step.name, step.build_time))
        tester = threading.Thread(target=test, args=(step,))
        tester.start()
        testers.append(tester)
    for tester in testers:
        tester.join()
    return report(steps)


def report(steps):
    total = time.monotonic() - START
    rows = [("step", "build", "tests passed", "failed", "test time", "log")]
    for s in steps:
        if s.programs_first:
            rows.append(("%s programs without tests" % s.name,
                         "%.0f s" % s.programs_time if s.programs_time is not None else "-",
                         "-", "-", "-", os.path.relpath(s.log, ROOT)))
        rows.append((s.name, "%.0f s" % s.build_time if s.build_time is not None else "-",
                     str(s.passed) if s.passed is not None else "-",
                     str(s.failed) if s.failed is not None else "-",
                     "%.0f s" % s.test_time if s.test_time is not None else "-",
                     os.path.relpath(s.log, ROOT)))
    widths = [max(len(r[i]) for r in rows) for i in range(len(rows[0]))]
    print()
    for r in rows:
        print("  ".join(c.ljust(w) for c, w in zip(r, widths)).rstrip())
    bad = [s for s in steps if s.problem or s.failed or s.passed is None]
    for s in bad:
        for test, lines in s.failed_outputs:
            print("\n%s: %s, the end of its output:" % (s.name, test))
            for line in lines:
                print("  | " + line)
    for s in bad:
        print("%s: %s" % (s.name, s.problem or "failed: " + ", ".join(s.failures)))
    print("check: %s in %d min %02d s" % ("FAILED" if bad else "all builds passed",
                                          total // 60, total % 60))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
