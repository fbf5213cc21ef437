"""The browser module itself: a page that logs an error or throws an exception nobody catches
fails the very next request, a page read back gives the canvas and the status line of one
moment, from the site served on 127.0.0.1, and a file held back reaches the page only once let
go."""
import os
import unittest

import browser


class BrowserFaults(browser.BrowserTestCase):
    def setUp(self):
        self.browser.open("needlefield_frame.html?args=300,250")
        self.browser.wait("document.getElementById('framebuffer') !== null")

    def test_a_console_error_fails_the_request_that_sees_it(self):
        with self.assertRaisesRegex(browser.PageFault, "console error: broken QZ"):
            self.browser.evaluate("console.error('broken QZ')")
        self.browser.evaluate("1")  # reported once

    def test_an_uncaught_exception_fails_the_next_request(self):
        self.browser.evaluate("setTimeout(() => { throw new Error('thrown QZ'); }, 0)")
        with self.assertRaisesRegex(browser.PageFault, "uncaught exception: thrown QZ"):
            self.browser.wait("new Promise((done) => setTimeout(() => done(true), 100))")

    def test_warnings_and_logs_pass(self):
        self.assertEqual(self.browser.evaluate("console.warn('w'); console.log('l'); 7"), 7)

    def test_the_frame_and_the_status_line(self):
        self.browser.wait("document.getElementById('status').textContent.startsWith('frame 1 ')")
        frame, status = self.browser.frame()
        self.assertEqual(frame.size, (700, 700))
        self.assertTrue(status.startswith("frame 1 "), status)
        self.assertEqual(frame.getpixel((0, 0)), (150, 150, 150))

    def test_a_held_file_reaches_the_page_once_let_go(self):
        with self.browser.hold("lists/fan.txt") as came:
            self.browser.evaluate("window.got = null; fetch('lists/fan.txt')"
                                  ".then((answer) => answer.text())"
                                  ".then((text) => { got = text; });"
                                  " null")
            self.assertTrue(came.wait(20), "no request for the file")
            # Another file asked for since comes meanwhile; the held one doesn't.
            self.browser.evaluate("fetch('lists/beyond.txt').then((answer) => answer.text())")
            self.assertIsNone(self.browser.evaluate("got"), "the file came while held")
        self.browser.wait("got !== null")
        with open(os.path.join(browser.SITE, "lists", "fan.txt")) as f:
            self.assertEqual(self.browser.evaluate("got"), f.read())


if __name__ == "__main__":
    unittest.main()
