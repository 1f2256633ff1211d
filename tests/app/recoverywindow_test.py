#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Recovery of unsaved work with the real quorvel under its own Xvfb and
# openbox: text typed with real keys, the program killed with SIGKILL (or
# asked to end with SIGTERM and then killed, as a logout that does not wait
# does), started again and the restore question answered with real keys.
# Every test has a state folder of its own (XDG_STATE_HOME), so its
# recovery copies stay there. Exits 77 (skipped) when Xvfb, openbox or
# xdotool is missing.
import datetime
import glob
import hashlib
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from xdisplay import Display, wait_for  # noqa: E402

QUORVEL = QVL = None
MAIN_CAPTION = "Application to Create a Help File"
QUIT_CAPTION = "Quit Program"
RECOVER_CAPTION = "Recover unsaved changes"
# Where the text box and the File menu's title are in the window.
TEXT_BOX = (400, 150)
FILE_MENU = (20, 9)
MAGIC = b"Quorvel recovery copy 1\n"


class Window:
    """One running quorvel and its main window."""

    def __init__(self, test, *arguments, before_window=None):
        self.test = test
        env = dict(test.display.env, QT_QPA_PLATFORM="xcb", XDG_STATE_HOME=test.state)
        known = set(test.main_windows())
        self.process = subprocess.Popen([test.program_path, *arguments], env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        test.processes.append(self.process)
        if before_window is not None:
            before_window()
        self.id = wait_for("the main window", lambda: next(iter(set(test.main_windows()) - known), None))
        self.activate()
        # The tree is filled once the window shows.
        time.sleep(0.5)

    def activate(self):
        self.test.display.run("xdotool", "windowactivate", "--sync", str(self.id), check=True)

    def click(self, at):
        self.activate()
        info = self.test.display.run("xwininfo", "-id", str(self.id), check=True)
        left = int(re.search(r"Absolute upper-left X:\s+(-?\d+)", info).group(1))
        top = int(re.search(r"Absolute upper-left Y:\s+(-?\d+)", info).group(1))
        self.test.display.run("xdotool", "mousemove", "--sync", str(left + at[0]), str(top + at[1]), check=True)
        self.test.display.run("xdotool", "click", "1", check=True)
        time.sleep(0.4)

    def type_text(self, text):
        self.click(TEXT_BOX)
        self.test.display.run("xdotool", "type", "--delay", "40", text, check=True)
        time.sleep(0.3)

    def save(self):
        """File > Save; the question that follows is left to the caller."""
        self.click(FILE_MENU)
        self.test.display.run("xdotool", "key", "--delay", "80", "Down", "Down", "Down", "Return", check=True)

    def kill(self):
        self.process.kill()
        self.process.wait()

    def ended(self, timeout=30):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.test.fail("quorvel did not end")


class RecoveryWindowTest(unittest.TestCase):
    def setUp(self):
        self.display = Display()
        self.folder = tempfile.mkdtemp(prefix="quorvel-recovery-")
        self.state = os.path.join(self.folder, "state")
        self.recovery = os.path.join(self.state, "Marrowfen", "appQuorvel", "recovery")
        self.program_path = os.path.join(self.folder, "quorvel")
        shutil.copy2(QUORVEL, self.program_path)
        self.processes = []

    def tearDown(self):
        for process in self.processes:
            if process.poll() is None:
                process.kill()
                process.wait()
        self.display.close()
        shutil.rmtree(self.folder, ignore_errors=True)

    # --- files ----------------------------------------------------------

    def document(self, name, text):
        source = os.path.join(self.folder, name + ".md")
        with open(source, "w") as f:
            f.write(f"# Topic\n{text}\n")
        path = os.path.join(self.folder, name + ".qvl")
        subprocess.run([QVL, "build", source, "-o", path], check=True)
        return path

    def texts(self, path):
        dump = subprocess.run([QVL, "dump", path], check=True, capture_output=True, text=True).stdout
        return [item["text"] for item in json.loads(dump)["items"]]

    def copies(self):
        return sorted(glob.glob(os.path.join(self.recovery, "*.qvlrecovery")))

    def copy_texts(self, copy):
        """The texts of the document a copy holds, read by qvl."""
        with open(copy, "rb") as f:
            data = f.read()
        self.assertTrue(data.startswith(MAGIC))
        description_end = data.index(b"\n", len(MAGIC))
        description = json.loads(data[len(MAGIC):description_end])
        extracted = os.path.join(self.folder, "copy.qvl")
        with open(extracted, "wb") as f:
            f.write(data[description_end + 1:])
        return description, self.texts(extracted)

    def copy_holding(self, what, holds):
        """Waits for the one copy whose texts meet holds; returns its path and texts."""
        def probe():
            found = self.copies()
            if len(found) != 1:
                return None
            try:
                _, texts = self.copy_texts(found[0])
            except (OSError, ValueError, subprocess.CalledProcessError):
                return None
            return (found[0], texts) if holds(texts) else None
        return wait_for(what, probe, timeout=30)

    # --- boxes ----------------------------------------------------------

    def main_windows(self):
        return [int(w) for w in self.display.run("xdotool", "search", "--name",
                                                 f"^{re.escape(MAIN_CAPTION)}$").split()]

    def boxes(self, caption):
        found = []
        for window in self.display.run("xdotool", "search", "--name", f"^{re.escape(caption)}$").split():
            name = re.search(r'= "(.*)"$', self.display.run("xprop", "-id", window, "_NET_WM_NAME").strip())
            if name and name.group(1) == caption:
                found.append(int(window))
        return found

    def answer(self, caption, *keys):
        """Waits for a box with that caption, brings it forward and presses keys in it."""
        box = wait_for(f'a box "{caption}"', lambda: (self.boxes(caption) or [None])[0], timeout=30)
        time.sleep(0.3)
        self.display.run("xdotool", "windowactivate", "--sync", str(box), check=True)
        self.display.run("xdotool", "key", "--delay", "80", *keys, check=True)
        wait_for(f'the box "{caption}" to close', lambda: True if box not in self.boxes(caption) else None)

    # --- tests ----------------------------------------------------------

    def test_a_killed_window_is_restored_from_its_last_copy(self):
        doc = self.document("doc", "body")
        window = Window(self, doc)
        window.type_text(" typed")
        copy, texts = self.copy_holding("the copy of the typed text", lambda t: t == ["body typed"])
        window.kill()
        # The copy outlives the program; the file was never written.
        self.assertEqual(self.copies(), [copy])
        self.assertEqual(self.texts(doc), ["body"])

        restored = Window(self, doc, before_window=lambda: self.answer(RECOVER_CAPTION, "r"))
        # Restored as a changed document, not yet over the file: quitting asks.
        self.assertEqual(self.texts(doc), ["body"])
        self.assertEqual(self.copies(), [copy], "the restored window keeps the copy")
        restored.activate()
        self.display.run("xdotool", "key", "alt+F4", check=True)
        self.answer(QUIT_CAPTION, "y")
        self.assertEqual(restored.ended(), 0)
        self.assertEqual(self.texts(doc), texts)
        self.assertEqual(self.copies(), [], "a save through the quit question removes the copy")

    def test_discarding_removes_the_copy(self):
        doc = self.document("doc", "body")
        window = Window(self, doc)
        window.type_text(" typed")
        self.copy_holding("a copy", lambda t: t == ["body typed"])
        window.kill()

        again = Window(self, doc, before_window=lambda: self.answer(RECOVER_CAPTION, "d"))
        self.assertEqual(self.copies(), [])
        # The file as it is, unchanged: the window closes without a question.
        again.activate()
        self.display.run("xdotool", "key", "alt+F4", check=True)
        self.assertEqual(again.ended(), 0)
        self.assertEqual(self.texts(doc), ["body"])

        # Nothing is asked at the next start.
        third = Window(self, doc)
        third.activate()
        self.display.run("xdotool", "key", "alt+F4", check=True)
        self.assertEqual(third.ended(), 0)

    def test_sigterm_writes_the_copy_at_once(self):
        doc = self.document("doc", "body")
        window = Window(self, doc)
        window.type_text(" typed")
        # Well before the copy would be due: the signal writes it.
        window.process.send_signal(signal.SIGTERM)
        sent = time.time()
        wait_for("the quit question", lambda: self.boxes(QUIT_CAPTION) or None)
        copy, _ = self.copy_holding("the copy written on SIGTERM", lambda t: t == ["body typed"])
        # The session ends without waiting for the answer.
        window.kill()
        description, _ = self.copy_texts(copy)
        changed = datetime.datetime.fromisoformat(description["changed"].replace("Z", "+00:00")).timestamp()
        # Written on the signal, not some three seconds after the last key
        # (a coarse timer may wake 5 % early), when the signal came soon
        # enough after the key to tell the two apart.
        if sent - changed < 1.0:
            self.assertLess(os.path.getmtime(copy) - changed, 2.0)

        restored = Window(self, doc, before_window=lambda: self.answer(RECOVER_CAPTION, "r"))
        restored.save()
        self.answer("Save File", "y")
        # The box closes before the save it answered has written the file.
        wait_for("the restored text to be saved", lambda: True if self.texts(doc) == ["body typed"] else None)
        wait_for("the copy to go once saved", lambda: True if not self.copies() else None)

    def test_two_windows_keep_two_copies(self):
        first_doc = self.document("first", "one")
        second_doc = self.document("second", "two")
        first = Window(self, first_doc)
        second = Window(self, second_doc)
        first.type_text(" typed in first")
        second.type_text(" typed in second")
        wait_for("two copies", lambda: True if len(self.copies()) == 2 else None, timeout=30)
        # Each window's copy holds its own document.
        wait_for("both copies to hold their text", lambda: True if sorted(
            self.copy_texts(c)[1][0] for c in self.copies()) == ["one typed in first", "two typed in second"]
            else None)
        # A second window on the first document is not offered the copy
        # that the running first window keeps.
        other = Window(self, first_doc)
        self.assertEqual(self.boxes(RECOVER_CAPTION), [])
        other.activate()
        self.display.run("xdotool", "key", "alt+F4", check=True)
        self.assertEqual(other.ended(), 0)

        first.kill()
        second.kill()
        for doc, expected in ((second_doc, "two typed in second"), (first_doc, "one typed in first")):
            restored = Window(self, doc, before_window=lambda: self.answer(RECOVER_CAPTION, "r"))
            restored.activate()
            self.display.run("xdotool", "key", "alt+F4", check=True)
            self.answer(QUIT_CAPTION, "y")
            self.assertEqual(restored.ended(), 0)
            self.assertEqual(self.texts(doc), [expected])
        self.assertEqual(self.copies(), [])

    def test_an_unreadable_copy_is_told_and_kept(self):
        doc = self.document("doc", "body")
        os.makedirs(self.recovery)
        key = hashlib.sha256(os.path.abspath(doc).encode()).hexdigest()[:16]
        damaged = os.path.join(self.recovery, f"{key}-00000000deadbeef.qvlrecovery")
        with open(damaged, "wb") as f:
            f.write(MAGIC + b'{"document": "' + doc.encode() + b'", "changed": "2030-01-01T00:00:00.000Z"}\n\x01')

        window = Window(self, doc, before_window=lambda: self.answer(RECOVER_CAPTION, "Return"))
        # The file opens as it is, unchanged, and the copy stays.
        window.activate()
        self.display.run("xdotool", "key", "alt+F4", check=True)
        self.assertEqual(window.ended(), 0)
        self.assertEqual(self.texts(doc), ["body"])
        self.assertEqual(self.copies(), [damaged])


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit("usage: recoverywindow_test.py QUORVEL QVL [TEST...]")
    QUORVEL, QVL = sys.argv[1:3]
    missing = [tool for tool in ("Xvfb", "openbox", "xdotool") if shutil.which(tool) is None]
    if missing:
        print(f"skipped: {', '.join(missing)} not installed")
        sys.exit(77)
    unittest.main(argv=[sys.argv[0], *sys.argv[3:]], verbosity=2)
