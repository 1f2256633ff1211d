#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# The real quorvel under its own Xvfb and openbox, in an American English
# session with Debian's en_US dictionary: a misspelt word corrected through
# the text box's context menu with a real right click and real keys, and a
# word added to the personal word list through the menu key, each time
# with the saved file's bytes compared. Each test runs a copy of the
# program in a folder of its own, its data folder there too.
# Exits 77 (skipped) when Xvfb, openbox or xdotool is missing.
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from xdisplay import Display, wait_for  # noqa: E402

QUORVEL = QVL = None
MAIN_CAPTION = "Application to Create a Help File"
# Where things are in the window (menu bar included) at its creation size:
# the first line's second word in the text box, and the File menu's title.
SECOND_WORD = (320, 71)
FILE_MENU = (20, 9)
TEXT = "This sentense has a mistake."


class SpellingWindowTest(unittest.TestCase):
    def setUp(self):
        self.display = Display()
        self.folder = tempfile.mkdtemp(prefix="quorvel-spelling-")
        self.program_path = os.path.join(self.folder, "quorvel")
        shutil.copy2(QUORVEL, self.program_path)
        self.data_home = os.path.join(self.folder, "data")
        self.program = None

    def tearDown(self):
        if self.program is not None and self.program.poll() is None:
            self.program.kill()
            self.program.wait()
        self.display.close()
        shutil.rmtree(self.folder, ignore_errors=True)

    def document(self, text):
        source = os.path.join(self.folder, "doc.md")
        with open(source, "w") as f:
            f.write(f"# Topic\n{text}\n")
        path = os.path.join(self.folder, "doc.qvl")
        subprocess.run([QVL, "build", source, "-o", path], check=True)
        return path

    def start(self, document):
        env = {k: v for k, v in self.display.env.items() if k not in ("LC_ALL", "LC_MESSAGES", "LANGUAGE")}
        env.update(QT_QPA_PLATFORM="xcb", LANG="en_US.UTF-8", XDG_DATA_HOME=self.data_home)
        self.program = subprocess.Popen([self.program_path, document], env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.main = wait_for("the main window", lambda: self.display.window(MAIN_CAPTION), timeout=30.0)
        self.display.run("xdotool", "windowactivate", "--sync", str(self.main), check=True)
        # The dictionary is read and the text checked once the window shows:
        # within half a second here, sanitized or not; more on a busy machine.
        time.sleep(2.5)

    def key(self, *keys):
        self.display.run("xdotool", "key", "--delay", "80", *keys, check=True)
        time.sleep(0.3)

    def click(self, at, button=1):
        info = self.display.run("xwininfo", "-id", str(self.main), check=True)
        left = int(re.search(r"Absolute upper-left X:\s+(-?\d+)", info).group(1))
        top = int(re.search(r"Absolute upper-left Y:\s+(-?\d+)", info).group(1))
        self.display.run("xdotool", "mousemove", "--sync", str(left + at[0]), str(top + at[1]), check=True)
        self.display.run("xdotool", "click", str(button), check=True)
        time.sleep(0.5)

    def save_and_quit(self):
        """File > Save, Yes to its question, then the close box's keys."""
        self.click(FILE_MENU)
        self.key("Down", "Down", "Down", "Return")
        wait_for("the save question", lambda: self.display.window("Save File"), timeout=20.0)
        time.sleep(0.3)
        self.key("y")
        self.quit()

    def quit(self):
        wait_for("the window to take keys", lambda: None if self.display.window("Save File") else True)
        self.key("alt+F4")
        try:
            self.assertEqual(self.program.wait(timeout=30), 0)
        except subprocess.TimeoutExpired:
            self.fail("quorvel did not end (a question left open?)")

    def read(self, path):
        with open(path, "rb") as f:
            return f.read()

    def test_a_suggestion_picked_with_a_right_click(self):
        doc = self.document(TEXT)
        original = self.read(doc)
        self.start(doc)
        self.click(SECOND_WORD, button=3)
        # The menu opens at the pointer with the best suggestion first.
        self.key("Down", "Return")
        self.save_and_quit()
        # The word has as many letters as before: only its bytes changed.
        self.assertEqual(self.read(doc), original.replace(b"sentense", b"sentence"))

    def test_a_word_added_through_the_menu_key(self):
        doc = self.document("Quorvel writes help.")
        original = self.read(doc)
        self.start(doc)
        # A click puts the caret into the first word; the menu key opens the
        # menu for the word at the caret.
        self.click((SECOND_WORD[0] - 40, SECOND_WORD[1]))
        self.key("Menu")
        # The word's suggestions, "Add to dictionary", "Ignore", then the
        # seven written entries and the dictionary choice: nine up from the
        # bottom.
        self.key(*["Up"] * 9, "Return")
        self.quit()
        self.assertEqual(self.read(doc), original)
        words = os.path.join(self.data_home, "Marrowfen", "appQuorvel", "words.txt")
        self.assertEqual(self.read(words), b"Quorvel\n")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: spellingwindow_test.py QUORVEL QVL")
    QUORVEL, QVL = sys.argv[1:3]
    missing = [tool for tool in ("Xvfb", "openbox", "xdotool") if shutil.which(tool) is None]
    if missing:
        print(f"skipped: {', '.join(missing)} not installed")
        sys.exit(77)
    unittest.main(argv=[sys.argv[0]], verbosity=2)
