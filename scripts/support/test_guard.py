"""Runs one test so that it ends cleanly and says why when it does not:

  test_guard.py SECONDS [--leave PATTERN] -- COMMAND [ARGS...]

The test runs in a process group of its own under this process, which adopts whatever the test
leaves behind, even daemons that detach into sessions of their own (a terminal's tmux server, a
private Xvfb, a browser): Linux hands orphans to the nearest "child subreaper". When the test
ends, every process still under this one is stopped by its id, so nothing a test started
outlives it.

--leave spares the processes whose command line matches the regular expression: a shared
service's process that a test's program happened to start and that other tests' programs use
meanwhile (Wine's desktop process, which ends by itself once no program uses it and is stopped
with its wine server at the latest).

SECONDS is the test's own limit, set a little inside CTest's for it: at the limit the test is
asked to show where it waits (SIGABRT: a Python test prints every thread's stack through
faulthandler, PYTHONFAULTHANDLER is set for it; a C++ test aborts), then everything is stopped,
and the status says the limit was passed. CTest's own limit never has to kill it, which would
leave its processes behind.

Exit status: the test's (128 + N for a test ended by signal N); 124 at the limit.
"""
import ctypes
import os
import re
import signal
import subprocess
import sys
import time

import basics

PR_SET_CHILD_SUBREAPER = 36
LIMIT_STATUS = 124
GRACE = 3.0  # seconds a process has to end after SIGTERM (and the test to dump its stack)


def become_subreaper():
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        raise OSError(ctypes.get_errno(), "prctl(PR_SET_CHILD_SUBREAPER)")


def descendants(root, leave=None):
    """The ids of the processes under root, read from /proc, but those whose command line
    matches leave."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry, "rb") as f:
                stat = f.read()
        except OSError:
            continue
        # The command name is in parentheses and may hold anything: the fields follow the last.
        fields = stat[stat.rfind(b")") + 2:].split()
        if fields[0] == b"Z":  # a zombie is gone already; reaping it is enough
            continue
        children.setdefault(int(fields[1]), []).append(int(entry))
    found, todo = [], [root]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    if leave is not None:
        found = [p for p in found if not leave.search(command_line(p))]
    return found


def command_line(pid):
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as f:
            return f.read().replace(b"\0", b" ").decode(errors="replace").strip()
    except OSError:
        return "?"


def reap():
    """Collects the exit status of every adopted process that has ended."""
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


def stop_all(say, leave):
    """Stops every process under this one: SIGTERM, then SIGKILL for the ones still there."""
    left = descendants(os.getpid(), leave)
    if not left:
        return
    say("stopping %d process(es) the test left: %s"
        % (len(left), "; ".join("%d %s" % (p, command_line(p)[:80]) for p in left)))
    for signum in (signal.SIGTERM, signal.SIGKILL):
        for pid in left:
            try:
                os.kill(pid, signum)
            except ProcessLookupError:
                pass
        deadline = time.monotonic() + GRACE
        while time.monotonic() < deadline:
            reap()
            left = descendants(os.getpid(), leave)
            if not left:
                return
            time.sleep(0.05)
    reap()


def main():
    args = sys.argv[1:]
    leave = None
    if len(args) > 2 and args[1] == "--leave":
        leave = re.compile(args[2])
        del args[1:3]
    if len(args) < 3 or args[1] != "--":
        print("usage: test_guard.py SECONDS [--leave PATTERN] -- COMMAND [ARGS...]",
              file=sys.stderr)
        return 2
    limit = float(args[0])
    command = args[2:]
    name = " ".join(os.path.basename(a) for a in command)[:120]  # the test, in what it says

    def say(text):
        print("test_guard: %s" % text, file=sys.stderr, flush=True)

    become_subreaper()
    env = dict(os.environ, PYTHONFAULTHANDLER="1")
    test = subprocess.Popen(command, env=env, start_new_session=True)
    basics.keep_priority(test.pid)

    def forward(signum, _frame):
        try:
            os.killpg(test.pid, signum)
        except ProcessLookupError:
            pass

    for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(signum, forward)

    try:
        status = test.wait(timeout=limit)
    except subprocess.TimeoutExpired:
        say("%s passed its limit of %.0f s: asking it where it waits, then stopping it"
            % (name, limit))
        forward(signal.SIGABRT, None)
        try:
            test.wait(timeout=GRACE)
        except subprocess.TimeoutExpired:
            forward(signal.SIGKILL, None)
            test.wait()
        status = None
    finally:
        stop_all(say, leave)
    if status is None:
        return LIMIT_STATUS
    if status != 0:
        # Said here too: a program that printed its own success and still failed (seen once
        # under Wine) leaves nothing else to go by.
        how = ("by signal %s" % signal.Signals(-status).name if status < 0
               else "with status %d" % status)
        say("%s ended %s" % (name, how))
    return 128 - status if status < 0 else status


if __name__ == "__main__":
    sys.exit(main())
