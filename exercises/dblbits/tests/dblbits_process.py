import unittest

import failing_streams
import harness


class DblBits(unittest.TestCase):
    def test_prints_the_bit_patterns_of_one_and_two(self):
        r = harness.run()
        self.assertEqual(r.stdout, harness.lines("3FF0000000000000", "4000000000000000"))
        self.assertEqual(r.stderr, b"")
        self.assertEqual(r.returncode, 0)

    def test_output_that_cannot_be_written_is_reported_with_status_1(self):
        r = failing_streams.into_full_device()
        self.assertEqual(r.stderr, failing_streams.report(
            "dblbits", "write error", failing_streams.FULL_DEVICE_REASON))
        self.assertEqual(r.returncode, 1)


if __name__ == "__main__":
    unittest.main()
