#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# A program outside this tree uses the installed viewer: the build is
# installed into a temporary prefix, the example host is configured there
# with find_package(QuorvelViewer), built, and run offscreen, where F1 opens
# the help at the topic of the window it was pressed in.
import argparse
import sys
import tempfile
import unittest
from pathlib import Path

import host_build

ARGS = None


class InstalledViewer(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory(prefix="quorvel-host-")
        cls.work = Path(cls.tmp.name)
        cls.prefix = cls.work / "prefix"
        host_build.run(ARGS.cmake, "--install", ARGS.build_dir, "--prefix", str(cls.prefix))

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_library_exports_the_public_entries_only(self):
        library = self.prefix / "lib/libquorvelviewer.so"
        self.assertEqual(host_build.exported_symbols(library), host_build.PUBLIC_SYMBOLS)
        # The one header, and no internal one beside it.
        headers = {str(p.relative_to(self.prefix / "include")) for p in (self.prefix / "include").rglob("*.h")}
        self.assertEqual(headers, {"quorvel/viewer.h"})

    def test_example_host_opens_its_help_at_the_asked_topic(self):
        build = host_build.build_example(ARGS.cmake, self.work, self.prefix, ARGS.generator)
        for window, expected in host_build.HELP_CASES.items():
            with self.subTest(window=window):
                result = host_build.press_f1(build, window)
                self.assertEqual((result.returncode, result.stdout), (0, expected), result.stderr)
        result = host_build.press_f1(build, "main", "--keys-in-host")
        self.assertEqual((result.returncode, result.stdout), (0, host_build.HOST_KEYS), result.stderr)

    def test_find_package_checks_the_version(self):
        source = self.work / "version-check"
        source.mkdir()
        (source / "CMakeLists.txt").write_text(
            "cmake_minimum_required(VERSION 3.25)\n"
            "project(VersionCheck LANGUAGES CXX)\n"
            "find_package(QuorvelViewer ${WANTED} REQUIRED)\n"
            "message(STATUS \"QuorvelViewer ${QuorvelViewer_VERSION}\")\n")
        major, minor, _ = ARGS.version.split(".")
        cases = {
            ARGS.version: True,
            f"{major}.{minor}": True,
            f"{int(major) + 1}.0": False,
            f"{major}.{int(minor) + 1}": False,
        }
        for wanted, found in cases.items():
            with self.subTest(wanted=wanted):
                result = host_build.configure(ARGS.cmake, source, self.work / f"version-{wanted}", self.prefix,
                                              ARGS.generator, [f"-DWANTED={wanted}"])
                self.assertEqual(result.returncode == 0, found, result.stdout + result.stderr)
                if found:
                    self.assertIn(f"QuorvelViewer {ARGS.version}", result.stdout)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--cmake", required=True)
    parser.add_argument("--generator", required=True)
    parser.add_argument("--version", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0], "-v", *rest])
