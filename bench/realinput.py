#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# The main window's interactive commands measured as a user makes them: the
# real quorvel on an X display of its own (Xvfb, openbox, a private D-Bus
# session with the accessibility bus), driven with real keys and clicks
# through xdotool, on documents of 1,000 to 1,000,000 items (every topic with
# three notes). Each command is timed as the CPU time of the program's main
# thread from its input until the thread has been quiet for a while (the
# quiet spell itself is not counted); each round's result is read back
# through the AT-SPI tree, as a screen reader reads it, and a round whose
# result only showed after the thread went quiet is left out. Beside them,
# in the same run: the idle noise, a key the window does nothing with, and
# qvl-view's own Expand topics and Collapse topics on the same file.
#
#   realinput.py BIN_DIR [--sizes 1000,100000,1000000] [--rounds 7]
#                [--data FOLDER] [--json OUT] [--offscreen SCALE_BENCH.json]
#
# BIN_DIR holds quorvel, qvl-view and qvl (a Release build, e.g.
# build-bench/bin). --offscreen names the JSON output of scale_bench's
# interactive cases, whose medians are printed beside the real ones.
import argparse
import json
import os
import signal
import statistics
import struct
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tests" / "support"))
import desktop as desk  # noqa: E402

MAIN_CAPTION = "Application to Create a Help File"
VIEWER_CAPTION = "Scale Help"
LONG_TEXT = 60000
FRAME_MS = 16.0
# The thread counts as done once its CPU time has not moved for this long;
# it must stay below half a blinking caret's period (0.5 s), or a window
# with an open title editor or text box never goes quiet.
QUIET_SECONDS = 0.3
# A recovery copy is laid out about three seconds after the last change;
# rounds that change the document wait it out before the next input.
RECOVERY_SECONDS = 3.4


# --- the documents ------------------------------------------------------------

def title(i):
    return ("Topic " if i % 4 == 0 else "Note ") + str(i) + " of the product's help"


def text_of(i):
    return "\r\n".join("Line %d of item %d: The Quick brown fox jumps over the lazy dog, again and Again." % (l, i)
                       for l in range(6))


def long_text(size):
    line = "The quick brown fox jumps over the lazy dog while the help is written."
    out = []
    length = 0
    while length < size:
        piece = line[:min(len(line), size - length)]
        out.append(piece)
        length += len(piece)
        if length + 2 <= size:
            out.append("\r\n")
            length += 2
    text = "".join(out)
    return (text + "." * size)[:size]


def middle_topic(count):
    """The item number (0-based) of the topic in the middle of the outline."""
    return 4 * ((count // 4) // 2)


def make_document(path, count):
    """A help file of count items of about 500 bytes, a topic every fourth
    item; the first note of the middle topic holds a 60,000-byte text."""
    if path.exists():
        return
    long_item = middle_topic(count) + 1
    part = path.with_suffix(".part")
    with open(part, "wb") as out:
        out.write(struct.pack("<i", count))
        for pass_ in ("texts", "titles"):
            block = []
            for i in range(count):
                if pass_ == "texts":
                    s = (long_text(LONG_TEXT) if i == long_item else text_of(i)).encode("cp1252")
                else:
                    s = title(i).encode("cp1252")
                block.append(struct.pack("<H", len(s)) + s)
                if len(block) >= 4096:
                    out.write(b"".join(block))
                    block = []
            out.write(b"".join(block))
        out.write(b"".join(struct.pack("<i", 0 if i % 4 == 0 else 1) for i in range(count)))
        out.write(struct.pack("<ii", 8, 1) * count)
        help_title = VIEWER_CAPTION.encode("cp1252")
        out.write(struct.pack("<H", len(help_title)) + help_title)
    part.rename(path)


# --- the main thread's CPU time -------------------------------------------------

def thread_cpu_ns(pid):
    """The time the process's main thread has run on a CPU, in nanoseconds."""
    with open(f"/proc/{pid}/task/{pid}/schedstat") as stat:
        return int(stat.read().split()[0])


class LateResult(Exception):
    """The command's result showed only after the thread had gone quiet."""


class Program:
    """A program started on the desktop, its window and its main thread."""

    def __init__(self, bench, command, caption, app):
        self.bench = bench
        self.desktop = bench.desktop
        env = dict(self.desktop.env, QT_QPA_PLATFORM="xcb")
        if bench.accessible:
            env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.pid = self.process.pid
        self.caption = caption
        self.window = desk.wait_for(f"the window {caption!r}", lambda: self.desktop.window(caption), timeout=300)
        self.desktop.activate(self.window)
        # From the start to the first quiet spell: the file read and shown.
        self.start_up = self.wait_quiet(timeout=600) / 1e6
        self.node = None
        if bench.accessible:
            tree = bench.atspi
            self.node = desk.wait_for(f"{caption!r} in the AT-SPI tree",
                                      lambda: (a := tree.application(app)) and tree.window(a, caption), timeout=60)
            self.wait_quiet()

    def close(self):
        # Killed: the window holds unsaved changes, and a quit would ask.
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGKILL)
            self.process.wait()

    def cpu(self):
        return thread_cpu_ns(self.pid)

    def wait_quiet(self, timeout=600.0):
        """Waits until the main thread's CPU time has not moved for the quiet
        spell; returns that CPU time."""
        last = self.cpu()
        changed = time.monotonic()
        deadline = changed + timeout
        while True:
            time.sleep(0.002)
            now = self.cpu()
            t = time.monotonic()
            if now != last:
                last, changed = now, t
            elif t - changed >= self.bench.quiet:
                return last
            if t > deadline:
                raise AssertionError(f"{self.caption!r} did not go quiet within {timeout:.0f} s")

    def measure(self, send, changes=True):
        """The main thread's CPU time, in ms, from the input send() makes
        until the thread is quiet again, the quiet spell left out. changes:
        the input changes the document, which lays out a recovery copy about
        three seconds later; an input that could meet that copy waits until
        it is made."""
        if self.bench.last_change is not None and time.monotonic() - self.bench.last_change > 2.0:
            self.bench.settle(self)
        self.wait_quiet()
        if changes:
            self.bench.last_change = time.monotonic()
        started = time.time()
        before = self.cpu()
        send()
        # The input must reach the thread: it wakes up for it.
        deadline = time.monotonic() + 30
        while self.cpu() == before:
            if time.monotonic() > deadline:
                raise AssertionError("the program did not wake up for the input")
            time.sleep(0.001)
        after = self.wait_quiet()
        self.bench.check_no_recovery_copy(started)
        return (after - before) / 1e6

    # Input, as xdotool sends it to the window that has the focus.
    def keys(self, *keys):
        self.desktop.run("xdotool", "key", "--delay", "30", *keys, check=True)

    def type(self, text):
        self.desktop.run("xdotool", "type", "--delay", "30", text, check=True)

    def key_then_quiet(self, *keys):
        self.keys(*keys)
        self.wait_quiet()

    def wait_active(self, caption):
        desk.wait_for(f"{caption!r} to be the active window",
                      lambda: self.desktop.active_window_name() == caption, timeout=120)

    def check(self, what, holds, late_ok=False):
        """The command's result as the screen reader reads it, right after
        the thread went quiet. A result that shows only later means the
        measurement stopped early: the round is left out. Without the
        accessibility bridge nothing is checked."""
        if not self.bench.accessible or holds():
            return
        desk.wait_for(what, holds, timeout=30)
        if not late_ok:
            raise LateResult(what)


def find_control(tree, node, role, accept=lambda n: True):
    """The first control of that role below node, never looking into the
    rows of a tree or list (a million of them)."""
    for child in tree.children(node):
        r = child.get_role_name()
        if r == role and accept(child):
            return child
        if r in ("tree", "list", "table", "tree table", "menu bar", "menu"):
            continue
        found = find_control(tree, child, role, accept)
        if found is not None:
            return found
    return None


class Outline:
    """The outline of a window as a screen reader reads it."""

    def __init__(self, atspi, program):
        self.atspi = atspi
        self.tree_node = desk.wait_for("the outline", lambda: find_control(atspi, program.node, "tree"))

    def rows(self):
        return self.tree_node.get_child_count()

    def row(self, index):
        return self.tree_node.get_child_at_index(index)

    def row_name(self, index):
        row = self.row(index)
        return row.get_name() if row is not None else None

    def is_topic_row(self, index):
        return self.atspi.has_state(self.row(index), "expandable") or self.atspi.has_state(self.row(index), "expanded")

    def row_centre(self, index):
        """The centre of a row on the screen; the row must be in view."""
        screen = self.atspi.Atspi.CoordType.SCREEN
        box = self.atspi.Atspi.Component.get_extents(self.row(index), screen)
        view = self.atspi.Atspi.Component.get_extents(self.tree_node, screen)
        x, y = box.x + box.width // 2, box.y + box.height // 2
        if not (view.y <= box.y and box.y + box.height <= view.y + view.height):
            raise AssertionError(f"row {index} is not in view")
        return x, y


class MainWindow(Program):
    def __init__(self, bench, bin_dir, document, count):
        super().__init__(bench, [str(bin_dir / "quorvel"), str(document)], MAIN_CAPTION, "quorvel")
        self.count = count
        self.outline = self.label = self.box = None
        if not bench.accessible:
            return
        atspi = bench.atspi
        self.outline = Outline(atspi, self)
        self.label = desk.wait_for("the title label", lambda: find_control(
            atspi, self.node, "label", lambda n: (n.get_name() or "").startswith("     ")))
        self.box = desk.wait_for("the text box", lambda: find_control(atspi, self.node, "text"))

    def shown_title(self):
        # Expand all and Collapse all show the title without the label's
        # five leading blanks.
        return (self.label.get_name() or "").lstrip(" ")

    def text_length(self):
        return self.bench.atspi.Atspi.Text.get_character_count(self.box)

    def select_topic(self, i):
        """Selects topic i by typing the start of its title into the tree."""
        self.type(title(i)[:len(f"Topic {i} of")])
        self.wait_quiet()
        if self.bench.accessible:
            desk.wait_for(f"topic {i} selected", lambda: self.shown_title() == title(i), timeout=60)
        # Past the type-ahead's interval, so the next letter starts afresh.
        time.sleep(0.5)

    # The Item menu from the keyboard: F10 opens the bar's first menu, Right
    # the Item menu on its first entry; Down passes over an entry that
    # cannot be chosen (Move to while no move is pending).
    ITEM = ["Add Topic", "Add Note", "Change Level", "Move", "Move to", "Rename", "Delete item", "Print item",
            "Expand all", "Collapse all"]

    def open_item_entry(self, entry):
        entries = [e for e in self.ITEM if e != "Move to" or entry == "Move to"]
        self.key_then_quiet("F10")
        self.key_then_quiet("Right", *(["Down"] * entries.index(entry)))

    def ensure_expanded(self):
        # Without the screen reader's view the rows are not known: Expand
        # all is chosen anyway.
        if not self.bench.accessible or self.outline.rows() != self.count:
            self.open_item_entry("Expand all")
            self.key_then_quiet("Return")
            self.check("all topics open", lambda: self.outline.rows() == self.count, late_ok=True)

class Viewer(Program):
    def __init__(self, bench, bin_dir, document):
        super().__init__(bench, [str(bin_dir / "qvl-view"), str(document), VIEWER_CAPTION], VIEWER_CAPTION,
                         "qvl-view")
        self.outline = Outline(bench.atspi, self) if bench.accessible else None



# --- the run ---------------------------------------------------------------------

class Bench:
    def __init__(self, bin_dir, rounds, accessible, quiet=QUIET_SECONDS):
        self.bin_dir = bin_dir
        self.quiet = quiet
        # The names of the groups of rounds to run (all when empty).
        self.only = set()
        self.rounds = rounds
        self.accessible = accessible
        self.desktop = desk.Desktop()
        self.atspi = desk.AccessibilityTree(self.desktop)
        self.recovery = Path(self.desktop.env["XDG_STATE_HOME"])
        self.results = {}
        self.left_out = {}
        # When the last input that changed the document was sent, until the
        # recovery copy of it has been made.
        self.last_change = None

    def settle(self, program):
        """Waits until the recovery copy of the last change has been laid
        out, so that no measurement counts it."""
        if self.last_change is not None:
            time.sleep(max(0.0, self.last_change + RECOVERY_SECONDS - time.monotonic()))
            self.last_change = None
        program.wait_quiet()

    def close(self):
        self.desktop.close()

    def check_no_recovery_copy(self, since):
        """A recovery copy laid out during a measurement would be counted
        with it; the rounds wait for it, so one is a fault of the run."""
        for folder, _, files in os.walk(self.recovery):
            for name in files:
                if os.stat(os.path.join(folder, name)).st_mtime >= since:
                    raise LateResult("a recovery copy was written during the measurement")

    def record(self, size, name, value):
        self.results.setdefault(name, {}).setdefault(size, []).append(value)

    def rounds_of(self, size, name, one_round):
        """Runs one_round rounds times; a round whose result came late is
        left out and run again (at most as often as there are rounds)."""
        if self.only and name not in self.only:
            return
        done = 0
        tries = 0
        while done < self.rounds and tries < 2 * self.rounds:
            tries += 1
            try:
                for key, value in one_round().items():
                    self.record(size, key, value)
                done += 1
            except LateResult as late:
                self.left_out.setdefault(name, {}).setdefault(size, []).append(str(late))
                print(f"    {name}: a round left out ({late})", flush=True)
        if done < self.rounds:
            raise AssertionError(f"{name} at {size}: only {done} of {self.rounds} rounds valid")

    def run_size(self, size, document):
        print(f"{size:,} items: quorvel", flush=True)
        w = MainWindow(self, self.bin_dir, document, size)
        self.record(size, "Start-up with the document, until quiet", w.start_up)
        try:
            self.main_window_cases(size, w)
        finally:
            w.close()
        print(f"{size:,} items: qvl-view", flush=True)
        v = Viewer(self, self.bin_dir, document)
        self.record(size, "Viewer: start-up with the document, until quiet", v.start_up)
        try:
            self.viewer_cases(size, v)
        finally:
            v.close()

    def main_window_cases(self, size, w):
        topic = middle_topic(size)
        topics = size // 4
        out = w.outline
        name = title(topic)

        # Floors: the idle thread over one second, and a key the window
        # does nothing with (Shift alone) from the X server to quiet.
        def idle():
            w.wait_quiet()
            before = w.cpu()
            time.sleep(1.0)
            return {"Idle noise (ms a second)": (w.cpu() - before) / 1e6}
        self.rounds_of(size, "idle", idle)
        self.rounds_of(size, "shift", lambda: {
            "A key the window ignores (Shift)": w.measure(lambda: w.keys("shift"), changes=False)})

        # Expand all and Collapse all, the middle topic selected.
        w.ensure_expanded()
        w.select_topic(topic)

        def collapse_expand():
            w.open_item_entry("Collapse all")
            collapse = w.measure(lambda: w.keys("Return"), changes=False)
            w.check("only the topics shown", lambda: out.rows() == topics and w.shown_title() == name)
            w.open_item_entry("Expand all")
            expand = w.measure(lambda: w.keys("Return"), changes=False)
            w.check("every item shown", lambda: out.rows() == size and w.shown_title() == name)
            return {"Collapse all": collapse, "Expand all": expand}
        self.rounds_of(size, "collapse/expand", collapse_expand)

        def settle():
            # The recovery copy of the round's changes is made before the
            # next round's input.
            self.settle(w)

        # Add topic and Return on its title, then Undo (Alt+Backspace).
        def add_topic():
            w.open_item_entry("Add Topic")
            add = w.measure(lambda: w.keys("Return"))
            named = w.measure(lambda: w.keys("Return"))
            w.check("a topic added after the topic's notes",
                    lambda: out.rows() == size + 1 and out.row_name(topic + 4) == "Add Topic"
                    and w.shown_title() == "Add Topic")
            undo = w.measure(lambda: w.keys("alt+BackSpace"))
            w.check("the added topic taken back",
                    lambda: out.rows() == size and out.row_name(topic + 4) == title(topic + 4))
            settle()
            w.ensure_expanded()
            w.select_topic(topic)
            return {"Add topic (menu)": add, "Add topic: Return on its title": named,
                    "Add topic with Return on its title": add + named, "Undo of Add topic": undo}
        self.rounds_of(size, "add", add_topic)

        # Delete item on the topic, answered Yes (Return), then Undo.
        def delete_topic():
            w.open_item_entry("Delete item")
            w.keys("Return")
            w.wait_active(name)
            w.wait_quiet()
            delete = w.measure(lambda: w.keys("Return"))
            w.check("the topic deleted with its notes",
                    lambda: out.rows() == size - 4 and out.row_name(topic) == title(topic + 4)
                    and w.shown_title() == title(topic + 4))
            undo = w.measure(lambda: w.keys("alt+BackSpace"))
            w.check("the topic back with its notes",
                    lambda: out.rows() == size and out.row_name(topic) == name
                    and out.row_name(topic + 3) == title(topic + 3))
            settle()
            w.ensure_expanded()
            w.select_topic(topic)
            return {"Delete a topic with its notes": delete, "Undo of Delete item": undo}
        self.rounds_of(size, "delete", delete_topic)

        # Change Level: the topic with its notes becomes notes of the topic
        # before it; then Undo.
        def change_level():
            w.open_item_entry("Change Level")
            w.keys("Return")
            w.wait_active(name)
            w.wait_quiet()
            change = w.measure(lambda: w.keys("Return"))
            w.check("the topic and its notes become notes",
                    lambda: out.rows() == size and out.row_name(topic) == name and not out.is_topic_row(topic)
                    and out.row_name(topic + 1) == title(topic + 1))
            undo = w.measure(lambda: w.keys("alt+BackSpace"))
            w.check("the topic back", lambda: out.row_name(topic) == name and out.is_topic_row(topic))
            settle()
            w.ensure_expanded()
            w.select_topic(topic)
            return {"Change level of a topic with its notes": change, "Undo of Change Level": undo}
        self.rounds_of(size, "change level", change_level)

        # Move on the topic (its notice answered with Return), Down to the
        # topic two further on, Move to answered Yes; then Undo.
        def move_to():
            w.open_item_entry("Move")
            w.keys("Return")
            w.wait_active(name)
            w.key_then_quiet("Return")
            w.wait_active(MAIN_CAPTION)
            w.key_then_quiet(*(["Down"] * 8))
            w.check("the target selected", lambda: w.shown_title() == title(topic + 8), late_ok=True)
            w.open_item_entry("Move to")
            w.keys("Return")
            w.wait_active(name)
            w.wait_quiet()
            move = w.measure(lambda: w.keys("Return"))
            w.check("the topic moved after the target's notes",
                    lambda: out.row_name(topic) == title(topic + 4) and out.row_name(topic + 8) == name
                    and w.shown_title() == name)
            undo = w.measure(lambda: w.keys("alt+BackSpace"))
            w.check("the topic back at its place",
                    lambda: out.row_name(topic) == name and out.row_name(topic + 4) == title(topic + 4))
            settle()
            w.ensure_expanded()
            w.select_topic(topic)
            return {"Move to: a topic with its notes": move, "Undo of Move to": undo}
        self.rounds_of(size, "move", move_to)

        # A click on the note holding the long text, its topic selected.
        note = topic + 1

        def click_text():
            # The topic selected with its first note in view below it.
            w.select_topic(topic)
            w.key_then_quiet("Down")
            w.key_then_quiet("Up")
            x, y = out.row_centre(note)
            w.desktop.run("xdotool", "mousemove", "--sync", str(x), str(y), check=True)
            w.wait_quiet()
            click = w.measure(lambda: w.desktop.run("xdotool", "click", "1", check=True), changes=False)
            w.check("the long text shown",
                    lambda: w.shown_title() == title(note) and w.text_length() >= LONG_TEXT * 9 // 10)
            return {"Click an item of a 60,000-byte text": click}
        if self.accessible:
            # The row's place on the screen comes from the screen reader's view.
            self.rounds_of(size, "click", click_text)

        # One key typed into the long text: F2 gives the text box the
        # keyboard, the caret at its start.
        w.select_topic(topic)
        w.key_then_quiet("Down")
        w.key_then_quiet("F2")
        w.check("the long text shown",
                lambda: w.shown_title() == title(note) and w.text_length() >= LONG_TEXT * 9 // 10, late_ok=True)

        def type_key():
            before = w.text_length() if self.accessible else 0
            typed = w.measure(lambda: w.keys("x"))
            w.check("the key typed", lambda: w.text_length() == before + 1)
            settle()
            return {"Type a key into a 60,000-byte text": typed}
        self.rounds_of(size, "type", type_key)

        def idle_in_text():
            w.wait_quiet()
            before = w.cpu()
            time.sleep(1.0)
            return {"Idle noise in the text box (ms a second)": (w.cpu() - before) / 1e6}
        self.rounds_of(size, "idle text", idle_in_text)

    def viewer_cases(self, size, v):
        out = v.outline
        topics = size // 4
        # The outline's menu from F10: Find text, Next, Prev, Find cancel,
        # then Expand topics and Collapse topics.
        def choose(entry_downs):
            v.key_then_quiet("F10")
            v.key_then_quiet(*(["Down"] * entry_downs))

        def expand_collapse():
            choose(5)
            expand = v.measure(lambda: v.keys("Return"), changes=False)
            v.check("the viewer's topics open", lambda: out.rows() == size)
            choose(6)
            collapse = v.measure(lambda: v.keys("Return"), changes=False)
            v.check("the viewer's topics closed", lambda: out.rows() == topics)
            return {"Viewer: Expand topics": expand, "Viewer: Collapse topics": collapse}
        self.rounds_of(size, "viewer", expand_collapse)
        if not self.accessible:
            return

        # The same click on the note of the long text, in the viewer's
        # read-only text box.
        choose(5)
        v.key_then_quiet("Return")
        v.check("the viewer's topics open", lambda: out.rows() == size, late_ok=True)
        atspi = self.atspi
        box = desk.wait_for("the viewer's text box", lambda: find_control(atspi, v.node, "text"))
        length = atspi.Atspi.Text.get_character_count
        topic = middle_topic(size)

        def click_text():
            v.type(title(topic)[:len(f"Topic {topic} of")])
            v.wait_quiet()
            time.sleep(0.5)
            v.key_then_quiet("Down")
            v.key_then_quiet("Up")
            v.check("the topic's text shown", lambda: 0 < length(box) < 1000, late_ok=True)
            x, y = out.row_centre(topic + 1)
            v.desktop.run("xdotool", "mousemove", "--sync", str(x), str(y), check=True)
            v.wait_quiet()
            click = v.measure(lambda: v.desktop.run("xdotool", "click", "1", check=True), changes=False)
            v.check("the long text shown", lambda: length(box) >= LONG_TEXT * 9 // 10)
            return {"Viewer: click an item of a 60,000-byte text": click}
        self.rounds_of(size, "viewer click", click_text)


# --- the table ---------------------------------------------------------------------

# Each real-X row beside scale_bench's case of the same command (None: no
# such case), and the floor it is compared with in this run.
ROWS = [
    ("Expand all", "BM_WindowExpandAll", "Viewer: Expand topics"),
    ("Collapse all", "BM_WindowCollapseAll", "Viewer: Collapse topics"),
    ("Viewer: Expand topics", "BM_FloorViewerExpand", None),
    ("Viewer: Collapse topics", "BM_FloorViewerCollapse", None),
    ("Add topic with Return on its title", "BM_WindowAddTopic", None),
    ("Add topic (menu)", None, None),
    ("Add topic: Return on its title", None, None),
    ("Delete a topic with its notes", "BM_WindowDeleteTopic", None),
    ("Change level of a topic with its notes", "BM_WindowChangeLevel", None),
    ("Move to: a topic with its notes", "BM_WindowMoveTopic", None),
    ("Undo of Add topic", "BM_WindowUndoAddTopic", None),
    ("Undo of Delete item", "BM_WindowUndoDeleteTopic", None),
    ("Undo of Change Level", "BM_WindowUndoChangeLevel", None),
    ("Undo of Move to", "BM_WindowUndoMoveTopic", None),
    ("Click an item of a 60,000-byte text", "BM_WindowClickText", "Viewer: click an item of a 60,000-byte text"),
    ("Viewer: click an item of a 60,000-byte text", None, None),
    ("Type a key into a 60,000-byte text", "BM_WindowTypeKey", None),
    ("A key the window ignores (Shift)", None, None),
    ("Idle noise (ms a second)", None, None),
    ("Idle noise in the text box (ms a second)", None, None),
    ("Start-up with the document, until quiet", None, None),
    ("Viewer: start-up with the document, until quiet", None, None),
]


def offscreen_medians(path):
    """scale_bench's medians by (case, size), in ms of CPU."""
    if path is None:
        return {}
    with open(path) as f:
        data = json.load(f)
    medians = {}
    for b in data["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        parts = b["run_name"].split("/")
        medians[(parts[0], int(parts[1]))] = b["cpu_time"]
    return medians


def spread(values):
    if len(values) < 2:
        return "-"
    return "%.2f-%.2f" % (min(values), max(values))


def print_table(results, sizes, offscreen):
    print()
    print("Real X input, the main thread's CPU in ms from the input until quiet: median (min-max) of the rounds")
    head = ["Command"] + [f"{s:,}" for s in sizes]
    if 100000 in sizes and 1000000 in sizes:
        head.append("growth 100k->1M")
    head += [f"share of a {FRAME_MS:g} ms frame at {max(sizes):,}"]
    if offscreen:
        head += [f"offscreen at {s:,}" for s in sizes] + [f"real / offscreen at {max(sizes):,}"]
    head.append(f"ratio to its floor at {max(sizes):,}")
    print("| " + " | ".join(head) + " |")
    print("|" + "---|" * len(head))
    for row, case, floor in ROWS:
        if row not in results:
            continue
        med = {s: statistics.median(results[row][s]) for s in sizes if s in results[row]}
        cells = [row] + ["%.2f (%s)" % (med[s], spread(results[row][s])) if s in med else "n/a" for s in sizes]
        if 100000 in sizes and 1000000 in sizes:
            cells.append("%.2fx" % (med[1000000] / med[100000]) if 1000000 in med and med.get(100000) else "n/a")
        top = med.get(max(sizes))
        cells.append("%.2f" % (top / FRAME_MS) if top is not None and "noise" not in row else "-")
        if offscreen:
            for s in sizes:
                o = offscreen.get((case, s)) if case else None
                cells.append("%.2f" % o if o is not None else "-")
            o = offscreen.get((case, max(sizes))) if case else None
            cells.append("%.2fx" % (top / o) if o and top is not None else "-")
        f = results.get(floor, {}).get(max(sizes)) if floor else None
        cells.append("%.2fx" % (top / statistics.median(f)) if f and top is not None else "-")
        print("| " + " | ".join(cells) + " |")
    print()
    print("Floors, measured in the same run: Expand all and Collapse all beside qvl-view's Expand topics and")
    print("Collapse topics, the click beside qvl-view's click on the same note. Offscreen: scale_bench's median of")
    print("the same command (process CPU, Qt's offscreen platform).")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("bin_dir", type=Path)
    parser.add_argument("--sizes", default="1000,100000,1000000")
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--data", type=Path, default=None)
    parser.add_argument("--json", type=Path, default=None)
    parser.add_argument("--offscreen", type=Path, default=None)
    parser.add_argument("--quiet", type=float, default=QUIET_SECONDS,
                        help="how long the main thread's CPU time must stand still to count as done (seconds, "
                             "below 0.5: a blinking caret wakes the thread twice a second)")
    parser.add_argument("--only", default="",
                        help="run only these groups of rounds, by their names, separated by commas (idle, shift, "
                             "collapse/expand, add, delete, change level, move, click, type, idle text, viewer, "
                             "viewer click)")
    parser.add_argument("--no-accessibility", action="store_true",
                        help="run the programs without the accessibility bridge; nothing is then read back, so "
                             "the results are unchecked (and the click, which needs a row's place, is left out)")
    args = parser.parse_args()

    missing = desk.missing_pieces()
    if missing:
        print("missing: " + ", ".join(missing))
        return 1
    for program in ("quorvel", "qvl-view"):
        if not (args.bin_dir / program).exists():
            print(f"no {program} in {args.bin_dir}")
            return 1
    sizes = [int(s) for s in args.sizes.split(",")]
    data = args.data or (args.bin_dir.parent / "realinput-data")
    data.mkdir(parents=True, exist_ok=True)

    if not 0 < args.quiet < 0.5:
        print("--quiet must be above 0 and below 0.5 s")
        return 2
    bench = Bench(args.bin_dir, args.rounds, not args.no_accessibility, args.quiet)
    bench.only = {name for name in args.only.split(",") if name}
    try:
        for size in sizes:
            document = data / f"realinput-{size}.qvl"
            make_document(document, size)
            bench.run_size(size, document)
    finally:
        bench.close()
        # What was measured is kept, also when a later case failed.
        if args.json:
            args.json.write_text(json.dumps({"results": {k: {str(s): v for s, v in by.items()}
                                                         for k, by in bench.results.items()},
                                             "left_out": bench.left_out}, indent=1))
    print_table(bench.results, sizes, offscreen_medians(args.offscreen))
    if bench.left_out:
        print()
        print("Rounds left out and run again:")
        for name, by in bench.left_out.items():
            for size, why in by.items():
                print(f"  {name} at {size:,}: {len(why)} ({'; '.join(sorted(set(why)))})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
