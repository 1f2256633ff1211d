# SPDX-License-Identifier: MIT
# A desktop of its own for tests that drive the real programs: an Xvfb on a
# display number it picks itself, openbox on it, a private D-Bus session
# with the accessibility bus, and the AT-SPI tree a screen reader reads.
# Everything started here is stopped by close(), also after a failed start.
import os
import re
import shutil
import subprocess
import tempfile
import time
import warnings

SCREEN = (1280, 800)
TOOLS = ("Xvfb", "openbox", "xdotool", "xprop", "dbus-daemon")
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def missing_pieces():
    """What this machine lacks to run a desktop with AT-SPI, as words."""
    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if not os.access(BUS_LAUNCHER, os.X_OK):
        missing.append("at-spi2-core")
    try:
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi  # noqa: F401
    except (ImportError, ValueError):
        missing.append("gir1.2-atspi-2.0 (python3-gi)")
    return missing


def wait_for(what, probe, timeout=20.0):
    """Polls probe until it returns something other than None or False."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value is not None and value is not False:
            return value
        if time.monotonic() >= deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.05)


class Desktop:
    def __init__(self):
        self.processes = []
        self.folder = tempfile.TemporaryDirectory(prefix="quorvel-desktop-")
        try:
            self._start()
        except BaseException:
            self.close()
            raise

    def _start(self):
        runtime = os.path.join(self.folder.name, "runtime")
        os.mkdir(runtime, 0o700)
        read_end, write_end = os.pipe()
        # -noreset: the server stays as it is when its last client leaves.
        self._spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24",
                     "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            number = numbers.readline().strip()
        if not number:
            raise AssertionError("Xvfb did not start")
        drop = ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS")
        self.env = {k: v for k, v in os.environ.items() if k not in drop}
        # A state folder of its own: recovery copies that a program ended
        # with unsaved work leaves are never offered to another test's.
        self.env.update(DISPLAY=f":{number}", XDG_RUNTIME_DIR=runtime,
                        XDG_STATE_HOME=os.path.join(self.folder.name, "state"))

        # The session bus, which starts the accessibility bus on demand.
        read_end, write_end = os.pipe()
        self._spawn(["dbus-daemon", "--session", "--nofork", f"--print-address={write_end}"],
                    pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as lines:
            address = lines.readline().strip()
        if not address:
            raise AssertionError("dbus-daemon did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

        self._spawn(["openbox"])
        wait_for("openbox", lambda: "window id #" in self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"))
        # Programs look for the accessibility bus when they start: it must
        # be there before them.
        self.run("dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                 "org.a11y.Bus.GetAddress", check=True)

    def _spawn(self, command, **kwargs):
        process = subprocess.Popen(command, env=getattr(self, "env", None), stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, **kwargs)
        self.processes.append(process)
        return process

    def run(self, *command, check=False):
        result = subprocess.run(command, env=self.env, capture_output=True, text=True, timeout=30)
        if check and result.returncode != 0:
            raise AssertionError(f"{' '.join(command)} exited {result.returncode}: {result.stderr}")
        return result.stdout

    def start(self, *command, env=None):
        """Starts a program on this desktop, readable through AT-SPI."""
        environment = dict(self.env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        environment.update(env or {})
        process = subprocess.Popen(command, env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(process)
        return process

    def stop(self, process):
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()

    def close(self):
        # The programs first, the display last.
        for process in reversed(self.processes):
            self.stop(process)
        self.processes = []
        self.folder.cleanup()

    def window(self, caption):
        """The id of the client window with that caption, or None."""
        found = self.run("xdotool", "search", "--name", f"^{re.escape(caption)}$").split()
        return int(found[0]) if found else None

    def key(self, *keys):
        """Types keys into the window that has the keyboard focus."""
        self.run("xdotool", "key", "--delay", "60", *keys, check=True)

    def type(self, text):
        self.run("xdotool", "type", "--delay", "60", text, check=True)

    def activate(self, window):
        self.run("xdotool", "windowactivate", "--sync", str(window), check=True)

    def active_window_name(self):
        return self.run("xdotool", "getactivewindow", "getwindowname").strip()


class AccessibilityTree:
    """The desktop's AT-SPI tree as a screen reader sees it. Made once a
    process, after the desktop's session bus is in the environment."""

    def __init__(self, desktop):
        for name in ("DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "XDG_RUNTIME_DIR"):
            os.environ[name] = desktop.env[name]
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi
        self.Atspi = Atspi
        Atspi.init()

    def application(self, name):
        """The running application of that name, or None."""
        desktop = self.Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == name:
                app.set_cache_mask(self.Atspi.Cache.NONE)
                return app
        return None

    def children(self, node):
        for i in range(node.get_child_count()):
            child = node.get_child_at_index(i)
            if child is not None:
                yield child

    def find_all(self, node, role=None, name=None, showing=True):
        """Every node below node with that role name and name, depth first."""
        found = []
        for child in self.children(node):
            if showing and not self.has_state(child, "showing"):
                continue
            if (role is None or child.get_role_name() == role) and (name is None or child.get_name() == name):
                found.append(child)
            found.extend(self.find_all(child, role, name, showing))
        return found

    def find(self, node, role=None, name=None):
        found = self.find_all(node, role, name)
        return found[0] if found else None

    def window(self, app, name):
        """The application's top-level window of that name, or None."""
        for child in self.children(app):
            if child.get_name() == name:
                return child
        return None

    def has_state(self, node, state):
        return node.get_state_set().contains(getattr(self.Atspi.StateType, state.upper()))

    def labelled_by(self, node):
        """The names of the nodes that label node."""
        names = []
        for relation in node.get_relation_set():
            if relation.get_relation_type() == self.Atspi.RelationType.LABELLED_BY:
                names += [relation.get_target(i).get_name() for i in range(relation.get_n_targets())]
        return names

    def selection(self, node):
        """A text node's first selection as (start, end), or None."""
        if self.Atspi.Text.get_n_selections(node) == 0:
            return None
        selected = self.Atspi.Text.get_selection(node, 0)
        return (selected.start_offset, selected.end_offset)

    def action_names(self, node):
        """The names of the actions node offers, untranslated."""
        action = self.Atspi.Action
        with warnings.catch_warnings():
            # Deprecated for a name this version's bindings do not have yet.
            warnings.simplefilter("ignore", DeprecationWarning)
            return [action.get_action_name(node, i) for i in range(action.get_n_actions(node))]

    def focused(self, node):
        """The focused node at or below node, or None."""
        if self.has_state(node, "focused"):
            return node
        for child in self.children(node):
            if self.has_state(child, "showing"):
                found = self.focused(child)
                if found is not None:
                    return found
        return None
