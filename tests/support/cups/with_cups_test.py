#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Checks with_cups.py against the real spooler: a PDF printed with lp comes
# back from the CUPS-PDF queue, failed checks and commands fail the run, and
# no daemon or folder outlives it, however it ends.
import glob
import os
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
WRAPPER = os.path.join(HERE, "with_cups.py")
SKIP = 77


def write_pdf(path, pages):
    """A minimal PDF with one line of text on each of its Letter pages."""
    font = 3 + 2 * pages
    kids = " ".join(f"{3 + 2 * i} 0 R" for i in range(pages))
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>",
               f"<< /Type /Pages /Kids [{kids}] /Count {pages} >>".encode()]
    for i in range(pages):
        objects.append(f"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] "
                       f"/Resources << /Font << /F1 {font} 0 R >> >> /Contents {4 + 2 * i} 0 R >>".encode())
        text = f"BT /F1 24 Tf 72 700 Td (Page {i + 1}) Tj ET".encode()
        objects.append(b"<< /Length %d >>\nstream\n%s\nendstream" % (len(text), text))
    objects.append(b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>")
    out = bytearray(b"%PDF-1.4\n")
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n%s\nendobj\n" % (number, body)
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    out += b"".join(b"%010d 00000 n \n" % offset for offset in offsets)
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    with open(path, "wb") as f:
        f.write(out)


def leftovers(pid):
    """What a wrapper run with process id pid left behind."""
    tag = f"quorvel-cups-{pid}-"
    found = []
    for cmdline in glob.glob("/proc/[0-9]*/cmdline"):
        try:
            with open(cmdline, "rb") as f:
                args = f.read().decode(errors="replace").split("\0")
        except OSError:
            continue
        if tag in " ".join(args) and os.path.basename(args[0]) == "cupsd":
            found.append(f"cupsd process {cmdline.split('/')[2]}")
    found += glob.glob(os.path.join(tempfile.gettempdir(), f"{tag}*"))
    found += glob.glob(os.path.join("/tmp", f"{tag}*"))
    found += glob.glob(f"/etc/cups/cups-pdf-quorvel-{pid}-*.conf")
    return sorted(set(found))


def start(args, env=None):
    return subprocess.Popen([sys.executable, WRAPPER, *args], stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True, env=env)


def finish(proc, timeout=120):
    out, _ = proc.communicate(timeout=timeout)
    # A daemon whose parent was killed needs a moment to go.
    deadline = time.monotonic() + 5
    while any(item.startswith("cupsd") for item in leftovers(proc.pid)) and time.monotonic() < deadline:
        time.sleep(0.1)
    return proc.returncode, out, leftovers(proc.pid)


def wait_for(path, proc, timeout=30):
    deadline = time.monotonic() + timeout
    while not os.path.exists(path):
        if proc.poll() is not None or time.monotonic() > deadline:
            return False
        time.sleep(0.1)
    return True


def main():
    failures = []
    home_pdf = os.path.join(os.path.expanduser("~"), "PDF")
    home_pdf_before = set(os.listdir(home_pdf)) if os.path.isdir(home_pdf) else None

    with tempfile.TemporaryDirectory() as work:
        two = os.path.join(work, "two.pdf")
        write_pdf(two, 2)
        lp = f"lp {two}"

        # Whether this machine can run the daemon at all decides the skip.
        status, out, left = finish(start(["--expect-pdf-pages", "2", "--", "sh", "-c", lp]))
        if status == SKIP:
            print(out, end="")
            return SKIP
        if status != 0 or left:
            failures.append(f"a 2-page PDF through lp: status {status}, left {left}\n{out}")

        # A printer named in the caller's environment is not the command's.
        elsewhere = dict(os.environ, LPDEST="Elsewhere", PRINTER="Elsewhere")
        # name, options, command, expected status, text the output must hold
        marker = os.path.join(work, "running")
        cases = [
            ("the page count differs", ["--expect-pdf-pages", "3"], lp, 1, "has 2 pages, expected 3"),
            ("no job at all", ["--expect-pdf-pages", "2"], "true", 1, "found 0"),
            ("two jobs for one", ["--expect-pdf-pages", "2"], f"{lp} && {lp}", 1, "found 2"),
            ("no check asked", [], "true", 0, ""),
            ("the command fails", [], "exit 3", 3, "exited with status 3"),
            ("the command is killed", [], "kill -KILL $$", 128 + 9, "killed by signal 9"),
            ("the command outlives its time", ["--timeout", "1"], "sleep 30", 1, "still running after 1"),
            ("what the command is given", [],
             'test -S "$CUPS_SERVER" && test -d "$QV_CUPS_PDF_DIR" && lpstat -d | grep -q "system default destination: QuorvelPDF"',
             0, ""),
        ]
        for name, options, command, expected, text in cases:
            status, out, left = finish(start([*options, "--", "sh", "-c", command], elsewhere))
            if status != expected or text not in out or left:
                failures.append(f"{name}: status {status} (expected {expected}), "
                                f"expected text {text!r}, left {left}\n{out}")

        # Two runs at once have their own daemons, sockets and folders.
        pair = [start(["--expect-pdf-pages", "2", "--", "sh", "-c", lp]) for _ in range(2)]
        for proc in pair:
            status, out, left = finish(proc)
            if status != 0 or left:
                failures.append(f"two runs at once: status {status}, left {left}\n{out}")

        # Stopped from outside: SIGTERM cleans up everything; after SIGKILL the
        # daemon still ends with it, and the next run removes the folder.
        for signum in (signal.SIGTERM, signal.SIGKILL):
            proc = start(["--", "sh", "-c", f"touch {marker}; exec sleep 60"])
            if not wait_for(marker, proc):
                failures.append(f"signal {signum}: the command never started\n{proc.communicate()[0]}")
                continue
            os.unlink(marker)
            proc.send_signal(signum)
            status, out, left = finish(proc)
            cupsd_left = [item for item in left if item.startswith("cupsd")]
            if signum == signal.SIGTERM and left or cupsd_left:
                failures.append(f"after signal {signum}: left {left}\n{out}")
            if signum == signal.SIGKILL:
                finish(start(["--", "true"]))
                if leftovers(proc.pid):
                    failures.append(f"a run after SIGKILL left {leftovers(proc.pid)}")

    home_pdf_after = set(os.listdir(home_pdf)) if os.path.isdir(home_pdf) else None
    if home_pdf_after != home_pdf_before:
        failures.append(f"{home_pdf} changed: {home_pdf_before} -> {home_pdf_after}")

    for failure in failures:
        print(f"FAIL: {failure}")
    print("with_cups_test: " + ("failed" if failures else "every run behaved"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
