"""A page of a program on the standard streams (web/console.js) in headless Chromium, as a
user gives it input: typed into the text box, picked as a file, or in the address (?stdin=);
what the run wrote is read back as bytes (each output's download, its link's bytes) with the
status line, and what the page shows of each output. Each run waits for the page's count of
finished runs to go up by one, so the output read is that run's.
"""
import base64
import collections
import json
import os
import urllib.parse

Run = collections.namedtuple("Run", "stdout stderr status state code")

# The finished run's streams (the bytes of their downloads, in hexadecimal) and status, read in
# one evaluation.
_READ = """(async () => {
  const hex = async (id) => {
    const link = document.getElementById(id);
    if (link.hidden) return null;
    const bytes = new Uint8Array(await (await fetch(link.href)).arrayBuffer());
    return Array.from(bytes, (b) => b.toString(16).padStart(2, "0")).join("");
  };
  const body = document.body.dataset;
  return {
    runs: Number(body.runs),
    stdout: await hex("stdout-file"),
    stderr: await hex("stderr-file"),
    status: document.getElementById("status").textContent,
    state: body.state,
    code: body.status === undefined ? null : Number(body.status),
  };
})()"""

# What the page shows of an output: its text, and the pictures of bytes (control characters,
# bytes that are not UTF-8) as the page marks them.
_SHOWN = """((id) => {
  const element = document.getElementById(id);
  return {text: element.textContent,
          marks: Array.from(element.querySelectorAll(".byte"), (mark) => mark.textContent),
          cut: element.querySelector(".cut") ? element.querySelector(".cut").textContent : null,
          size: element.dataset.size === undefined ? null : Number(element.dataset.size)};
})"""


def status(code):
    """The status line of a run that ended with the given exit status."""
    return "exit status %d" % code


def address(program, stdin):
    """The page's address giving the bytes as standard input."""
    return "%s.html?stdin=%s" % (program, urllib.parse.quote(stdin, safe=""))


class Page:
    """One program's page in the browser (browser.Browser)."""

    def __init__(self, browser, program):
        self.browser = browser
        self.program = program

    def runs(self):
        return self.browser.evaluate("Number(document.body.dataset.runs)")

    def finished(self, runs):
        """The run after the page's runs-th: waits for it to end and reads it."""
        self.browser.wait("Number(document.body.dataset.runs) > %d" % runs, timeout=30)
        shown = self.browser.evaluate(_READ)
        if shown["runs"] != runs + 1:
            raise AssertionError("%d runs ended where one was started" % (shown["runs"] - runs))
        read = lambda hex: None if hex is None else bytes.fromhex(hex)  # noqa: E731
        return Run(read(shown["stdout"]), read(shown["stderr"]), shown["status"],
                   shown["state"], shown["code"])

    def shown(self, stream="stdout"):
        """What the page shows of an output: {text, marks, cut, size}."""
        return self.browser.evaluate("%s(%s)" % (_SHOWN, json.dumps(stream)))

    def open(self, stdin=None):
        """Opens the page (with stdin in its address, if given) and returns the run it starts
        as it opens."""
        self.browser.open(address(self.program, stdin) if stdin is not None
                          else self.program + ".html")
        return self.finished(0)

    def typed(self, text):
        """Runs with text (str) typed into the text box, then the Run button."""
        runs = self.runs()
        self.browser.evaluate("""(() => {
          const box = document.getElementById("stdin");
          box.value = %s;
          box.dispatchEvent(new Event("input"));
        })()""" % json.dumps(text))
        self.browser.click("#run")
        return self.finished(runs)

    def picked(self, data, name="input.bin"):
        """Runs with the bytes of a picked file, then the Run button."""
        runs = self.runs()
        self.browser.evaluate("""(() => {
          const text = atob(%s);
          const bytes = new Uint8Array(text.length);
          for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
          const files = new DataTransfer();
          files.items.add(new File([bytes], %s));
          const input = document.getElementById("file");
          input.files = files.files;
          input.dispatchEvent(new Event("change"));
        })()""" % (json.dumps(base64.b64encode(data).decode()), json.dumps(name)))
        self.browser.wait("document.getElementById('source').textContent.includes(%s)"
                          % json.dumps(name))
        self.browser.click("#run")
        return self.finished(runs)

    def picked_file(self, path):
        """Picks the file at path with the page's file input, as a user does; returns at once
        (the caller presses Run)."""
        self.browser.pick("#file", path)
        self.browser.wait("document.getElementById('source').textContent.includes(%s)"
                          % json.dumps(os.path.basename(path)))

    def link(self):
        """The page's link to the input of its last run, as a path in the site."""
        href = self.browser.evaluate("document.getElementById('link').href")
        parts = urllib.parse.urlsplit(href)
        return parts.path.lstrip("/") + "?" + parts.query
