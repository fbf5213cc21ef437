"""The release archive of this build, as a user meets it: CPack makes it (the ZIP of the
Windows build, the tar.gz of the Linux one), it holds exactly the seven programs and
RUNNING.txt, and unpacked into a fresh folder away from the build, each program runs from
there. The Windows programs run in a fresh Wine prefix, as on a machine that never saw the
build: a DLL the archive lacks would stop them there.
"""
import os
import re
import shlex
import shutil
import subprocess
import tarfile
import tempfile
import unittest
import zipfile

import build
import display
import harness
import look
import terminal
import wine

# The seven programs, as the build lists them (the one list, in CMakeLists.txt).
BUILD = build.read(os.environ["SEVEN_BUILD_FILE"])
PROGRAMS = tuple(BUILD.programs)
EXE = ".exe" if harness.WIN32 else ""
REPORT = 'Assertion failed: argc >= 2 && freopen(argv[1], "rt", stdin), file trisketch, line 23'
BANNER = "Press ESC to save your mind [ EXIT ]"


def echoed_twice(data):
    out = b"echotwice : begin\n" + b"".join(b"....\n" + bytes([c]) * 2 for c in data)
    return out + b"echotwice : end\n"


# Each console program as RUNNING.txt says to run it: arguments, standard input, and the
# standard output, standard error and exit status it gives (line feeds as the program means
# them; the platform's line ends are put in for the comparison).
CONSOLE_RUNS = [
    ("dblbits", [], b"", b"3FF0000000000000\n4000000000000000\n", b"", 0),
    ("primes", [], b"7 9 25 97 0\n",
     b"primes : begin\nn=7 : 1\nn=9 : 0\nn=25 : 0\nn=97 : 1\nprimes : end\n", b"", 0),
    ("rangecheck", [], b"", b"".join(b"%d\n" % i for i in range(8)),
     b"RANGE CHECK ERROR: n=8 i=8 (array was allocated at line 39)\n", 1),
    ("echotwice", [], b"hi\n", echoed_twice(b"hi\n"), b"", 0),
    ("trisketch", [], b"", b"", REPORT.encode() + b"\n", harness.ABORT_STATUS),
]


def cpack(destination):
    """Makes this build's archive in destination (CPack's work files go there too, clear of
    the build's own package folder); returns the archive's path."""
    result = subprocess.run([os.environ["SEVEN_CPACK"], "--config",
                             os.path.join(harness.BUILD_DIR, "CPackConfig.cmake"),
                             "-B", destination], cwd=harness.BUILD_DIR, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, timeout=600)
    if result.returncode != 0:
        raise AssertionError("cpack failed:\n" + result.stdout.decode(errors="replace"))
    made = [f for f in os.listdir(destination) if f.endswith((".zip", ".tar.gz"))]
    if len(made) != 1:
        raise AssertionError("cpack made %r" % made)
    return os.path.join(destination, made[0])


def members(archive):
    """The archive's files (not its folders) by their paths inside it."""
    if archive.endswith(".zip"):
        with zipfile.ZipFile(archive) as z:
            return {i.filename for i in z.infolist() if not i.is_dir()}
    with tarfile.open(archive) as t:
        return {m.name for m in t.getmembers() if not m.isdir()}


def unpack(archive, folder):
    if archive.endswith(".zip"):
        with zipfile.ZipFile(archive) as z:
            z.extractall(folder)
    else:
        with tarfile.open(archive) as t:
            t.extractall(folder)


class ReleaseArchive(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # Away from the build tree: nothing there can stand in for what the archive lacks.
        cls.dir = tempfile.mkdtemp(prefix="seven-package-")
        try:
            cls.archive = cpack(os.path.join(cls.dir, "package"))
            cls.top = os.path.basename(cls.archive).rsplit(".zip", 1)[0].rsplit(".tar.gz", 1)[0]
            cls.folder = os.path.join(cls.dir, "unpacked")
            unpack(cls.archive, cls.folder)
            cls.home = os.path.join(cls.folder, cls.top)
            cls.programs = cls.home if harness.WIN32 else os.path.join(cls.home, "bin")
            cls.prefix = None
            if harness.WIN32:
                cls.prefix = os.path.join(cls.dir, "wineprefix")
                wine.start(cls.prefix, harness.XVFB_DIR)
        except BaseException:
            cls.tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        if getattr(cls, "prefix", None):
            wine.stop(cls.prefix)
        shutil.rmtree(cls.dir, ignore_errors=True)

    def command(self, program, args=()):
        """The program's command line as a user types it in the unpacked folder."""
        if harness.WIN32:
            return wine.command(self.prefix, [program + EXE] + list(args))
        return [os.path.join(".", "bin", program)] + list(args)

    def cwd(self):
        return self.programs if harness.WIN32 else self.home

    def test_holds_the_seven_programs_and_how_to_run_them_and_nothing_else(self):
        found = members(self.archive)
        self.assertEqual([f for f in found if f.lower().endswith(".dll")], [])
        if harness.WIN32:
            expected = {p + ".exe" for p in PROGRAMS} | {"RUNNING.txt", "LICENSE.txt"}
        else:
            expected = {"bin/" + p for p in PROGRAMS} | {
                "share/doc/seven/RUNNING.txt", "share/doc/seven/LICENSE.txt"}
        self.assertEqual(found, {self.top + "/" + f for f in expected})

        texts = {}
        for name in ("LICENSE.txt", "RUNNING.txt"):
            path = name if harness.WIN32 else "share/doc/seven/" + name
            with open(os.path.join(self.home, path), "rb") as f:
                texts[name] = text = f.read()
            # Notepad's line ends in the Windows archive, the Linux ones in the other.
            if harness.WIN32:
                self.assertEqual(text.count(b"\n"), text.count(b"\r\n"), name)
            else:
                self.assertNotIn(b"\r", text, name)
        self.assertIn(b"MIT License", texts["LICENSE.txt"])
        for program in PROGRAMS:
            self.assertRegex(text, rb"\n%s\b" % program.encode())  # its heading
            self.assertRegex(text, rb"Run: [^\n]*\b%s\b" % program.encode())
        if not harness.WIN32:
            # Every shared library a Linux program needs is named in the text.
            for program in PROGRAMS:
                dump = subprocess.run(["objdump", "-p", os.path.join(self.programs, program)],
                                      stdout=subprocess.PIPE, check=True).stdout.decode()
                for library in re.findall(r"NEEDED\s+(lib[A-Za-z0-9+_-]+?)\.so", dump):
                    if library not in ("libc", "libm", "libgcc_s"):
                        self.assertIn(library.encode(), text, program)

    def test_console_programs_run_from_the_unpacked_folder(self):
        for program, args, stdin, out, err, status in CONSOLE_RUNS:
            with self.subTest(program=program):
                result = subprocess.run(self.command(program, args), input=stdin,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                        cwd=self.cwd(), env=harness.environment(), timeout=120)
                self.assertEqual((result.stdout, result.stderr, result.returncode),
                                 (out.replace(b"\n", harness.EOL),
                                  err.replace(b"\n", harness.EOL), status))

    def test_colony_shows_its_banner_in_a_terminal_and_ends_on_esc(self):
        line = "cd %s && %s" % (shlex.quote(self.cwd()),
                                " ".join(shlex.quote(a) for a in self.command("colony")))
        with terminal.Terminal(line) as term:
            term.wait_for(lambda screen: screen.text(0).rstrip() == BANNER, timeout=120,
                          what="the banner")
            if harness.WIN32:
                wine.put_console_key(self.prefix, BUILD.helpers["colony_sendkey"], "colony.exe", 27)
            else:
                term.keys("Escape")
            self.assertEqual(term.exit_status(timeout=60), 0)

    def test_needlefield_opens_its_window_and_ends_when_it_is_closed(self):
        program = subprocess.Popen(self.command("needlefield"), cwd=self.cwd(),
                                   env=harness.environment(), stdin=subprocess.DEVNULL,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            window = display.find_window(look.title, timeout=120, process=program)
            display.request_close(window)
            out, err = program.communicate(timeout=60)
        finally:
            if program.poll() is None:
                program.kill()
                program.communicate()
        self.assertEqual((program.returncode, out, err), (0, b"", b""))


if __name__ == "__main__":
    unittest.main()
