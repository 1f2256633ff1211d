#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# The real quorvel and qvl-view on a desktop of their own (Xvfb, openbox, a
# private D-Bus session with the accessibility bus), driven with real keys
# and read back through the AT-SPI tree, as a screen reader reads them: the
# search's last match after "No more found", the focus at start-up, F10,
# the Item menu's Undo and Redo keys, and the names and roles of the controls. Exits 77 (skipped) only when a piece
# of such a desktop is not installed.
import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "support"))
import desktop as desk  # noqa: E402

BIN = None
MAIN_CAPTION = "Application to Create a Help File"
DESKTOP = None
TREE = None


def setUpModule():
    global DESKTOP, TREE
    DESKTOP = desk.Desktop()
    TREE = desk.AccessibilityTree(DESKTOP)


def tearDownModule():
    if DESKTOP is not None:
        DESKTOP.close()


class ProgramTest(unittest.TestCase):
    """Starts the programs on the shared desktop and ends them after each test."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="quorvel-desktop-test-")
        self.programs = []

    def tearDown(self):
        for program in self.programs:
            DESKTOP.stop(program)
        self.folder.cleanup()

    def build(self, name, markdown):
        """A help file built from Markdown with qvl."""
        source = Path(self.folder.name) / (name + ".md")
        source.write_text(markdown)
        target = Path(self.folder.name) / (name + ".qvl")
        subprocess.run([os.path.join(BIN, "qvl"), "build", str(source), "-o", str(target)], check=True,
                       capture_output=True)
        return str(target)

    def start(self, program, *arguments, caption, app):
        """Starts a program, waits for its window; its X id and AT-SPI node."""
        self.programs.append(DESKTOP.start(os.path.join(BIN, program), *arguments))
        window = desk.wait_for(f"the window {caption!r}", lambda: DESKTOP.window(caption))
        DESKTOP.activate(window)
        node = desk.wait_for(f"{caption!r} in the AT-SPI tree",
                             lambda: (a := TREE.application(app)) and TREE.window(a, caption))
        return window, node

    def start_quorvel(self, document):
        return self.start("quorvel", document, caption=MAIN_CAPTION, app="quorvel")

    def wait_active(self, caption):
        desk.wait_for(f"{caption!r} to be the active window", lambda: DESKTOP.active_window_name() == caption)


class SearchTest(ProgramTest):
    def text_box(self, main):
        # The main window's one text control.
        return desk.wait_for("the text box", lambda: TREE.find(main, role="text"))

    def wait_selection(self, box, expected, step):
        try:
            desk.wait_for(f"the selection {expected}", lambda: TREE.selection(box) == expected, timeout=10)
        except AssertionError:
            self.fail(f"{step}: selection {TREE.selection(box)}, expected {expected}")

    def test_last_match_is_shown_again_after_no_more_found(self):
        _, main = self.start_quorvel(self.build("fruit", "# Fruit\n\nbanana\n"))
        box = self.text_box(main)
        # Find "a" without Whole word: Tab to the check box, Space clears it.
        DESKTOP.key("ctrl+f")
        self.wait_active("Text to Find")
        DESKTOP.type("a")
        DESKTOP.key("Tab", "space", "Return")
        self.wait_active(MAIN_CAPTION)
        self.wait_selection(box, (1, 2), "Find")
        steps = [("F3", (3, 4)), ("F3", (5, 6)), ("F3", "No more found", (5, 6)),
                 ("shift+F3", (3, 4)), ("shift+F3", (1, 2)), ("shift+F3", "No more found", (1, 2)),
                 ("F3", (3, 4))]
        for step, (key, *report, selection) in enumerate(steps, 1):
            DESKTOP.key(key)
            if report:
                # The report's caption is the search text.
                self.wait_active("a")
                DESKTOP.key("Return")
                self.wait_active(MAIN_CAPTION)
            self.wait_selection(box, selection, f"step {step}: {key}")

class KeyboardTest(ProgramTest):
    def sample(self):
        return self.build("sample", "# First\n\none\n\n## Second\n\ntwo\n\n# Third\n\nthree\n")

    def test_the_outline_has_the_keyboard_at_start_up(self):
        _, main = self.start_quorvel(self.sample())
        tree = desk.wait_for("the tree", lambda: TREE.find(main, role="tree"))
        desk.wait_for("the tree to have the focus", lambda: TREE.has_state(tree, "focused"), timeout=10)
        # The arrow keys move through it at once.
        DESKTOP.key("Down")
        desk.wait_for("the second item shown", lambda: TREE.find(main, role="label", name="     Second"), timeout=10)

    def test_f10_opens_a_menu_in_both_windows(self):
        # The menu takes the keyboard: the arrow keys and Enter choose from
        # it. The main window: the menu bar's first menu, Left goes round to
        # Help, Up to its last entry, About. The viewer: its outline's menu,
        # whose first entry is Find text.
        cases = [("quorvel", [self.sample()], MAIN_CAPTION, ["Left", "Up"], "About Quorvel"),
                 ("qvl-view", [self.sample(), "Sample Help"], "Sample Help", ["Down"], "Text to Find")]
        for program, arguments, caption, keys, opened in cases:
            with self.subTest(program=program):
                self.start(program, *arguments, caption=caption, app=program)
                DESKTOP.key("F10")
                DESKTOP.key(*keys, "Return")
                self.wait_active(opened)
                DESKTOP.key("Escape")
                self.wait_active(caption)

class HistoryKeysTest(ProgramTest):
    def test_alt_backspace_takes_back_stored_typing_and_shift_makes_it_again(self):
        _, main = self.start_quorvel(self.build("sample", "# First\n\none\n\n## Second\n\ntwo\n\n# Third\n\nthree\n"))
        tree = desk.wait_for("the tree", lambda: TREE.find(main, role="tree"))
        desk.wait_for("the tree to have the focus", lambda: TREE.has_state(tree, "focused"), timeout=10)
        box = desk.wait_for("the text box", lambda: TREE.find(main, role="text"))

        def shown(label, text):
            desk.wait_for(f"{label!r} shown with {text!r}",
                          lambda: TREE.find(main, role="label", name="     " + label) is not None
                          and TREE.Atspi.Text.get_text(box, 0, -1) == text, timeout=10)

        # Typed into Second, stored when Third is selected: one step.
        DESKTOP.key("Down")
        shown("Second", "two")
        DESKTOP.key("F2")
        DESKTOP.type("xyz")
        DESKTOP.key("F2", "Down")
        shown("Third", "three")
        DESKTOP.key("alt+BackSpace")
        shown("Second", "two")
        DESKTOP.key("shift+alt+BackSpace")
        shown("Second", "xyztwo")


class ScreenReaderTest(ProgramTest):
    """The names, roles and relations a screen reader reads, and the About
    box's addresses reached and opened from the keyboard."""

    def setUp(self):
        super().setUp()
        # The desktop's opener of mail and web addresses, which records them.
        self.opened = Path(self.folder.name) / "opened"
        tools = Path(self.folder.name) / "bin"
        tools.mkdir()
        opener = tools / "xdg-open"
        opener.write_text(f'#!/bin/sh\nprintf "%s\\n" "$1" >> "{self.opened}"\n')
        opener.chmod(0o755)
        self.env = {"PATH": f"{tools}:{os.environ['PATH']}"}

    def start_with_opener(self, program, *arguments, caption, app):
        self.programs.append(DESKTOP.start(os.path.join(BIN, program), *arguments, env=self.env))
        window = desk.wait_for(f"the window {caption!r}", lambda: DESKTOP.window(caption))
        DESKTOP.activate(window)
        return desk.wait_for(f"{caption!r} in the AT-SPI tree",
                             lambda: (a := TREE.application(app)) and TREE.window(a, caption))

    def opened_addresses(self):
        return self.opened.read_text().splitlines() if self.opened.exists() else []

    def assertControls(self, window, expected):
        """Each (role, name) is a control of window."""
        for role, name in expected:
            self.assertIsNotNone(TREE.find(window, role=role, name=name), f"no {role} named {name!r}")

    def test_both_windows_and_their_controls_have_names_and_roles(self):
        sample = self.build("sample", "# First\n\none\n")
        cases = [("quorvel", [sample], MAIN_CAPTION), ("qvl-view", [sample, "Sample Help"], "Sample Help")]
        for program, arguments, caption in cases:
            with self.subTest(program=program):
                window = self.start_with_opener(program, *arguments, caption=caption, app=program)
                self.assertEqual(window.get_role_name(), "frame")
                self.assertControls(window, [("tree", "Outline"), ("text", "Item text")])

    def test_the_input_box_field_is_labelled_by_its_prompt(self):
        self.start_with_opener("quorvel", self.build("sample", "# First\n\none\n"), caption=MAIN_CAPTION,
                               app="quorvel")
        DESKTOP.key("ctrl+f")
        self.wait_active("Text to Find")
        app = TREE.application("quorvel")
        box = desk.wait_for("the input box", lambda: TREE.window(app, "Text to Find"))
        self.assertEqual(box.get_role_name(), "dialog")
        field = desk.wait_for("its focused field", lambda: TREE.focused(box))
        self.assertEqual(field.get_role_name(), "text")
        self.assertEqual(field.get_name(), "Find:")
        self.assertEqual(TREE.labelled_by(field), ["Find:"])
        DESKTOP.key("Escape")

    def test_about_box_addresses_are_reached_and_opened_from_the_keyboard(self):
        self.start_with_opener("quorvel", self.build("sample", "# First\n\none\n"), caption=MAIN_CAPTION,
                               app="quorvel")
        # Help, About through the keyboard.
        DESKTOP.key("F10", "Left", "Up", "Return")
        self.wait_active("About Quorvel")
        box = desk.wait_for("the About box", lambda: TREE.window(TREE.application("quorvel"), "About Quorvel"))
        links = TREE.find_all(box, role="link")
        self.assertEqual([link.get_name() for link in links],
                         ["help@marrowfen.example", "https://marrowfen.example/quorvel"])
        # Tab reaches each address; Enter opens the mail address, Space the
        # web address; a screen reader's press opens it as well.
        DESKTOP.key("Tab")
        desk.wait_for("the mail address focused", lambda: TREE.has_state(links[0], "focused"), timeout=10)
        DESKTOP.key("Return")
        desk.wait_for("the mail opened", lambda: self.opened_addresses() == ["mailto:help@marrowfen.example?"],
                      timeout=10)
        DESKTOP.key("Tab")
        desk.wait_for("the web address focused", lambda: TREE.has_state(links[1], "focused"), timeout=10)
        DESKTOP.key("space")
        web = "https://marrowfen.example/quorvel"
        desk.wait_for("the web address opened", lambda: self.opened_addresses()[1:] == [web], timeout=10)
        names = TREE.action_names(links[1])
        self.assertIn("Press", names)
        TREE.Atspi.Action.do_action(links[1], names.index("Press"))
        desk.wait_for("the web address opened again", lambda: self.opened_addresses()[2:] == [web], timeout=10)
        # The box is still open; Escape closes it.
        DESKTOP.key("Escape")
        self.wait_active(MAIN_CAPTION)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit("usage: desktop_test.py BIN_FOLDER [TEST...]")
    BIN = sys.argv[1]
    missing = desk.missing_pieces()
    if missing and not sys.executable.startswith("/usr/bin/") and os.access("/usr/bin/python3", os.X_OK):
        # Debian's bindings of AT-SPI belong to its own Python.
        os.execv("/usr/bin/python3", ["/usr/bin/python3", *sys.argv])
    if missing:
        print(f"skipped: {', '.join(missing)} not installed")
        sys.exit(77)
    unittest.main(argv=[sys.argv[0], *sys.argv[2:]], verbosity=2)
