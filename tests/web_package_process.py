"""The web build's release archive as a user meets it: CPack makes the ZIP, which holds the
site as one folder (every program's page, what the pages share, the index and its pictures,
and no test or benchmark page); unpacked away from the build and served from that folder by
`python3 -m http.server`, plain static files and nothing else, every page opens in headless
Chromium and runs without a console error, and the index links only to pages the archive has.
"""
import os
import re
import socket
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.request
import zipfile

import browser
import build

BUILD_DIR = os.environ["SEVEN_BUILD_DIR"]
PROGRAMS = tuple(build.read(BUILD_DIR).programs)
SHARED = ("index.html", "page.css", "page.js", "console.css", "console.js",
          "pictures/needlefield.png", "pictures/trisketch.png", "pictures/colony.png")
START_WAIT = 60  # seconds a page has to start its program
# A program's page says "loading" in its status line until the program starts.
STARTED = """(() => {
  const status = document.getElementById("status");
  return !status || !/^loading /.test(status.textContent);
})()"""


def cpack(destination):
    result = subprocess.run([os.environ["SEVEN_CPACK"], "--config",
                             os.path.join(BUILD_DIR, "CPackConfig.cmake"), "-B", destination],
                            cwd=BUILD_DIR, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            timeout=300)
    if result.returncode != 0:
        raise AssertionError("cpack failed:\n" + result.stdout.decode(errors="replace"))
    made = [f for f in os.listdir(destination) if f.endswith(".zip")]
    if len(made) != 1:
        raise AssertionError("cpack made %r" % made)
    return os.path.join(destination, made[0])


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class StaticServer:
    """python3 -m http.server in the folder, on 127.0.0.1."""

    def __init__(self, folder):
        self.port = free_port()
        self.process = subprocess.Popen(
            [sys.executable, "-m", "http.server", "--bind", "127.0.0.1", str(self.port)],
            cwd=folder, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 30
        while True:
            try:
                urllib.request.urlopen(self.url(""), timeout=5).close()
                return
            except OSError:
                if self.process.poll() is not None or time.monotonic() > deadline:
                    self.close()
                    raise AssertionError("python3 -m http.server did not serve the folder")
                time.sleep(0.1)

    def url(self, page):
        return "http://127.0.0.1:%d/%s" % (self.port, page)

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
        self.process.wait(timeout=30)


class WebArchive(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory(prefix="seven-web-package-")
        cls.archive = cpack(os.path.join(cls.work.name, "made"))
        with zipfile.ZipFile(cls.archive) as z:
            cls.members = [i.filename for i in z.infolist() if not i.is_dir()]
            z.extractall(os.path.join(cls.work.name, "unpacked"))

    @classmethod
    def tearDownClass(cls):
        cls.work.cleanup()

    def folder(self):
        """The archive's one folder, named as the archive."""
        name = os.path.basename(self.archive)[:-len(".zip")]
        self.assertRegex(name, r"^seven-\d+\.\d+\.\d+-web$")
        return name

    def files(self):
        """The archive's files, by their paths inside its folder."""
        top = self.folder() + "/"
        outside = [m for m in self.members if not m.startswith(top)]
        self.assertEqual(outside, [], "files outside the archive's folder")
        return {m[len(top):] for m in self.members}

    def test_holds_every_page_of_the_programs_and_what_they_share(self):
        files = self.files()
        wanted = set(SHARED)
        for program in PROGRAMS:
            wanted |= {program + ".html", program + ".js", program + ".wasm"}
        self.assertEqual(sorted(wanted - files), [])
        # The pages the build makes for its tests and benchmarks stay out.
        self.assertEqual(sorted(f for f in files if f.endswith(".html")),
                         sorted(["index.html"] + [program + ".html" for program in PROGRAMS]))

    def test_index_links_only_to_pages_in_the_archive(self):
        with open(os.path.join(self.work.name, "unpacked", self.folder(), "index.html")) as f:
            index = f.read()
        links = set(re.findall(r'href="([^"#?:]+)"', index))
        pictures = set(re.findall(r'src="([^"]+)"', index))
        pages = {link for link in links if link.endswith(".html")}
        self.assertEqual(pages, {program + ".html" for program in (
            "needlefield", "trisketch", "colony", "rangecheck", "primes", "dblbits", "echotwice")})
        missing = sorted((links | pictures) - self.files())
        self.assertEqual(missing, [], "the index links to files the archive lacks")

    def test_every_page_runs_from_a_plain_static_server(self):
        site = os.path.join(self.work.name, "unpacked", self.folder())
        pages = sorted(f for f in self.files() if f.endswith(".html"))
        server = StaticServer(site)
        try:
            with browser.Browser(site) as chromium:
                for page in pages:
                    with self.subTest(page=page):
                        # A console error or an uncaught exception fails the request that
                        # follows it (browser.PageFault).
                        chromium.request(do="open", url=server.url(page))
                        chromium.wait("document.readyState === 'complete'")
                        if page[:-len(".html")] in PROGRAMS:
                            chromium.wait(STARTED, timeout=START_WAIT)
                        chromium.evaluate("document.title")
        finally:
            server.close()


if __name__ == "__main__":
    unittest.main()
