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

QUORVEL = None
SAMPLE = None
SCREEN = (1280, 800)
MAIN_CAPTION = "Application to Create a Help File"
ABOUT_CAPTION = "About Quorvel"


def wait_for(what, probe, timeout=30.0):
    """Polls probe until it returns something other than None."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value is not None:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.05)


def stop(process):
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


class Display:
    """An Xvfb on a display number it picks itself, with openbox on it."""

    def __init__(self):
        self.xvfb = None
        self.wm = None
        try:
            self.start()
        except BaseException:
            self.close()
            raise

    def start(self):
        # -noreset: without it the server resets whenever its last client
        # leaves, which a polling xprop can be just as openbox connects.
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            number = numbers.readline().strip()
        if not number:
            raise AssertionError("Xvfb did not start")
        self.env = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        self.env["DISPLAY"] = f":{number}"
        self.wm = subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)

        # The manager is up once it names itself on the root window.
        def named():
            if self.wm.poll() is not None:
                raise AssertionError(f"openbox exited with status {self.wm.returncode}")
            return True if "window id #" in self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK") else None
        wait_for("openbox", named)

    def run(self, *command, check=False):
        result = subprocess.run(command, env=self.env, capture_output=True, text=True, timeout=30)
        if check and result.returncode != 0:
            raise AssertionError(f"{' '.join(command)} exited {result.returncode}: {result.stderr}")
        return result.stdout

    def close(self):
        stop(self.wm)
        stop(self.xvfb)

    def window(self, caption):
        """The id of the client window with that caption, or None."""
        found = self.run("xdotool", "search", "--name", f"^{re.escape(caption)}$").split()
        return int(found[0]) if found else None

    def frame_window(self, window):
        """The manager's frame around a client window; None until it has one."""
        while True:
            tree = self.run("xwininfo", "-children", "-id", str(window))
            found = re.search(r"Root window id: (0x[0-9a-f]+)", tree), re.search(r"Parent window id: (0x[0-9a-f]+)", tree)
            if not all(found):
                return None
            root, parent = (int(f.group(1), 16) for f in found)
            if parent == root:
                return window
            window = parent

    def managed_frame(self, window):
        """The frame's window once the manager has framed and shown the client."""
        def framed():
            if "_NET_FRAME_EXTENTS(CARDINAL)" not in self.run("xprop", "-id", str(window), "_NET_FRAME_EXTENTS"):
                return None
            frame = self.frame_window(window)
            if frame is None or frame == window:
                return None
            return frame if "IsViewable" in self.run("xwininfo", "-id", str(frame)) else None
        return wait_for(f"window {window:#x} to be framed", framed)

    def frame(self, window):
        """The manager's frame around a client window, as x, y, width, height."""
        info = self.run("xwininfo", "-id", str(self.managed_frame(window)), check=True)
        return tuple(int(re.search(pattern, info).group(1)) for pattern in (
            r"Absolute upper-left X:\s+(-?\d+)", r"Absolute upper-left Y:\s+(-?\d+)",
            r"Width:\s+(\d+)", r"Height:\s+(\d+)"))

    def settled_frame(self, window):
        """The frame once the manager has framed the window and two reads in
        a row agree."""
        last = [None]

        def probe():
            current = self.frame(window)
            settled = current == last[0]
            last[0] = current
            return current if settled else None
        return wait_for(f"the frame of window {window:#x} to settle", probe)

    def frame_where(self, window, what, holds):
        """Waits until the window's frame meets holds(frame); returns it."""
        last = []

        def probe():
            last[:] = [self.frame(window)]
            return last[0] if holds(last[0]) else None
        try:
            return wait_for(what, probe)
        except AssertionError as error:
            raise AssertionError(f"{error}; the frame is at {last[0] if last else None}") from None

    def visible_windows(self, pid):
        return set(self.run("xdotool", "search", "--onlyvisible", "--pid", str(pid)).split())

    def work_area(self):
        found = re.search(r"=\s*(\d+), (\d+), (\d+), (\d+)", self.run("xprop", "-root", "_NET_WORKAREA"))
        return tuple(int(v) for v in found.groups()) if found else (0, 0, *SCREEN)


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
