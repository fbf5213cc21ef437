import os
import random
import select
import subprocess
import time
import unittest

import failing_streams
import harness
import terminal


def expected(data):
    """The program's output for the bytes on its standard input, in the platform's line ends."""
    if harness.WIN32:
        data = data.replace(b"\r\n", b"\n")  # text-mode input
    out = b"echotwice : begin\n"
    out += b"".join(b"....\n" + bytes([c]) * 2 for c in data)
    out += b"echotwice : end\n"
    return out.replace(b"\n", b"\r\n") if harness.WIN32 else out


class EchoTwice(unittest.TestCase):
    def check(self, stdin):
        r = harness.run(stdin=stdin)
        self.assertEqual(r.stdout, expected(stdin))
        self.assertEqual(r.stderr, b"")
        self.assertEqual(r.returncode, 0)

    def test_copies_every_byte_twice(self):
        for stdin in [b"", b"XY\n", b"\xff", b"a\x00b", b"X", b"line one\r\nline two\r\n"]:
            with self.subTest(stdin=stdin):
                self.check(stdin)

    def test_documented_lines(self):
        r = harness.run(stdin=b"XY\n")
        self.assertEqual(harness.text(r.stdout).split(b"\n"),
                         [b"echotwice : begin", b"....", b"XX....", b"YY....", b"", b"",
                          b"echotwice : end", b""])
        r = harness.run(stdin=b"X")
        self.assertTrue(harness.text(r.stdout).endswith(b"\nXXechotwice : end\n"))

    def test_large_random_input(self):
        rng = random.Random(5)
        # Ctrl-Z is the end of a text stream on Windows: leave it out of the shared input.
        data = bytes(b for b in rng.randbytes(3_000_000) if b != 0x1A)
        self.check(data)


def read_until(stream, want, timeout):
    """What can be read from the pipe until it holds want or the time runs out."""
    got = b""
    deadline = time.monotonic() + timeout
    while not got.startswith(want) and time.monotonic() < deadline:
        ready, _, _ = select.select([stream], [], [], 0.1)
        if ready:
            chunk = os.read(stream.fileno(), 1 << 16)
            if not chunk:
                break
            got += chunk
    return got


class Streaming(unittest.TestCase):
    def test_what_arrives_in_a_pipe_is_passed_on_before_the_pipe_closes(self):
        # Far less than any block a copy might wait to fill; every pair must come out while
        # the writer still holds the pipe open.
        data = bytes(random.Random(3).choice(b"abcdefgh\n") for _ in range(2000))
        p = harness.start(stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE)
        try:
            p.stdin.write(data)
            p.stdin.flush()
            want = expected(data)[:-len(harness.lines("echotwice : end"))]
            got = read_until(p.stdout, want, 30)
            self.assertEqual(len(got), len(want), "only part of the copy came before the end")
            self.assertEqual(got, want)
            p.stdin.close()
            p.stdin = None
            rest = p.stdout.read()
            self.assertEqual(p.wait(timeout=30), 0)
        finally:
            if p.poll() is None:
                p.kill()
                p.wait()
            p.stdout.close()
            p.stderr.close()
        self.assertEqual(rest, harness.lines("echotwice : end"))

    def test_a_line_typed_at_a_terminal_is_echoed_before_the_end_of_input(self):
        with terminal.Terminal(harness.command(), width=80, height=30) as tty:
            tty.wait_for(lambda s: "echotwice : begin" in str(s), timeout=60,
                         what="the begin line")
            tty.keys("h", "i", "Enter")
            # The terminal echoes the line as typed; the program's copy is the doubled letters.
            tty.wait_for(lambda s: "hh...." in str(s) and "ii...." in str(s), timeout=30,
                         what="the typed line's copy")
            self.assertFalse(tty.ended())
            if not harness.WIN32:  # Wine's console in a terminal takes no end-of-input key
                tty.keys("C-d")
                tty.wait_for(lambda s: "echotwice : end" in str(s), timeout=30,
                             what="the end line")
                self.assertEqual(tty.exit_status(), 0)


class FailedStreams(failing_streams.FilterChecks, unittest.TestCase):
    program = "echotwice"
    short_input = b"XY\n"
    endless_chunk = b"abc"
    framing = harness.lines("echotwice : begin", "echotwice : end")
    long_input = bytes(b for b in range(256) if b != 0x1A) * 20_000  # no text-mode end
    long_output_start = expected(long_input[:100])[:500]  # before the end line


if __name__ == "__main__":
    unittest.main()
