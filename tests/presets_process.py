"""Every configure preset of CMakePresets.json configures with the tests off and nothing that
only the tests need (as a packager configures it), into a folder of its own: no list file of a
program or a library may call on the test functions or the test packages. (The test command
builds the native and web programs so, too: scripts/support/check.py.)"""
import json
import os
import subprocess
import tempfile
import unittest

import check

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def configure_presets():
    with open(os.path.join(ROOT, "CMakePresets.json")) as f:
        presets = json.load(f)["configurePresets"]
    return [p["name"] for p in presets if not p.get("hidden")]


class PresetsWithoutTests(unittest.TestCase):
    def test_every_preset_configures_without_tests(self):
        names = configure_presets()
        self.assertIn("web", names)
        with tempfile.TemporaryDirectory() as folder:
            for name in names:
                with self.subTest(preset=name):
                    result = subprocess.run(
                        ["cmake", "--preset", name, "-B", os.path.join(folder, name)] +
                        check.WITHOUT_TESTS, cwd=ROOT, stdin=subprocess.DEVNULL,
                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=240)
                    self.assertEqual(result.returncode, 0, result.stdout.decode(errors="replace"))


if __name__ == "__main__":
    unittest.main()
