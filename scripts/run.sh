#!/usr/bin/env bash
# Opens the authoring window on the bundled sample help. Without a display
# it runs the window under Xvfb, saves a picture of it and prints its path.
set -euo pipefail
build=${1:-build}
bin="$build/bin"
sample="$(realpath "$bin/sample.qvl")"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin/quorvel" "$sample"
fi

if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "No display: set DISPLAY, or install xvfb (make deps) to get a screenshot." >&2
  exit 1
fi

shot="$build/quorvel-window.png"
echo "No display: running the window under Xvfb for a screenshot."
xvfb-run -a -s '-screen 0 1280x800x24' "$bin/quorvel" "$sample" --screenshot "$shot"
