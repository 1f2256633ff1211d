# SPDX-License-Identifier: MIT
# Builds the example host (examples/host) against an installed viewer
# library and runs it offscreen; shared by the prefix-install test and the
# packaging test.
import os
import subprocess
from pathlib import Path

EXAMPLE = Path(__file__).resolve().parents[2] / "examples" / "host"

# The symbols the library exports: the entries of quorvel/viewer.h.
PUBLIC_SYMBOLS = {
    "qv::viewer::ShowHelpFile(QString const&, QString const&, QWidget*, int, int)",
    "qv::viewer::ShowHelpFile(QString const&, QString const&, QWidget*, qv::viewer::HelpTopic const&, int, int)",
    "qv::viewer::OpenHelpViewer(QString const&, QString const&, QWidget*, qv::viewer::HelpTopic const&, int, int)",
    "qv::viewer::viewerWindow()",
    "qv::viewer::viewerFile()",
    "qv::viewer::viewerShownTopic()",
    "qv::viewer::ViewerLibraryVersion()",
}

# Where F1 is pressed, and where the help must open.
HELP_CASES = {
    "main": 'help opened at "Welcome to Example Host" (item 1) in "Example Host Help"\n',
    "settings": 'help opened at "Settings" (item 2) in "Example Host Help"\n',
    "printing": 'help opened at "Margins" (item 5) in "Example Host Help"\n',
}


def run(*command, env=None, check=True, cwd=None):
    result = subprocess.run(command, capture_output=True, text=True, env=env, cwd=cwd)
    if check and result.returncode != 0:
        raise AssertionError(f"{' '.join(map(str, command))} exited {result.returncode}:\n"
                             f"{result.stdout}{result.stderr}")
    return result


def exported_symbols(library):
    """The defined dynamic symbols of a shared library, demangled."""
    out = run("nm", "-D", "--defined-only", "-C", str(library)).stdout
    return {line.split(" ", 2)[2] for line in out.splitlines() if line.count(" ") >= 2}


def configure(cmake, source, build, prefix_path, generator, extra=()):
    return run(cmake, "-S", str(source), "-B", str(build), "-G", generator,
               f"-DCMAKE_PREFIX_PATH={prefix_path}", *extra, check=False)


def build_example(cmake, work, prefix_path, generator, program_path=None):
    """Configures and builds the example in work/host; returns its folder."""
    build = Path(work) / "host"
    sanitize = os.environ.get("QUORVEL_HOST_SANITIZE", "")
    extra = [f"-DCMAKE_CXX_FLAGS=-Wall -Wextra -Wpedantic -Werror {sanitize}".rstrip()]
    if sanitize:
        extra.append(f"-DCMAKE_EXE_LINKER_FLAGS={sanitize}")
    if program_path:
        extra.append(f"-DCMAKE_PROGRAM_PATH={program_path}")
    result = configure(cmake, EXAMPLE, build, prefix_path, generator, extra)
    if result.returncode != 0:
        raise AssertionError(f"configuring the example failed:\n{result.stdout}{result.stderr}")
    run(cmake, "--build", str(build))
    return build


# With the help open, keys pressed in the host's own window are the host's.
HOST_KEYS = ('help opened at "Welcome to Example Host" (item 1) in "Example Host Help"\n'
             "with the help open, in the host: F1 reached the host, Ctrl+F opened no find box, "
             "Escape left the help open\n")


def press_f1(build, window, *extra):
    """Runs the built example offscreen, F1 pressed in window; its output."""
    runtime = Path(build) / "runtime"
    runtime.mkdir(mode=0o700, exist_ok=True)
    env = {**os.environ, "QT_QPA_PLATFORM": "offscreen", "XDG_RUNTIME_DIR": str(runtime)}
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    return subprocess.run([str(Path(build) / "examplehost"), "--press-f1-in", window, *extra],
                          capture_output=True, text=True, env=env, timeout=60)
