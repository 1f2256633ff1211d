#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Crafted help files against the real programs, quorvel and qvl-view under
# an Xvfb of their own and qvl on the command line: a count that no file of
# its size can hold is refused before anything is allocated, and a read
# that runs out of memory is refused the same way, never thrown out of the
# program. The files are sparse, so 2 GiB cost no disk.
#
#   hostilefiles_test.py QUORVEL QVL_VIEW QVL [--sanitized]
#
# --sanitized leaves out the runs under an address-space limit, which the
# address sanitizer's shadow memory cannot run in. Exits 77 (skipped) when
# Xvfb or xdotool is missing.
import os
import re
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

QUORVEL = QVL_VIEW = QVL = None
SANITIZED = False
GIB = 1 << 30

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from xdisplay import wait_for  # noqa: E402


def sparse_file(path, count, size):
    """A file of size bytes: the count, then zeros that take no disk."""
    with open(path, "wb") as f:
        f.write((count & 0xFFFFFFFF).to_bytes(4, "little"))
        f.truncate(size)
    return path


class Ended:
    """How a program ended, with its peak memory in bytes."""

    def __init__(self, status, usage, err):
        self.signal = os.WTERMSIG(status) if os.WIFSIGNALED(status) else None
        self.code = os.WEXITSTATUS(status) if os.WIFEXITED(status) else None
        self.peak = usage.ru_maxrss * 1024
        self.err = err

    def __repr__(self):
        return f"<ended code={self.code} signal={self.signal} peak={self.peak >> 20} MiB: {self.err[-400:]!r}>"


class Program:
    """A program started in the test's display, optionally under a limit of
    its address space; its end is collected with its resource usage."""

    def __init__(self, env, command, address_space=None):
        def limit():
            if address_space is not None:
                resource.setrlimit(resource.RLIMIT_AS, (address_space, address_space))

        self.err = tempfile.TemporaryFile()
        self.process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=self.err,
                                        preexec_fn=limit)
        self.ended = None

    def poll(self):
        """The Ended record once the program has ended, else None."""
        if self.ended is None:
            pid, status, usage = os.wait4(self.process.pid, os.WNOHANG)
            if pid == 0:
                return None
            self.process.returncode = status  # collected here, not by Popen
            self.err.seek(0)
            self.ended = Ended(status, usage, self.err.read().decode(errors="replace"))
        return self.ended

    def stop(self):
        if self.poll() is None:
            self.process.send_signal(signal.SIGKILL)
            wait_for("the program to end", self.poll)
        return self.ended


class Display:
    """An Xvfb on a display number it picks itself."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x800x24",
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

    def close(self):
        self.xvfb.terminate()
        self.xvfb.wait()

    def window(self, caption):
        """The id of a window with that caption, or None."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{re.escape(caption)}$"],
                               env=self.env, capture_output=True, text=True, timeout=30).stdout.split()
        return found[0] if found else None

    def message(self, program, caption):
        """Waits until program shows a window with caption, failing when the
        program ends first; returns the window's id."""
        def probe():
            if program.poll() is not None:
                raise AssertionError(f"the program ended instead of showing \"{caption}\": {program.ended}")
            return self.window(caption)

        return wait_for(f"a window \"{caption}\"", probe)

    def answer(self, window):
        """Presses the message box's default button (OK), as a user's key."""
        subprocess.run(["xdotool", "windowfocus", "--sync", window], env=self.env, timeout=30, check=True)
        subprocess.run(["xdotool", "key", "Return"], env=self.env, timeout=30, check=True)


# The largest count a file of 2 GiB can hold: every item takes 16 bytes and
# the help title 2.
LARGEST_IN_2_GIB = (2 * GIB - 6) // 16


class HostileFiles(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.display = Display()
        cls.folder = tempfile.TemporaryDirectory()
        cls.runtime = tempfile.TemporaryDirectory()
        cls.display.env["XDG_RUNTIME_DIR"] = cls.runtime.name
        # Whatever quorvel keeps stays here, not in the user's folders.
        cls.display.env["XDG_CONFIG_HOME"] = os.path.join(cls.folder.name, "config")
        cls.display.env["XDG_DATA_HOME"] = os.path.join(cls.folder.name, "data")

    @classmethod
    def tearDownClass(cls):
        cls.display.close()
        cls.folder.cleanup()
        cls.runtime.cleanup()

    def path(self, name):
        return os.path.join(self.folder.name, name)

    def open_in_window(self, program, path, caption, address_space=None):
        """Opens path in quorvel or qvl-view, waits for its message box with
        caption and answers it; quorvel is then ended (it stays open on an
        empty document), qvl-view ends by itself. Returns how it ended."""
        run = Program(self.display.env, [program, path], address_space)
        try:
            window = self.display.message(run, caption)
            if program == QVL_VIEW:
                self.display.answer(window)
                ended = wait_for("qvl-view to end after its message", run.poll)
                self.assertIsNone(ended.signal, ended)
                return ended
            # The window stays up after the message.
            self.display.answer(window)
            wait_for("the message to close", lambda: True if self.display.window(caption) is None else None)
            time.sleep(0.3)
            self.assertIsNone(run.poll(), "quorvel ended after the message")
            return run.stop()
        finally:
            run.stop()

    def qvl_info(self, path, address_space=None):
        run = Program(os.environ, [QVL, "info", path], address_space)
        return wait_for("qvl info to end", run.poll, timeout=120)

    def test_a_count_no_file_of_its_size_can_hold_is_refused_by_every_program(self):
        # Before, each program tried to allocate 2^31 - 1 items and ended on
        # an uncaught std::bad_alloc.
        path = sparse_file(self.path("huge-count.qvl"), 2**31 - 1, 2 * GIB)
        ended = self.qvl_info(path)
        self.assertEqual((ended.code, ended.signal), (1, None), ended)
        self.assertIn("damaged", ended.err)
        self.open_in_window(QUORVEL, path, "Open help file")
        self.open_in_window(QVL_VIEW, path, "Help File")

    def test_a_file_of_zeros_costs_no_memory_for_its_count(self):
        # 16 MiB whose count is one item per byte: before, 2.9 GB in the
        # window (16.7 million empty items). Now refused before anything is
        # allocated, so it costs what a file without items costs.
        size = 16 << 20
        zeros = sparse_file(self.path("zeros.qvl"), size, size)
        none = sparse_file(self.path("no-items.qvl"), 0, size)
        runs = [
            ("qvl info", lambda p: self.qvl_info(p)),
            ("quorvel", lambda p: self.open_in_window(QUORVEL, p, "Open help file")),
            ("qvl-view", lambda p: self.open_in_window(QVL_VIEW, p, "Help File")),
        ]
        for name, run in runs:
            with self.subTest(program=name):
                baseline = run(none)
                crafted = run(zeros)
                extra = crafted.peak - baseline.peak
                print(f"{name}: peak {crafted.peak >> 20} MiB on the zeros, {baseline.peak >> 20} MiB on a file "
                      f"without items", file=sys.stderr)
                self.assertLess(extra, 32 << 20, f"{name} used {extra >> 20} MiB more on the zeros")

    def test_a_read_that_runs_out_of_memory_is_refused_as_damaged(self):
        # The largest count a sparse 2 GiB file can hold asks the reader for
        # about 10 GB of items; under a limit of 4 GiB of address space that
        # allocation fails. Before, std::bad_alloc ended every program.
        if SANITIZED:
            self.skipTest("the address sanitizer cannot run under an address-space limit")
        path = sparse_file(self.path("largest-count.qvl"), LARGEST_IN_2_GIB, 2 * GIB)
        limit = 4 * GIB
        ended = self.qvl_info(path, limit)
        self.assertEqual((ended.code, ended.signal), (1, None), ended)
        self.assertIn("damaged", ended.err)
        self.open_in_window(QUORVEL, path, "Open help file", limit)
        self.open_in_window(QVL_VIEW, path, "Help File", limit)


def main():
    global QUORVEL, QVL_VIEW, QVL, SANITIZED
    args = sys.argv[1:]
    if "--sanitized" in args:
        args.remove("--sanitized")
        SANITIZED = True
    if len(args) != 3:
        print(__doc__ or "usage: hostilefiles_test.py QUORVEL QVL_VIEW QVL [--sanitized]", file=sys.stderr)
        return 2
    QUORVEL, QVL_VIEW, QVL = args
    for tool in ("Xvfb", "xdotool"):
        if shutil.which(tool) is None:
            print(f"skipped: {tool} is missing", file=sys.stderr)
            return 77
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(HostileFiles)
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
