"""echotwice's page in headless Chromium: the bytes of the Linux build for the same input,
whichever way the input comes (a picked file, the text box, the address), bytes 0 and 255
included; a run handed on as a link gives the same run."""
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
        # A form's "+" is a space.
        self.browser.open("echotwice.html?stdin=a+b")
        self.check(self.page.finished(0), b"a b")

    def test_link_to_a_run_gives_the_same_run(self):
        self.page.open()
        for stdin in [b"\x00\xff\r\n", bytes(range(256))]:
            with self.subTest(stdin=stdin):
                self.page.picked(stdin)
                self.browser.open(self.page.link())
                self.check(self.page.finished(0), stdin)


if __name__ == "__main__":
    unittest.main()
