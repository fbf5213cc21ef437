"""A program's test cannot include a library's internal header: each probe (internal_headers/),
built as a program's test is, with the libraries such a test links, fails to compile for want
of the header, and for nothing else."""
import os
import re
import subprocess
import sys
import unittest

LOCKED = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "scripts",
                      "support", "locked")
BUILD_DIR = os.environ["SEVEN_BUILD_DIR"]
# The probe targets and the header each includes (tests/CMakeLists.txt).
PROBES = dict(arg.split("=", 1) for arg in sys.argv[1:])
sys.argv[1:] = []


class InternalHeaders(unittest.TestCase):
    def test_a_programs_test_cannot_include_an_internal_header(self):
        self.assertTrue(PROBES)
        for target, header in PROBES.items():
            with self.subTest(target=target):
                result = subprocess.run(
                    [LOCKED, BUILD_DIR, "cmake", "--build", BUILD_DIR, "--target", target],
                    stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                    timeout=240)
                output = result.stdout.decode(errors="replace")
                self.assertNotEqual(result.returncode, 0, output)
                self.assertRegex(output, r"%s'?:? (No such file or directory|file not found)"
                                 % re.escape(header))
                self.assertEqual(len(re.findall(r"\berror\b", output.replace("errors", ""))), 1,
                                 output)


if __name__ == "__main__":
    unittest.main()
