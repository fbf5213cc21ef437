"""A private web server and a headless Chromium for the web build's process tests and scripts/run:
the site (build/web/site) is served on 127.0.0.1 on a free port, a page is opened in the
system's Chromium, driven by browser_driver.js beside this file (playwright-core, JSON lines),
and read back: the canvas's pixels with the status line in one evaluation, so that both belong
to the same frame. Keys and pointer movement go to the page as a user's would.

Any console error or uncaught exception of the page fails whatever request saw it (PageFault),
so a test never passes over a page that broke."""
import base64
import contextlib
import functools
import http.server
import json
import os
import subprocess
import threading
import unittest
import urllib.parse

from PIL import Image


HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
DRIVER = os.path.join(HERE, "browser_driver.js")
SITE = os.environ.get("SEVEN_WEB_SITE") or os.path.join(ROOT, "build", "web", "site")

# The canvas's pixels as red, green, blue bytes in base64, with the status line: one evaluation.
_FRAME = """((id) => {
  const canvas = document.getElementById(id);
  const status = document.getElementById("status").textContent;
  if (!canvas) return {status: status, width: 0, height: 0, rgb: ""};
  const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
  const rgb = new Uint8Array(canvas.width * canvas.height * 3);
  for (let i = 0, j = 0; i < data.length; i += 4, j += 3) {
    rgb[j] = data[i]; rgb[j + 1] = data[i + 1]; rgb[j + 2] = data[i + 2];
  }
  let text = "";
  for (let i = 0; i < rgb.length; i += 32768) {
    text += String.fromCharCode.apply(null, rgb.subarray(i, i + 32768));
  }
  return {status: status, width: canvas.width, height: canvas.height, rgb: btoa(text)};
})"""


class PageFault(AssertionError):
    """The page logged an error or threw an exception nobody caught."""


class Server:
    """The site on 127.0.0.1, on a port the system picked, served by a thread of this process
    with plain static files, none of them to be cached."""

    def __init__(self, site=SITE):
        handler = functools.partial(_QuietHandler, directory=site)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.httpd.held = {}  # a file's path in the site: (a request came, let it go)
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def url(self, page):
        return "http://127.0.0.1:%d/%s" % (self.httpd.server_address[1], page)

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()
        self.thread.join()


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    def end_headers(self):
        # Pages follow each other in one tab (browser_driver.js): nothing may come from the
        # browser's cache where a test holds a file back or a page expects a first visit.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def do_GET(self):
        held = self.server.held.get(urllib.parse.urlsplit(self.path).path.lstrip("/"))
        if held:
            held[0].set()
            held[1].wait(60)
        super().do_GET()

    def log_message(self, *args):
        pass


class Browser:
    """Headless Chromium with one page at a time, on a site served privately."""

    def __init__(self, site=SITE):
        self.server = Server(site)
        self.driver = subprocess.Popen(["node", DRIVER], cwd=ROOT,
                                       stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                       text=True)

    def request(self, **request):
        self.driver.stdin.write(json.dumps(request) + "\n")
        self.driver.stdin.flush()
        line = self.driver.stdout.readline()
        if not line:
            raise RuntimeError("browser: the driver ended (status %s)" % self.driver.wait())
        answer = json.loads(line)
        if answer.get("faults"):
            raise PageFault("the page faulted: " + "; ".join(answer["faults"]))
        if "error" in answer:
            raise RuntimeError("browser: %s: %s" % (request.get("do"), answer["error"]))
        return answer.get("value")

    @contextlib.contextmanager
    def hold(self, path):
        """Holds the site's file path (such as "lists/fan.txt") back from the page for the
        block: its requests wait (a minute at most) until the block ends. Yields an event set
        once a request for it has come."""
        came, release = threading.Event(), threading.Event()
        self.server.httpd.held[path] = (came, release)
        try:
            yield came
        finally:
            release.set()
            del self.server.httpd.held[path]

    def open(self, page, device=None):
        """Opens the site's page (a path such as "needlefield.html?args=1,2"), in a desktop's
        window or as a "phone" or "tablet" shows it: its screen's width, touch, no mouse."""
        self.request(do="open", url=self.server.url(page), device=device)

    def evaluate(self, expression):
        """The JSON value of a JavaScript expression in the page."""
        return self.request(do="evaluate", expression=expression)

    def wait(self, expression, timeout=20.0):
        """Until the expression is true in the page; fails after timeout seconds."""
        self.request(do="wait", expression=expression, timeout=timeout)

    def text(self, selector):
        return self.evaluate("document.querySelector(%s).textContent" % json.dumps(selector))

    def frame(self, canvas="framebuffer"):
        """The canvas (a window's framebuffer, or the one of the id given) as an RGB image (None
        when there is none) and the status line, read in one evaluation."""
        shown = self.evaluate("%s(%s)" % (_FRAME, json.dumps(canvas)))
        if not shown["width"]:
            return None, shown["status"]
        image = Image.frombytes("RGB", (shown["width"], shown["height"]),
                                base64.b64decode(shown["rgb"]))
        return image, shown["status"]

    def key(self, name):
        """Presses and releases a key (Playwright's names: "Escape", "a")."""
        self.request(do="key", key=name)

    def type(self, text):
        """Types the text a character at a time, also characters no key of a US keyboard
        gives ("\u00e9")."""
        self.request(do="type", text=text)

    def move(self, x, y):
        """Moves the pointer to page point (x, y) in one movement."""
        self.request(do="move", x=x, y=y)

    def click(self, selector):
        self.request(do="click", selector=selector)

    def tap(self, selector):
        """Taps the element with a finger (a page opened as a phone or a tablet)."""
        self.request(do="tap", selector=selector)

    def touch(self, points):
        """A finger down at the first page point (x, y), moved through the others, lifted at
        the last."""
        self.request(do="touch", points=[list(p) for p in points])

    def pick(self, selector, path):
        """Picks the file at path with the page's file input."""
        self.request(do="pick", selector=selector, path=os.path.abspath(path))

    def download(self, selector, path):
        """Clicks the link and saves what it downloads as path."""
        self.request(do="download", selector=selector, path=os.path.abspath(path))

    def axe(self, exclude=(), options=None):
        """The accessibility checker's violations on the page (axe-core, from the npm
        packages), leaving out the elements of the selectors, with axe's run options (say
        {"runOnly": ["color-contrast"]}): [{id, impact, help, nodes}]."""
        return self.request(do="axe", exclude=list(exclude), options=options or {})

    def screenshot(self, path, selector="body"):
        self.request(do="screenshot", path=os.path.abspath(path), selector=selector)

    def close(self):
        if self.driver.poll() is None:
            try:
                self.driver.stdin.write(json.dumps({"do": "quit"}) + "\n")
                self.driver.stdin.close()
                self.driver.wait(timeout=30)
            except (OSError, subprocess.TimeoutExpired):
                self.driver.kill()
                self.driver.wait(timeout=30)
        self.server.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class BrowserTestCase(unittest.TestCase):
    """A test case whose tests share one browser (self.browser), started once for them all."""

    @classmethod
    def setUpClass(cls):
        cls.browser = Browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
