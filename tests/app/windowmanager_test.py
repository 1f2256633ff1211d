#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# The real quorvel under a real window manager: its own Xvfb with openbox,
# started and stopped here. The main window and the About box open with
# their frames centred in the work area, and a window the user moves stays
# where it is put. Exits 77 (skipped) when Xvfb or openbox is missing.
# Every wait is for a condition (the manager named on the root window, a
# window reparented into its frame, a menu mapped), never for a fixed time,
# and whatever a test started is stopped however the test ends.
import os
import re
import shutil
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from xdisplay import Display, stop, wait_for  # noqa: E402

QUORVEL = None
SAMPLE = None
MAIN_CAPTION = "Application to Create a Help File"
ABOUT_CAPTION = "About Quorvel"


def centred(work, frame):
    """Where the frame's top left belongs: the middle of the work area."""
    x, y, width, height = work
    return ((2 * x + width - frame[2]) // 2, (2 * y + height - frame[3]) // 2)


class WindowManagerTest(unittest.TestCase):
    def setUp(self):
        self.program = None
        self.display = Display()
        # Cleanups run even when the rest of setUp or the test fails.
        self.addCleanup(self.display.close)
        self.addCleanup(lambda: stop(self.program))

    def start_quorvel(self):
        env = dict(self.display.env, QT_QPA_PLATFORM="xcb")
        self.program = subprocess.Popen([QUORVEL, SAMPLE], env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        return wait_for("the main window", lambda: self.display.window(MAIN_CAPTION))

    def is_centred(self, frame):
        expected = centred(self.display.work_area(), frame)
        return abs(frame[0] - expected[0]) <= 1 and abs(frame[1] - expected[1]) <= 1

    def assertOpensCentred(self, what, window):
        frame = self.display.frame_where(window, f"the {what}'s frame centred in the work area", self.is_centred)
        expected = centred(self.display.work_area(), frame)
        self.assertLessEqual(abs(frame[0] - expected[0]), 1, f"{what}: frame {frame}, centre at {expected}")
        self.assertLessEqual(abs(frame[1] - expected[1]), 1, f"{what}: frame {frame}, centre at {expected}")
        return frame

    def test_main_window_and_about_box_open_centred(self):
        main = self.start_quorvel()
        frame = self.assertOpensCentred("main window", main)
        # The manager did add a frame: the window alone is 640 wide.
        self.assertGreater(frame[2], 640)

        # Help, About: the Help menu's title is the fifth in the menu bar,
        # about 194 pixels in; Up from its top chooses its last entry.
        self.display.run("xdotool", "windowactivate", "--sync", str(main), check=True)
        client = self.display.run("xwininfo", "-id", str(main), check=True)
        left = int(re.search(r"Absolute upper-left X:\s+(-?\d+)", client).group(1))
        top = int(re.search(r"Absolute upper-left Y:\s+(-?\d+)", client).group(1))
        before = self.display.visible_windows(self.program.pid)
        self.display.run("xdotool", "mousemove", "--sync", str(left + 194), str(top + 8), check=True)
        self.display.run("xdotool", "click", "1", check=True)
        wait_for("the Help menu", lambda: True if self.display.visible_windows(self.program.pid) - before else None)
        self.display.run("xdotool", "key", "Up", "Return", check=True)
        about = wait_for("the About box", lambda: self.display.window(ABOUT_CAPTION))
        self.assertOpensCentred("About box", about)

    def test_a_moved_window_stays_where_it_is_put(self):
        main = self.start_quorvel()
        centre = self.assertOpensCentred("main window", main)
        self.display.run("xdotool", "windowmove", str(main), "100", "60", check=True)

        def near_the_spot(frame):
            return abs(frame[0] - 100) <= 30 and abs(frame[1] - 60) <= 30
        moved = self.display.frame_where(main, "the frame at the spot it was moved to", near_the_spot)
        self.assertNotEqual(moved[:2], centre[:2])
        # And it stays there: the program does not put it back once it has
        # seen the move (a second of the program's and the manager's events).
        deadline = time.monotonic() + 1.0
        while time.monotonic() < deadline:
            self.assertEqual(self.display.frame(main), moved)
            time.sleep(0.05)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: windowmanager_test.py QUORVEL SAMPLE.qvl")
    QUORVEL, SAMPLE = sys.argv[1], sys.argv[2]
    missing = [tool for tool in ("Xvfb", "openbox") if shutil.which(tool) is None]
    if missing:
        print(f"skipped: {', '.join(missing)} not installed")
        sys.exit(77)
    unittest.main(argv=[sys.argv[0]], verbosity=2)
