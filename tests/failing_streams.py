"""Runs a console program with a standard stream that fails, in either build.

What the runtimes report, natively and under Wine's msvcrt:
- output to /dev/full: "No space left on device" on both;
- a directory as standard input: "Is a directory" natively, "Invalid argument" under Wine;
- a reader that goes away: natively the default SIGPIPE ends the program silently; under Wine
  the failed write tells the program, which ends quietly with status 1.
"""
import os
import signal
import subprocess
import tempfile
import threading

import harness

FULL_DEVICE_REASON = "No space left on device"
DIRECTORY_REASON = "Invalid argument" if harness.WIN32 else "Is a directory"
READER_GONE_STATUS = 1 if harness.WIN32 else -signal.SIGPIPE


def into_full_device(stdin=b"", timeout=60):
    """Runs the program with standard output on /dev/full; stdout of the result is empty."""
    with open("/dev/full", "wb") as out:
        return subprocess.run(harness.command(), input=stdin, stdout=out,
                              stderr=subprocess.PIPE, env=harness.environment(),
                              timeout=timeout)


def endless_into_full_device(chunk, timeout=60):
    """Feeds chunk to the program again and again, for as long as it reads, with standard
    output on /dev/full: the program has to stop by itself at the failed write."""
    with open("/dev/full", "wb") as out, tempfile.TemporaryFile() as err:
        p = harness.start(stdin=subprocess.PIPE, stdout=out, stderr=err)

        def feed():
            try:
                while True:
                    p.stdin.write(chunk * 1000)
            except (BrokenPipeError, ValueError, OSError):
                pass

        feeder = threading.Thread(target=feed, daemon=True)
        feeder.start()
        try:
            p.wait(timeout=timeout)
        finally:
            if p.poll() is None:
                p.kill()
                p.wait()
        feeder.join(timeout=timeout)
        err.seek(0)
        return subprocess.CompletedProcess(p.args, p.returncode, b"", err.read())


def reading_a_directory(timeout=60):
    """Runs the program with a directory as standard input."""
    with tempfile.TemporaryDirectory() as d:
        fd = os.open(d, os.O_RDONLY)
        try:
            return subprocess.run(harness.command(), stdin=fd, stdout=subprocess.PIPE,
                                  stderr=subprocess.PIPE, env=harness.environment(),
                                  timeout=timeout)
        finally:
            os.close(fd)


def reader_goes_away(stdin, keep=64, timeout=60):
    """Runs the program on stdin (bytes, given as a file) and closes its output pipe after the
    first keep bytes; returns (status, stderr bytes, the bytes read)."""
    with tempfile.TemporaryFile() as data, tempfile.TemporaryFile() as err:
        data.write(stdin)
        data.seek(0)
        p = harness.start(stdin=data, stdout=subprocess.PIPE, stderr=err)
        try:
            head = p.stdout.read(keep)
            p.stdout.close()
            p.wait(timeout=timeout)
        finally:
            if p.poll() is None:
                p.kill()
                p.wait()
        err.seek(0)
        return p.returncode, err.read(), head


def report(program, what, reason):
    """The one line a program writes on standard error for a failed read or write."""
    return harness.lines(f"{program}: {what}: {reason}")


class FilterChecks:
    """The failures every filter of standard input meets alike, for a unittest.TestCase that
    mixes this in and sets:
      program        the name in its error lines
      short_input    an input whose whole output fits the runtime's buffer
      endless_chunk  a piece of input that, repeated for ever, keeps the program writing
      framing        the output for a failed read: the begin and end lines (bytes)
      long_input     an input of some megabytes, and long_output_start: how its output begins
    """

    def test_a_failed_write_is_reported_with_status_1(self):
        # A short output fails only when flushed at the end; an endless input has to stop at
        # the first failed write, or the program would run on for ever.
        runs = {
            "short": lambda: into_full_device(self.short_input),
            "endless": lambda: endless_into_full_device(self.endless_chunk),
        }
        for name, run in runs.items():
            with self.subTest(name):
                r = run()
                self.assertEqual(r.stderr, report(self.program, "write error",
                                                  FULL_DEVICE_REASON))
                self.assertEqual(r.returncode, 1)

    def test_a_failed_read_is_reported_with_status_1(self):
        r = reading_a_directory()
        self.assertEqual(r.stdout, self.framing)
        self.assertEqual(r.stderr, report(self.program, "read error", DIRECTORY_REASON))
        self.assertEqual(r.returncode, 1)

    def test_a_reader_that_goes_away_ends_the_run_quietly(self):
        status, stderr, head = reader_goes_away(self.long_input)
        self.assertTrue(head)
        self.assertEqual(head, self.long_output_start[:len(head)])
        self.assertEqual(stderr, b"")
        self.assertEqual(status, READER_GONE_STATUS)
