# SPDX-License-Identifier: MIT
# An X display of its own for tests that run the real programs: an Xvfb on a
# display number it picks itself, with openbox on it, started and stopped by
# the test, and the few xdotool and xwininfo look-ups those tests share.
import os
import re
import subprocess
import time

SCREEN = (1280, 800)


def wait_for(what, probe, timeout=15.0):
    """Polls probe until it returns something other than None."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = probe()
        if value is not None:
            return value
        time.sleep(0.05)
    raise AssertionError(f"timed out waiting for {what}")


class Display:
    """An Xvfb on a display number it picks itself, with openbox on it."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24",
             "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            number = numbers.readline().strip()
        if not number:
            self.xvfb.kill()
            raise AssertionError("Xvfb did not start")
        self.env = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        self.env["DISPLAY"] = f":{number}"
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
        for process in (self.wm, self.xvfb):
            if process is None:
                continue
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()

    def window(self, caption):
        """The id of the client window with that caption, or None."""
        found = self.run("xdotool", "search", "--name", f"^{re.escape(caption)}$").split()
        return int(found[0]) if found else None

    def frame(self, window):
        """The window manager's frame around a client window, as x, y, width, height."""
        root = None
        while True:
            tree = self.run("xwininfo", "-children", "-id", str(window), check=True)
            root = int(re.search(r"Root window id: (0x[0-9a-f]+)", tree).group(1), 16)
            parent = int(re.search(r"Parent window id: (0x[0-9a-f]+)", tree).group(1), 16)
            if parent == root:
                break
            window = parent
        info = self.run("xwininfo", "-id", str(window), check=True)
        values = [int(re.search(pattern, info).group(1)) for pattern in (
            r"Absolute upper-left X:\s+(-?\d+)", r"Absolute upper-left Y:\s+(-?\d+)",
            r"Width:\s+(\d+)", r"Height:\s+(\d+)")]
        return tuple(values)

    def settled_frame(self, window):
        """The frame once it has stopped moving for a moment."""
        last = None
        stable_since = time.monotonic()
        deadline = time.monotonic() + 15
        while time.monotonic() < deadline:
            current = self.frame(window)
            if current != last:
                last, stable_since = current, time.monotonic()
            elif time.monotonic() - stable_since >= 0.5:
                return current
            time.sleep(0.05)
        raise AssertionError(f"the frame never settled, last at {last}")

    def work_area(self):
        found = re.search(r"=\s*(\d+), (\d+), (\d+), (\d+)", self.run("xprop", "-root", "_NET_WORKAREA"))
        return tuple(int(v) for v in found.groups()) if found else (0, 0, *SCREEN)
