#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Runs a test program on an X display of its own (Xvfb and openbox, from
# xdisplay.py) on Qt's xcb platform, so that it can drive its windows with
# real X input through xdotool. Exits 77 (skipped) when Xvfb, openbox or
# xdotool is missing; otherwise with the program's exit status.
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xdisplay import Display  # noqa: E402


def main():
    missing = [tool for tool in ("Xvfb", "openbox", "xdotool") if shutil.which(tool) is None]
    if missing:
        print(f"skipped: {', '.join(missing)} not installed")
        return 77
    display = Display()
    try:
        env = dict(display.env, QT_QPA_PLATFORM="xcb")
        # Ends the program itself before CTest would end this script, so
        # that the display goes with it.
        try:
            return subprocess.run(sys.argv[1:], env=env, timeout=270).returncode
        except subprocess.TimeoutExpired:
            print("the test program did not end within 270 s")
            return 1
    finally:
        display.close()


if __name__ == "__main__":
    sys.exit(main())
