#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# The real quorvel driven through its own Xvfb and openbox with real key
# presses and clicks: pastes with a clipboard whose owner has exited, named
# pipes where a document should be, SIGTERM and SIGHUP, which end the
# program through the close box and its quit question, and characters
# beyond the locale's code page typed, saved and shown again in both windows. Each test runs a copy
# of the program in a folder of its own, so its settings file stays there.
# Exits 77 (skipped) when Xvfb, openbox, xdotool or xmodmap is missing.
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

QUORVEL = QVL = CLIPBOARD_OWNER = None
MAIN_CAPTION = "Application to Create a Help File"
QUIT_CAPTION = "Quit Program"
# Where the controls are in the window (menu bar included), at its
# creation size: the text box, and the File and Edit menus' titles.
TEXT_BOX = (400, 150)
FILE_MENU = (20, 9)
EDIT_MENU = (96, 9)


class RealWindowTest(unittest.TestCase):
    def setUp(self):
        self.display = Display()
        self.folder = tempfile.mkdtemp(prefix="quorvel-realwindow-")
        self.program_path = os.path.join(self.folder, "quorvel")
        shutil.copy2(QUORVEL, self.program_path)
        self.program = None
        self.helpers = []

    def tearDown(self):
        for process in [self.program] + self.helpers:
            if process is not None and process.poll() is None:
                process.kill()
                process.wait()
        self.display.close()
        shutil.rmtree(self.folder, ignore_errors=True)

    # --- the program and its files ------------------------------------

    def document(self, text):
        """A help file of one topic with that text, built by qvl."""
        source = os.path.join(self.folder, "doc.md")
        with open(source, "w") as f:
            f.write(f"# Topic\n{text}\n")
        path = os.path.join(self.folder, "doc.qvl")
        subprocess.run([QVL, "build", source, "-o", path], check=True)
        return path

    def texts(self, path):
        dump = subprocess.run([QVL, "dump", path], check=True, capture_output=True, text=True).stdout
        return [item["text"] for item in json.loads(dump)["items"]]

    def start(self, *arguments, before_window=None):
        """Starts the program; before_window answers what it asks before its window shows."""
        env = dict(self.display.env, QT_QPA_PLATFORM="xcb")
        self.program = subprocess.Popen([self.program_path, *arguments], env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        if before_window is not None:
            before_window()
        self.main = wait_for("the main window", lambda: self.display.window(MAIN_CAPTION), timeout=30.0)
        self.display.run("xdotool", "windowactivate", "--sync", str(self.main), check=True)
        # The tree is filled once the window shows.
        time.sleep(0.5)

    def ended(self, timeout=30):
        """The program's exit status once it has ended."""
        try:
            return self.program.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.fail("quorvel did not end")

    def assertRunning(self, what):
        time.sleep(0.5)
        self.assertIsNone(self.program.poll(), f"{what}: quorvel ended with status {self.program.returncode}")

    def recent_files(self):
        settings = os.path.join(self.folder, "appQuorvel.ini")
        if not os.path.exists(settings):
            return []
        with open(settings, "rb") as f:
            return [line for line in f.read().decode().split("\r\n") if line]

    # --- input --------------------------------------------------------

    def key(self, *keys):
        self.display.run("xdotool", "key", "--delay", "80", *keys, check=True)
        time.sleep(0.3)

    def click(self, at, button=1):
        info = self.display.run("xwininfo", "-id", str(self.main), check=True)
        left = int(re.search(r"Absolute upper-left X:\s+(-?\d+)", info).group(1))
        top = int(re.search(r"Absolute upper-left Y:\s+(-?\d+)", info).group(1))
        self.display.run("xdotool", "mousemove", "--sync", str(left + at[0]), str(top + at[1]), check=True)
        self.display.run("xdotool", "click", str(button), check=True)
        time.sleep(0.4)

    def menu(self, title, position):
        """Chooses the entry at position (1 = the first) of a menu bar menu."""
        self.click(title)
        self.key(*["Down"] * position, "Return")

    def type_text(self, text):
        self.click(TEXT_BOX)
        self.display.run("xdotool", "type", "--delay", "40", text, check=True)
        time.sleep(0.3)

    def copied_text(self):
        """What the window just copied to the clipboard, read by a program of its own."""
        env = dict(self.display.env, QT_QPA_PLATFORM="xcb")
        return subprocess.run([CLIPBOARD_OWNER, "--print"], env=env, check=True, capture_output=True,
                              timeout=30).stdout.decode()

    def boxes(self, caption):
        """The windows whose caption is exactly caption (xdotool's search ignores letter case)."""
        found = []
        for window in self.display.run("xdotool", "search", "--name", f"^{re.escape(caption)}$").split():
            name = self.display.run("xprop", "-id", window, "_NET_WM_NAME")
            if re.search(r'= "(.*)"$', name.strip()) and re.search(r'= "(.*)"$', name.strip()).group(1) == caption:
                found.append(int(window))
        return found

    def wait_for_box(self, caption, timeout=20.0):
        boxes = wait_for(f'a box "{caption}"', lambda: self.boxes(caption) or None, timeout)
        time.sleep(0.3)
        return boxes

    def wait_until_gone(self, caption):
        wait_for(f'the box "{caption}" to close', lambda: True if not self.boxes(caption) else None)

    # --- pasting ------------------------------------------------------

    def test_paste_after_the_clipboard_owner_has_exited(self):
        doc = self.document("body")
        env = dict(self.display.env, QT_QPA_PLATFORM="xcb")
        owner = subprocess.Popen([CLIPBOARD_OWNER, "pasted"], env=env, stdin=subprocess.PIPE,
                                 stdout=subprocess.PIPE)
        self.helpers.append(owner)
        self.assertEqual(owner.stdout.readline().strip(), b"owned")
        self.start(doc)
        self.click(TEXT_BOX)
        # While its owner is there, the clipboard's text goes in.
        self.key("ctrl+v")
        owner.stdin.close()
        self.assertEqual(owner.wait(timeout=10), 0)

        ways = [
            ("Ctrl+V", lambda: self.key("ctrl+v")),
            ("Shift+Insert", lambda: self.key("shift+Insert")),
            ("a middle click", lambda: self.click(TEXT_BOX, button=2)),
            ("Edit > Paste", lambda: self.menu(EDIT_MENU, 4)),
            ("the context menu's Paste", lambda: self.key("Menu", "Down", "Down", "Down", "Down", "Return")),
        ]
        for name, paste in ways:
            paste()
            self.assertRunning(f"paste by {name} with an empty clipboard")

        # Saved through the quit question: one paste went in, the others
        # found nothing to paste.
        self.key("alt+F4")
        self.wait_for_box(QUIT_CAPTION)
        self.key("y")
        self.assertEqual(self.ended(), 0)
        self.assertEqual(self.texts(doc), ["bodypasted"])

    # --- characters beyond the locale's code page ----------------------

    def test_unicode_typed_is_saved_and_shown_again_in_both_windows(self):
        # The characters get keys of their own before the program starts, as
        # a keyboard layout that has them gives them: xdotool would otherwise
        # remap a key for each one as it types it, and a key that arrives
        # before the program has seen the new mapping would be lost.
        spare = 200
        for offset, character in enumerate("\u552f\u7136\u2713\U0001f600"):
            self.display.run("xmodmap", "-e", f"keycode {spare + offset} = U{ord(character):04X}", check=True)
        doc = self.document("body")
        self.start(doc)
        # The first character the page lacks asks; Yes makes the document
        # Unicode, and what follows goes in as typed.
        self.type_text(" \u552f")
        self.wait_for_box("Character not in code page")
        self.key("y")
        self.wait_until_gone("Character not in code page")
        self.type_text("\u7136 \u2713 \U0001f600")
        self.assertEqual(self.boxes("Character not in code page"), [])
        self.menu(FILE_MENU, 3)
        self.wait_for_box("Save File")
        self.key("y")
        self.wait_until_gone("Save File")
        self.key("alt+F4")
        self.assertEqual(self.ended(), 0)
        typed = "body \u552f\u7136 \u2713 \U0001f600"
        self.assertEqual(self.texts(doc), [typed])
        info = subprocess.run([QVL, "info", doc], check=True, capture_output=True, text=True).stdout
        self.assertTrue(info.endswith(", code page UTF-8\n"), info)

        # Opened again, the text box holds the characters, not their bytes
        # in the locale's page.
        self.start(doc)
        self.click(TEXT_BOX)
        self.key("ctrl+a", "ctrl+c")
        self.assertEqual(self.copied_text(), typed)
        # So does the viewer, opened on the file by F5.
        self.key("F5")
        viewer = wait_for("the viewer", lambda: self.display.window("Application Help"), timeout=30.0)
        self.display.run("xdotool", "windowactivate", "--sync", str(viewer), check=True)
        time.sleep(0.5)
        self.key("Tab", "ctrl+a", "ctrl+c")
        self.assertEqual(self.copied_text(), typed)
        self.key("alt+F4")
        wait_for("the viewer to close", lambda: True if not self.display.window("Application Help") else None)
        self.display.run("xdotool", "windowactivate", "--sync", str(self.main), check=True)
        self.key("alt+F4")
        self.assertEqual(self.ended(), 0)

    # --- named pipes --------------------------------------------------

    def test_a_named_pipe_named_at_start_is_refused(self):
        pipe = os.path.join(self.folder, "pipe.qvl")
        os.mkfifo(pipe)

        def refused():
            self.wait_for_box("Open help file")
            self.key("Return")

        # The refusal names the pipe; the window then has no document and
        # closes without a question.
        self.start(pipe, before_window=refused)
        self.key("alt+F4")
        self.assertEqual(self.ended(), 0)
        self.assertEqual(self.recent_files(), [])

    def test_saving_onto_a_named_pipe_is_refused(self):
        doc = self.document("body")
        self.start(doc)
        # Another program puts a named pipe where the document was.
        os.remove(doc)
        os.mkfifo(doc)
        self.type_text("more")
        self.menu(FILE_MENU, 3)
        self.wait_for_box("Save File")
        self.key("y")
        # Refused at once, without waiting for a reader of the pipe: the
        # window answers again.
        self.wait_for_box("Save file")
        self.key("Return")
        self.wait_until_gone("Save file")
        self.key("alt+F4")
        self.wait_for_box(QUIT_CAPTION)
        self.key("n")
        self.assertEqual(self.ended(), 0)
        self.assertEqual(self.recent_files(), [])
        reader = os.open(doc, os.O_RDONLY | os.O_NONBLOCK)
        try:
            self.assertEqual(os.read(reader, 100), b"")
        finally:
            os.close(reader)

    # --- SIGTERM and SIGHUP -------------------------------------------

    def test_a_signal_ends_the_program_through_the_quit_question(self):
        for name in ("SIGTERM", "SIGHUP"):
            with self.subTest(name):
                number = getattr(signal, name)
                doc = self.document("body")
                self.start(doc)
                self.type_text(" typed")
                self.program.send_signal(number)
                self.wait_for_box(QUIT_CAPTION)
                # Cancel keeps the program and the document.
                self.key("Escape")
                self.wait_until_gone(QUIT_CAPTION)
                self.assertRunning(f"{name}, then Cancel")
                self.program.send_signal(number)
                self.wait_for_box(QUIT_CAPTION)
                self.key("y")
                self.assertEqual(self.ended(), 0)
                self.assertEqual(self.texts(doc), ["body typed"])

                # Nothing to ask about: the program ends at once.
                self.start(doc)
                self.program.send_signal(number)
                self.assertEqual(self.ended(), 0)

    def test_a_signal_while_the_quit_question_is_open_asks_once_it_is_answered(self):
        doc = self.document("body")
        self.start(doc)
        self.type_text(" typed")
        self.key("alt+F4")
        self.wait_for_box(QUIT_CAPTION)
        self.program.send_signal(signal.SIGTERM)
        self.assertRunning("SIGTERM while the quit question is open")
        first = self.boxes(QUIT_CAPTION)
        self.assertEqual(len(first), 1)
        self.key("Escape")
        # The signal's close comes once the first question is answered.
        wait_for("the second quit question", lambda: True if self.boxes(QUIT_CAPTION) not in ([], first) else None)
        time.sleep(0.3)
        self.key("n")
        self.assertEqual(self.ended(), 0)
        self.assertEqual(self.texts(doc), ["body"])


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit("usage: realwindow_test.py QUORVEL QVL CLIPBOARD_OWNER")
    QUORVEL, QVL, CLIPBOARD_OWNER = sys.argv[1:4]
    missing = [tool for tool in ("Xvfb", "openbox", "xdotool", "xmodmap") if shutil.which(tool) is None]
    if missing:
        print(f"skipped: {', '.join(missing)} not installed")
        sys.exit(77)
    unittest.main(argv=[sys.argv[0]], verbosity=2)
