#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# `make run` builds only what it runs: the window program, its own help and
# the sample it opens, none of the tests or benchmarks.
import argparse
import re
import shlex
import subprocess
import sys

parser = argparse.ArgumentParser()
parser.add_argument("--source-dir", required=True)
parser.add_argument("--build-dir", required=True)
args = parser.parse_args()

# The recipe as make would run it, without running anything.
recipe = subprocess.run(["make", "-n", "-C", args.source_dir, "run", f"BUILD_DIR={args.build_dir}"],
                        capture_output=True, text=True, check=True).stdout
builds = [line for line in recipe.splitlines() if re.search(r"\bcmake --build\b", line)]
if len(builds) != 1:
    sys.exit(f"expected one build command in make run's recipe, found {len(builds)}:\n{recipe}")
words = shlex.split(builds[0].lstrip("@"))
if "--target" not in words:
    sys.exit(f"make run builds every target: {builds[0]}")
targets = words[words.index("--target") + 1:]

# Every command ninja would run for those targets, from scratch.
commands = subprocess.run(["ninja", "-C", args.build_dir, "-t", "commands", *targets],
                          capture_output=True, text=True, check=True).stdout
outputs = re.findall(r"-o (\S+)", commands)
unwanted = [o for o in outputs if re.search(r"(^|/)(tests|bench)/", o)]
if unwanted:
    sys.exit("make run would build tests or benchmarks: " + ", ".join(sorted(set(unwanted))[:10]))
for needed in ["bin/quorvel", "bin/sample.qvl", "bin/appQuorvel.qvl"]:
    if not any(o.endswith(needed) for o in outputs):
        sys.exit(f"make run would not build {needed}")
print(f"make run builds {len(outputs)} outputs for {' '.join(targets)}; no test or benchmark among them")
