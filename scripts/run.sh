#!/usr/bin/env bash
# Starts the program on the bundled sample help.
set -euo pipefail
build=${1:-build}
bin="$build/bin"
sample="$bin/sample.qvl"

"$bin/qvl" info "$sample"
"$bin/qvl" outline "$sample"
