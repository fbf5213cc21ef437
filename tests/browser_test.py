"""The browser module itself: a page that logs an error or throws an exception nobody catches
fails the very next request, and a page read back gives the canvas and the status line of one
moment, from the site served on 127.0.0.1."""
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


if __name__ == "__main__":
    unittest.main()
