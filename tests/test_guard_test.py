"""The guard every test runs under (scripts/support/test_guard.py): what a test leaves running
is stopped when it ends, daemons that left its session included, and a test past its limit
says where it waited, is stopped with all it started, and fails with status 124."""
import os
import subprocess
import sys
import tempfile
import textwrap
import time
import unittest

GUARD = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "scripts",
                     "support", "test_guard.py")

# A test that starts a daemon of each kind a real test leaves (a tmux server, which forks and
# leaves the session; a process in a session of its own; a plain child), writes their ids down,
# and then either ends or waits far past any limit.
TEST = textwrap.dedent("""\
    import os, subprocess, sys, time
    folder = sys.argv[1]
    subprocess.run(["tmux", "-S", os.path.join(folder, "tmux.sock"), "new-session", "-d",
                    "sleep 600"], check=True)
    pids = subprocess.run(["tmux", "-S", os.path.join(folder, "tmux.sock"), "list-panes",
                           "-F", "#{pid}"], check=True, capture_output=True).stdout.split()
    quiet = dict(stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    pids.append(str(subprocess.Popen(["setsid", "sleep", "600"], **quiet).pid).encode())
    pids.append(str(subprocess.Popen(["sleep", "600"], **quiet).pid).encode())
    with open(os.path.join(folder, "pids"), "wb") as f:
        f.write(b" ".join(pids))
    if sys.argv[2] == "hang":
        def wait_for_the_answer():
            time.sleep(600)
        wait_for_the_answer()
""")


def alive(pid):
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().split(")")[-1].split()[0] != "Z"
    except OSError:
        return False


class Guard(unittest.TestCase):
    def run_guarded(self, how, limit):
        folder = tempfile.mkdtemp(prefix="guard-")
        self.addCleanup(subprocess.run, ["rm", "-rf", folder])
        script = os.path.join(folder, "test.py")
        with open(script, "w") as f:
            f.write(TEST)
        started = time.monotonic()
        result = subprocess.run([sys.executable, GUARD, str(limit), "--", sys.executable, script,
                                 folder, how], capture_output=True, timeout=120)
        took = time.monotonic() - started
        with open(os.path.join(folder, "pids")) as f:
            pids = [int(p) for p in f.read().split()]
        return result, took, pids

    def test_what_a_test_leaves_running_is_stopped_when_it_ends(self):
        result, _, pids = self.run_guarded("end", limit=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(len(pids), 3)
        self.assertEqual([p for p in pids if alive(p)], [])
        self.assertIn(b"stopping", result.stderr)

    def test_a_test_past_its_limit_says_where_it_waits_and_everything_goes(self):
        result, took, pids = self.run_guarded("hang", limit=3)
        self.assertEqual(result.returncode, 124)
        self.assertLess(took, 60)
        self.assertIn(b"passed its limit of 3 s", result.stderr)
        self.assertIn(b"wait_for_the_answer", result.stderr, "no stack of the test")
        self.assertEqual([p for p in pids if alive(p)], [])


if __name__ == "__main__":
    unittest.main()
