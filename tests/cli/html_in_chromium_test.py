#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Tests of html_in_chromium.py itself: it skips only when no chromium is
# installed; a browser that cannot start or render is a failure, with the
# browser's stderr shown.
# Usage: html_in_chromium_test.py QVL SAMPLE.qvl

import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECKER = pathlib.Path(__file__).with_name("html_in_chromium.py")
SKIP = 77


class ChromiumChecker(unittest.TestCase):
    qvl = ""
    sample = ""

    def run_checker(self, fake_chromium):
        """Runs the checker with PATH holding only a folder with the given
        chromium script (or none)."""
        with tempfile.TemporaryDirectory(prefix="qvl-fake-chromium-") as folder:
            if fake_chromium is not None:
                program = pathlib.Path(folder, "chromium")
                program.write_text("#!/bin/sh\n" + fake_chromium)
                program.chmod(0o755)
            env = {**os.environ, "PATH": folder}
            return subprocess.run([sys.executable, str(CHECKER), self.qvl, self.sample], capture_output=True,
                                  text=True, env=env, timeout=120)

    def test_skips_only_without_chromium(self):
        result = self.run_checker(None)
        self.assertEqual(result.returncode, SKIP, result.stdout + result.stderr)
        self.assertIn("not installed", result.stdout)

    def test_a_browser_that_cannot_start_fails_with_its_stderr(self):
        result = self.run_checker("echo 'Missing X server or $DISPLAY' >&2\nexit 1\n")
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        self.assertIn("Missing X server or $DISPLAY", result.stderr)

    def test_a_browser_that_renders_nothing_fails(self):
        result = self.run_checker("echo 'renderer crashed' >&2\nexit 0\n")
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        self.assertIn("renderer crashed", result.stderr)

    def test_a_browser_that_renders_only_the_probe_fails_on_the_pages(self):
        result = self.run_checker("echo '<html><body><p id=\"probe\">started</p></body></html>'\n"
                                  "echo 'page failed' >&2\n")
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        self.assertIn("sample: chromium rendered nothing", result.stderr)
        self.assertIn("page failed", result.stderr)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print("usage: html_in_chromium_test.py QVL SAMPLE.qvl", file=sys.stderr)
        sys.exit(2)
    ChromiumChecker.qvl, ChromiumChecker.sample = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
