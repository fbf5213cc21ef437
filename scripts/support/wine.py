"""Windows programs under Wine in a prefix of the caller's choosing, where the build's wrapper
(wine-run) always takes the build's own prefix: scripts/run's headless runs keep a prefix of
their own so that they never disturb a test run's wine server, and the release archive's test
makes a fresh one, as a new Windows user's machine would be.
"""
import subprocess
import sys

import display
import basics


def environment(prefix, debug="-all"):
    """The variables a program under Wine needs in the prefix (the display comes from the
    caller's environment)."""
    return {"WINEPREFIX": prefix, "WINEDEBUG": debug, "WINEDLLOVERRIDES": "mscoree,mshtml="}


def command(prefix, args, debug="-all"):
    """The command line that runs args (an .exe and its arguments) under Wine in the prefix,
    self-contained, for a shell of its own (a terminal's pane) as much as for Popen."""
    return (["env"] + ["%s=%s" % item for item in environment(prefix, debug).items()] +
            ["wine"] + [str(a) for a in args])


def start(prefix, xvfb_dir, timeout=900):
    """Makes the prefix completely if it is new (that alone takes tens of seconds) and keeps
    its wine server alive, on the display whose Xvfb keeps its number in xvfb_dir."""
    subprocess.run([display.SERVICE, "wine-start", prefix, xvfb_dir], check=True,
                   stdout=sys.stderr, stdin=subprocess.DEVNULL, timeout=timeout)


def stop(prefix):
    subprocess.run([display.SERVICE, "wine-stop", prefix], stdout=sys.stderr,
                   stdin=subprocess.DEVNULL, check=False, timeout=120)


def put_console_key(prefix, sendkey, program, code):
    """Puts a key (its character code) into the console input of the running program (its
    .exe's name) as the keyboard would, through the sendkey helper (colony_sendkey.exe): Wine's
    console in a terminal holds a lone ESC back for the rest of a sequence that never comes."""
    result = subprocess.run(command(prefix, [sendkey, program, code]), env=basics.environment(),
                            stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
    if result.returncode != 0:
        raise AssertionError("%s %s %s: status %d: %s"
                             % (sendkey, program, code, result.returncode,
                                result.stderr.decode(errors="replace").strip()))


def set_registry_value(prefix, key, name, value):
    """Writes one string value into the prefix's registry (its wine server must be up)."""
    result = subprocess.run(command(prefix, ["reg", "add", key, "/v", name, "/t", "REG_SZ",
                                             "/d", value, "/f"]),
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            stdin=subprocess.DEVNULL, env=basics.environment(), timeout=300)
    if result.returncode != 0:
        raise RuntimeError("wine reg add %s\\%s: %s"
                           % (key, name, result.stderr.decode(errors="replace").strip()))
