"""echotwice's page in headless Chromium: the bytes of the Linux build for the same input,
whichever way the input comes (a picked file, the text box, the address), bytes 0 and 255
included; a run handed on as a link gives the same run; what the page shows of the bytes; a
large input and output: the whole output in the download, its first and last part shown."""
import json
import os
import random
import tempfile
import unittest

import browser
from console_page import Page, status


def expected(data):
    """The Linux build's output for the bytes on its standard input."""
    out = b"echotwice : begin\n"
    out += b"".join(b"....\n" + bytes([c]) * 2 for c in data)
    return out + b"echotwice : end\n"


# Any bytes: a file gives them as they are.
CASES = [b"", b"XY\n", b"X", b"\xff", b"\x00", b"a\x00b\xff", b"line one\r\nline two\r\n",
         bytes(range(256)), "gr\u00fc\u00dfe \u2192 \U0001f600\n".encode()]


class EchoTwicePage(browser.BrowserTestCase):
    def setUp(self):
        self.page = Page(self.browser, "echotwice")

    def check(self, run, stdin):
        self.assertEqual(run.stdout, expected(stdin))
        self.assertEqual(run.stderr, b"")
        self.assertEqual(run.status, status(0))

    def test_empty_input_as_the_page_opens(self):
        self.check(self.page.open(), b"")

    def test_documented_lines(self):
        self.page.open()
        run = self.page.typed("XY\n")
        self.assertEqual(run.stdout.split(b"\n"), [b"echotwice : begin", b"....", b"XX....",
                                                   b"YY....", b"", b"", b"echotwice : end", b""])
        self.assertTrue(self.page.typed("X").stdout.endswith(b"\nXXechotwice : end\n"))

    def test_picked_file_any_bytes(self):
        self.page.open()
        for stdin in CASES:
            with self.subTest(stdin=stdin):
                self.check(self.page.picked(stdin), stdin)

    def test_text_box(self):
        self.page.open()
        for text in ["", "XY\n", "two\nlines\n", "gr\u00fc\u00dfe \u2192 \U0001f600"]:
            with self.subTest(text=text):
                self.check(self.page.typed(text), text.encode())

    def test_address(self):
        for stdin in [b"XY\n", b"a\x00b\xff", b"cr\r\nlf\n", b"+ %"]:
            with self.subTest(stdin=stdin):
                self.check(self.page.open(stdin), stdin)
        # A form's "+" is a space; "%hh" in either case is the byte.
        for address, stdin in (("a+b", b"a b"), ("%c3%a9%0A%Ff", b"\xc3\xa9\n\xff")):
            with self.subTest(address=address):
                self.browser.open("echotwice.html?stdin=" + address)
                self.check(self.page.finished(0), stdin)

    def test_how_bytes_are_shown(self):
        # The page's display rules, byte strings as the page shows them and what it marks.
        cases = [
            (b"a\tb\nc ~", "a\tb\nc ~", []),
            (b"\x00\x01\x1b\r\x7f", "\u2400\u2401\u241b\u240d\u2421",
             ["\u2400", "\u2401", "\u241b", "\u240d", "\u2421"]),
            (b"\xc3\xa9 \xe2\x86\x92 \xf0\x9f\x98\x80", "\u00e9 \u2192 \U0001f600", []),
            (b"\xff\xc3A", "\\xFF\\xC3A", ["\\xFF", "\\xC3"]),
            (b"\xc0\xaf\xed\xa0\x80", "\\xC0\\xAF\\xED\\xA0\\x80",
             ["\\xC0", "\\xAF", "\\xED", "\\xA0", "\\x80"]),
        ]
        self.page.open()
        for data, text, marks in cases:
            with self.subTest(data=data):
                shown = self.browser.evaluate("""(async () => {
                  const { showBytes } = await import("./bytes_shown.js");
                  const element = document.createElement("pre");
                  showBytes(element, new Uint8Array(%s));
                  return [element.textContent,
                          Array.from(element.querySelectorAll(".byte"), (m) => m.textContent)];
                })()""" % json.dumps(list(data)))
                self.assertEqual(shown, [text, marks])
        # A run's output, shown by the same rules.
        self.page.typed("\t\x7f")
        self.assertEqual(self.page.shown(), {
            "text": "echotwice : begin\n....\n\t\t....\n\u2421\u2421echotwice : end\n",
            "marks": ["\u2421", "\u2421"], "cut": None, "size": 48})

    def test_a_large_input_and_output(self):
        # Printable bytes, so that what is shown is the bytes' own text.
        data = bytes(random.Random(26).choices(range(32, 127), k=3 << 20))
        out = expected(data)
        self.page.open()
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "large.bin")
            with open(path, "wb") as f:
                f.write(data)
            runs = self.page.runs()
            self.page.picked_file(path)
            self.browser.click("#run")
            self.browser.wait("Number(document.body.dataset.runs) > %d" % runs, timeout=120)
            self.assertEqual(self.browser.evaluate("document.body.dataset.status"), "0")
            self.assertEqual(self.browser.evaluate(
                "[document.getElementById('progress').value, "
                "document.getElementById('progress').max]"), [len(data), len(data)])
            download = os.path.join(folder, "stdout.bin")
            self.browser.download("#stdout-file", download)
            with open(download, "rb") as f:
                self.assertTrue(f.read() == out, "the download is not the output")
        shown = self.page.shown()
        part = 16 << 10
        self.assertEqual(shown["size"], len(out))
        self.assertTrue(shown["text"].startswith(out[:part].decode()))
        self.assertTrue(shown["text"].endswith(out[-part:].decode()))
        self.assertEqual(len(shown["text"]), 2 * part + len(shown["cut"]))
        self.assertIn("{:,} bytes not shown".format(len(out) - 2 * part), shown["cut"])
        # Too long for a link: none is offered.
        self.assertTrue(self.browser.evaluate("document.getElementById('link').hidden"))

    def test_link_to_a_run_gives_the_same_run(self):
        self.page.open()
        for stdin in [b"\x00\xff\r\n", bytes(range(256))]:
            with self.subTest(stdin=stdin):
                self.page.picked(stdin)
                self.browser.open(self.page.link())
                self.check(self.page.finished(0), stdin)


if __name__ == "__main__":
    unittest.main()
