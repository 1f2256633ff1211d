#!/usr/bin/env python3
"""Runs clang-tidy with the checks of .clang-tidy over every translation unit
of the build under src/, tests/, bench/ and fuzz/, JOBS at a time; any finding
fails the run.

A unit that passed is remembered by the hash of its preprocessed source, its
command and .clang-tidy (in BUILD/tidy-cache/), so a second run checks only
the units whose code changed: the checks take several seconds a unit, the
preprocessing a fraction of one.

Usage: tidy.py BUILD_DIR [JOBS]
"""
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OURS = re.compile(re.escape(ROOT) + r"/(src|tests|bench|fuzz)/.*\.cpp$")


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    jobs = int(sys.argv[2]) if len(sys.argv) > 2 else os.cpu_count()
    database = os.path.join(build, "compile_commands.json")
    if not os.path.exists(database):
        sys.exit(f"tidy: no {database} (configure first)")
    tidy = shutil.which("clang-tidy") or shutil.which("clang-tidy-14")
    if tidy is None:
        sys.exit("tidy: clang-tidy is not installed (scripts/install-deps.sh)")
    with open(os.path.join(ROOT, ".clang-tidy"), "rb") as f:
        config = f.read()
    version = subprocess.run([tidy, "--version"], capture_output=True).stdout
    cache = os.path.join(build, "tidy-cache")
    os.makedirs(cache, exist_ok=True)

    units = {}
    with open(database) as f:
        for entry in json.load(f):
            path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
            if OURS.match(path):
                units[path] = entry

    def key(path, entry):
        # The unit as the compiler sees it, every header included.
        args = entry.get("arguments") or shlex.split(entry["command"])
        args = [a for a in args]
        if "-o" in args:
            i = args.index("-o")
            del args[i : i + 2]
        pre = subprocess.run(args + ["-E", "-P", "-o", "-"], cwd=entry["directory"], capture_output=True)
        h = hashlib.sha256(config + version + " ".join(args).encode())
        h.update(pre.stdout if pre.returncode == 0 else os.urandom(16))
        return h.hexdigest()

    def check(path):
        stamp = os.path.join(cache, key(path, units[path]))
        if os.path.exists(stamp):
            return path, True, ""
        run = subprocess.run([tidy, "-p", build, "--quiet", path], capture_output=True, text=True)
        output = run.stdout + run.stderr
        ok = run.returncode == 0 and not re.search(r"(warning|error):", run.stdout)
        if ok:
            open(stamp, "w").close()
        return path, ok, output

    failed = 0
    cached = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for path, ok, output in pool.map(check, sorted(units)):
            if ok and not output:
                cached += 1
            if not ok:
                failed += 1
                print(output, file=sys.stderr)
    checked = len(units) - cached
    if failed:
        sys.exit(f"tidy: findings in {failed} of {len(units)} units (above)")
    print(f"tidy: {len(units)} units without findings ({checked} checked, {cached} unchanged since they passed)")


if __name__ == "__main__":
    main()
