#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Runs the scale benchmarks and prints each operation's ratio to its floor
# measured in the same run, at 1,000, 100,000 and 1,000,000 items, the
# growth from 100,000 to 1,000,000 items, and the peak memory of both
# windows beyond an empty one.
#
#   ratio_table.py BENCH_BINARY OUT_FOLDER [--sizes 1000,100000,1000000]
import json
import os
import subprocess
import sys

# (row, case, floor, case to subtract from the case, goal)
ROWS = [
    ("Main window: load until shown, minus an empty window", "BM_WindowLoad", "BM_FloorParse", "BM_WindowEmpty", 1.5),
    ("Viewer until shown, minus a one-item viewer", "BM_ViewerLoad", "BM_FloorParse", "BM_ViewerOne", 1.5),
    # The same shape in UTF-8, characters of two to four bytes on every line.
    ("Main window: a UTF-8 document until shown, minus an empty window", "BM_WindowLoadUtf8", "BM_FloorParseUtf8",
     "BM_WindowEmpty", 1.5),
    ("Viewer: a UTF-8 document until shown, minus a one-item viewer", "BM_ViewerLoadUtf8", "BM_FloorParseUtf8",
     "BM_ViewerOne", 1.5),
    ("Save from the window", "BM_WindowSave", "BM_FloorCopy", None, 2.0),
    ("Full search pass, no match (viewer)", "BM_ViewerSearch", "BM_FloorMemmem", None, 2.0),
    # Search results for a word of every item, beside the written search's full pass.
    ("Search results: first rows shown (viewer)", "BM_ViewerResultsFirst", "BM_ViewerSearch", None, 2.0),
    ("Search results: the whole list (viewer)", "BM_ViewerResultsAll", "BM_ViewerSearch", None, 3.0),
    ("Full search pass, no match (main window)", "BM_WindowSearch", "BM_FloorMemmem", None, 2.0),
    # The same in the UTF-8 document, which compares characters with Unicode's case folding.
    ("Full search pass in a UTF-8 document, no match (viewer)", "BM_ViewerSearchUtf8", "BM_FloorMemmemUtf8", None,
     2.0),
    ("Full search pass in a UTF-8 document, no match (main window)", "BM_WindowSearchUtf8", "BM_FloorMemmemUtf8",
     None, 2.0),
    ("qvl dump (a process), minus qvl's start", "BM_QvlDump", "BM_FloorCatParse", "BM_QvlStart", 2.0),
    ("qvl build (a process), minus qvl's start", "BM_QvlBuild", "BM_FloorReadWrite", "BM_QvlStart", 4.0),
    # The floor: qvl print of the same text (60,000 bytes of it, scaled).
    ("qvl publish --to pdf, minus qvl's start", "BM_QvlPublishPdf", "BM_FloorQvlPrint", "BM_QvlStart", 3.0),
    ("qvl publish --to html, minus qvl's start", "BM_QvlPublishHtml", "BM_FloorQvlPrint", "BM_QvlStart", 3.0),
]
# The main window's commands, each from its input until the event loop is
# quiet: (row, case, floor, goal as a ratio or None, goal in ms of CPU or None,
# growth limit from 100,000 to 1,000,000 items). Checked at the largest size
# measured. Expand all and Collapse all also refill the text box and scroll
# the current item to the top, which the viewer's commands do not; the
# viewer's tree is as large as the window's, so both draw as many rows.
INTERACTIVE = [
    ("Expand all, beside the viewer's", "BM_WindowExpandAll", "BM_FloorViewerExpand", 1.15, None, 11.0),
    ("Collapse all, beside the viewer's", "BM_WindowCollapseAll", "BM_FloorViewerCollapse", 1.15, None, 11.0),
    ("Add topic and Return on its title", "BM_WindowAddTopic", "BM_FloorListInsert", None, 16.0, 2.0),
    ("Delete a topic with its notes", "BM_WindowDeleteTopic", "BM_FloorListInsert", None, 16.0, 2.0),
    ("Change level of a topic with its notes", "BM_WindowChangeLevel", "BM_FloorListInsert", None, 16.0, 2.0),
    ("Move to: a topic with its notes", "BM_WindowMoveTopic", "BM_FloorListInsert", None, 16.0, 2.0),
    ("Click an item of a 60,000-byte text", "BM_WindowClickText", "BM_FloorSetPlainText", 1.2, None, 2.0),
    ("Type a key into a 60,000-byte text", "BM_WindowTypeKey", "BM_FloorTypeKey", 1.2, None, 2.0),
]
# Undo from the Item menu beside the command it takes back, both from the
# input until the event loop is quiet: (row, undo case, command case, goal as
# a ratio), the goal checked at 100,000 items.
UNDO = [
    ("Undo of Add topic", "BM_WindowUndoAddTopic", "BM_WindowAddTopic", 1.0),
    ("Undo of Delete item (a topic with its notes)", "BM_WindowUndoDeleteTopic", "BM_WindowDeleteTopic", 1.0),
    ("Undo of Change level (a topic with its notes)", "BM_WindowUndoChangeLevel", "BM_WindowChangeLevel", 1.0),
    ("Undo of Move to (a topic with its notes)", "BM_WindowUndoMoveTopic", "BM_WindowMoveTopic", 1.0),
]
# Long texts in a window of 1,000 items, by the text's bytes.
TEXTS = [
    ("Click an item: its text shown", "BM_TextShow", "BM_FloorTextShow", 1.2),
    ("One typed key stored back", "BM_TextStore", "BM_FloorTextEncode", 1.2),
]
TEXT_SIZES = [60000, 5000000]
# The spelling check in a 60,000-byte text with a misspelt word in every
# fourth line: 20 keys typed with the check on, beside the same window with
# it off; and the check of the whole text (on its own thread, at a pause in
# typing), once for each of the 20 keys, beside the keys. (row, case, floor,
# goal or None)
SPELLING = [
    ("20 keys typed, the check on, beside off", "BM_TextTypeSpellingOn", "BM_TextTypeSpellingOff", 1.2),
    # What Qt's text box spends on the marks it shows: the same keys in a
    # bare box with the marks near the top as extra selections, beside none.
    ("20 keys in a bare text box with the marks, beside without", "BM_TextTypeBareMarked", "BM_TextTypeBareUnmarked",
     None),
    ("The whole text checked again after each key, beside the keys", "BM_TextSpellCheck", "BM_TextTypeSpellingOff",
     None),
]
GROWTH_LIMIT = 11.0
MEMORY_GOAL = 1.5


def medians(path):
    with open(path) as f:
        data = json.load(f)
    out = {}
    for b in data["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        name = b["run_name"]
        base, _, arg = name.partition("/")
        size = int(arg.split("/")[0]) if arg and arg.split("/")[0].isdigit() else 0
        # Times are in the benchmark's unit (ms here): the CPU time of this
        # process, or for the cases that run qvl, the CPU time of the qvl
        # process, which they give as their manual time.
        out[(base, size)] = b["real_time"] if name.endswith("/manual_time") else b["cpu_time"]
    return out


def main():
    binary, folder = sys.argv[1], sys.argv[2]
    sizes = [1000, 100000, 1000000]
    if "--sizes" in sys.argv:
        sizes = [int(s) for s in sys.argv[sys.argv.index("--sizes") + 1].split(",")]
    os.makedirs(folder, exist_ok=True)
    out = os.path.join(folder, "scale_bench.json")
    size_filter = "|".join(str(s) for s in sizes)
    bench_filter = "(BM_WindowEmpty|BM_ViewerOne|BM_QvlStart|BM_Text|BM_FloorText|.*/(%s)/)" % size_filter
    subprocess.run([binary, "--benchmark_filter=" + bench_filter, "--benchmark_format=console",
                    "--benchmark_out_format=json", "--benchmark_out=" + out,
                    "--benchmark_report_aggregates_only=true"], check=True)
    m = medians(out)

    print()
    print("CPU time (median of the repetitions), ratio = (case - subtracted) / floor; goal at 100,000 items")
    header = "| Operation | " + " | ".join("%s items: case / floor = ratio" % f"{s:,}" for s in sizes)
    header += " | Goal | Growth 100k -> 1M (limit 11x) |"
    print(header)
    print("|" + "---|" * (len(sizes) + 3))
    failures = []
    for row, case, floor, minus, goal in ROWS:
        cells = []
        values = {}
        for s in sizes:
            c, f = m.get((case, s)), m.get((floor, s))
            if c is None or f is None:
                cells.append("n/a")
                continue
            sub = m.get((minus, 0), 0.0) if minus else 0.0
            value = max(c - sub, 0.0)
            values[s] = value
            ratio = value / f if f > 0 else float("inf")
            cells.append("%.1f ms / %.1f ms = %.2fx" % (value, f, ratio))
            if s == 100000 and ratio > goal:
                failures.append("%s: %.2fx at 100,000 items (goal %.1fx)" % (row, ratio, goal))
        growth = "n/a"
        if 100000 in values and 1000000 in values and values[100000] > 0:
            g = values[1000000] / values[100000]
            # The floor's own growth tells what the machine adds (caches,
            # page faults) at a million items.
            fg = m[(floor, 1000000)] / m[(floor, 100000)]
            growth = "%.1fx (floor %.1fx)" % (g, fg)
            if g > GROWTH_LIMIT:
                failures.append("%s: grows %.1fx from 100,000 to 1,000,000 items" % (row, g))
        print("| %s | %s | at most %.1fx | %s |" % (row, " | ".join(cells), goal, growth))

    print()
    print("Interactive commands of the main window, from the input until the event loop is quiet "
          "(offscreen); ratio = case / floor, goals at the largest size")
    header = "| Command | " + " | ".join("%s items: case / floor = ratio" % f"{s:,}" for s in sizes)
    header += " | Goal | Growth 100k -> 1M |"
    print(header)
    print("|" + "---|" * (len(sizes) + 3))
    largest = max(sizes)
    for row, case, floor, goal, goal_ms, growth_limit in INTERACTIVE:
        cells = []
        values = {}
        for s in sizes:
            c, f = m.get((case, s)), m.get((floor, s))
            if c is None or f is None:
                cells.append("n/a")
                continue
            values[s] = c
            ratio = c / f if f > 0 else float("inf")
            cells.append("%.2f ms / %.2f ms = %.2fx" % (c, f, ratio))
            if s == largest and goal is not None and ratio > goal:
                failures.append("%s: %.2fx at %s items (goal %gx)" % (row, ratio, f"{s:,}", goal))
            if s == largest and goal_ms is not None and c > goal_ms:
                failures.append("%s: %.1f ms at %s items (goal %.0f ms)" % (row, c, f"{s:,}", goal_ms))
        growth = "n/a"
        if 100000 in values and 1000000 in values and values[100000] > 0:
            g = values[1000000] / values[100000]
            fg = m[(floor, 1000000)] / m[(floor, 100000)]
            growth = "%.1fx (floor %.1fx)" % (g, fg)
            if g > growth_limit:
                failures.append("%s: grows %.1fx from 100,000 to 1,000,000 items (limit %.0fx)" % (
                    row, g, growth_limit))
        goal_text = ", ".join(([("at most %gx" % goal)] if goal is not None else []) +
                              ([("at most %.0f ms" % goal_ms)] if goal_ms is not None else []))
        print("| %s | %s | %s | %s |" % (row, " | ".join(cells), goal_text,
                                          growth + (" (limit %.0fx)" % growth_limit if growth != "n/a" else "")))

    print()
    print("Undo beside the command it takes back; ratio = undo / command, goal at 100,000 items")
    header = "| Undo | " + " | ".join("%s items: undo / command = ratio" % f"{s:,}" for s in sizes) + " | Goal |"
    print(header)
    print("|" + "---|" * (len(sizes) + 2))
    for row, case, floor, goal in UNDO:
        cells = []
        for s in sizes:
            c, f = m.get((case, s)), m.get((floor, s))
            if c is None or f is None:
                cells.append("n/a")
                continue
            ratio = c / f if f > 0 else float("inf")
            cells.append("%.2f ms / %.2f ms = %.2fx" % (c, f, ratio))
            if s == 100000 and ratio > goal:
                failures.append("%s: %.2fx the command at 100,000 items (goal %gx)" % (row, ratio, goal))
        print("| %s | %s | at most %.1fx |" % (row, " | ".join(cells), goal))

    print()
    print("Long texts in a window of 1,000 items; ratio = case / floor")
    print("| Case | " + " | ".join("%s bytes: case / floor = ratio" % f"{t:,}" for t in TEXT_SIZES) + " | Goal |")
    print("|" + "---|" * (len(TEXT_SIZES) + 2))
    for row, case, floor, goal in TEXTS:
        cells = []
        for t in TEXT_SIZES:
            c, f = m.get((case, t)), m.get((floor, t))
            if c is None or f is None:
                cells.append("n/a")
                continue
            ratio = c / f if f > 0 else float("inf")
            cells.append("%.2f ms / %.2f ms = %.2fx" % (c, f, ratio))
            if ratio > goal:
                failures.append("%s: %.2fx at %s bytes (goal %gx)" % (row, ratio, f"{t:,}", goal))
        print("| %s | %s | at most %.1fx |" % (row, " | ".join(cells), goal))

    print()
    print("The spelling check in a 60,000-byte text; ratio = case / floor")
    print("| Case | case / floor = ratio | Goal |")
    print("|---|---|---|")
    for row, case, floor, goal in SPELLING:
        c, f = m.get((case, 60000)), m.get((floor, 60000))
        if c is None or f is None:
            print("| %s | n/a | %s |" % (row, "at most %gx" % goal if goal else "none"))
            continue
        ratio = c / f if f > 0 else float("inf")
        if goal is not None and ratio > goal:
            failures.append("%s: %.2fx (goal %gx)" % (row, ratio, goal))
        print("| %s | %.2f ms / %.2f ms = %.2fx | %s |" % (row, c, f, ratio, "at most %gx" % goal if goal else "none"))

    print()
    print("Peak memory beyond an empty window (separate processes)")
    print("| Window | Items | File | Beyond empty | Per file byte (goal %.1fx) | Per item |" % MEMORY_GOAL)
    print("|---|---|---|---|---|---|")
    memory = {}
    for what in ("window", "viewer"):
        for s in sizes:
            if s < 100000:
                continue
            line = subprocess.run([binary, "--peak", what, str(s)], check=True, capture_output=True,
                                  text=True).stdout.strip().splitlines()[-1]
            r = json.loads(line)
            ratio = r["beyond_empty_bytes"] / r["file_bytes"]
            memory[(what, s)] = r["beyond_empty_bytes"]
            print("| %s | %s | %.1f MB | %.1f MB | %.2fx | %.0f bytes over the file's %.0f |" % (
                what, f"{s:,}", r["file_bytes"] / 1e6, r["beyond_empty_bytes"] / 1e6, ratio,
                (r["beyond_empty_bytes"] - r["file_bytes"]) / s, r["file_bytes"] / s))
            if s == 100000 and what == "window" and ratio > MEMORY_GOAL:
                failures.append("window memory: %.2fx the file at 100,000 items" % ratio)
        if (what, 100000) in memory and (what, 1000000) in memory:
            g = memory[(what, 1000000)] / memory[(what, 100000)]
            print("| %s | growth 100k -> 1M | | %.1fx | | |" % (what, g))
            if g > GROWTH_LIMIT:
                failures.append("%s memory grows %.1fx" % (what, g))

    print()
    print("Files of empty items (16 bytes an item in the file)")
    print("| Window | Items | File | Beyond empty | Per item |")
    print("|---|---|---|---|---|")
    for what in ("window-empty", "viewer-empty"):
        n = max(sizes)
        line = subprocess.run([binary, "--peak", what, str(n)], check=True, capture_output=True,
                              text=True).stdout.strip().splitlines()[-1]
        r = json.loads(line)
        print("| %s | %s | %.1f MB | %.1f MB | %.0f bytes |" % (
            what, f"{r['items']:,}", r["file_bytes"] / 1e6, r["beyond_empty_bytes"] / 1e6,
            r["beyond_empty_bytes"] / max(r["items"], 1)))

    print()
    if failures:
        print("Outside the goals:")
        for f in failures:
            print("  - " + f)
    else:
        print("Every ratio is within its goal.")


if __name__ == "__main__":
    main()
