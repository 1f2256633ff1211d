# SPDX-License-Identifier: MIT
# An X display of its own for tests that run the real programs: an Xvfb on a
# display number it picks itself, with openbox on it, started and stopped by
# the test, and the few xdotool and xwininfo look-ups those tests share.
import os
import re
import shutil
import subprocess
import tempfile
import time

SCREEN = (1280, 800)


def wait_for(what, probe, timeout=30.0):
    """Polls probe until it returns something other than None."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = probe()
        if value is not None:
            return value
        time.sleep(0.05)
    raise AssertionError(f"timed out waiting for {what}")


def stop(process):
    """Ends a process the test started, by force if it does not end itself."""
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
            self.xvfb.kill()
            raise AssertionError("Xvfb did not start")
        self.env = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        self.env["DISPLAY"] = f":{number}"
        # A state folder of its own: recovery copies that a program ended
        # with unsaved work leaves are never offered to another test's.
        self.state = tempfile.mkdtemp(prefix="quorvel-state-")
        self.env["XDG_STATE_HOME"] = self.state
        self.wm = None
        try:
            self.start_window_manager()
        except BaseException:
            self.close()
            raise

    def start_window_manager(self):
        """openbox, started again should it end before it is up (a busy machine)."""
        def up():
            if "window id #" in self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"):
                return True
            if self.wm.poll() is not None:
                raise ChildProcessError(f"openbox exited with {self.wm.returncode}")
            return None

        for attempt in range(3):
            self.wm = subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
            # The manager is up once it names itself on the root window.
            try:
                wait_for("openbox", up, timeout=60.0)
                return
            except ChildProcessError:
                if attempt == 2:
                    raise

    def run(self, *command, check=False):
        result = subprocess.run(command, env=self.env, capture_output=True, text=True, timeout=30)
        if check and result.returncode != 0:
            raise AssertionError(f"{' '.join(command)} exited {result.returncode}: {result.stderr}")
        return result.stdout

    def close(self):
        stop(self.wm)
        stop(self.xvfb)
        shutil.rmtree(self.state, ignore_errors=True)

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
