#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Runs a command against a private CUPS daemon with a CUPS-PDF queue
# "QuorvelPDF" as its default printer, then checks the PDFs the queue wrote.
"""Run CMD against a private cupsd whose default printer writes PDFs.

usage: with_cups.py [--expect-pdf-pages N] [--keep] [--timeout S]
                    [--job-timeout S] -- CMD ARGS...

The daemon, its configuration, spool, logs and the PDFs all live in one
temporary folder; it listens on a socket there only (no network port), so it
never meets the machine's own cupsd. CMD gets CUPS_SERVER (the socket) and
QV_CUPS_PDF_DIR (where the queue writes its PDFs). After CMD the queue is
given time to finish; with --expect-pdf-pages exactly one PDF with N pages
must have been written. The daemon is always stopped and the folder removed
(--keep leaves the folder and prints where it is).

Exit status: CMD's status when it fails, 1 when a check fails, 77 (a skip
for CTest) when no private cupsd with CUPS-PDF can run on this machine.
"""

import argparse
import ctypes
import glob
import os
import grp
import pwd
import secrets
import shutil
import signal
import subprocess
import sys
import tempfile
import time

QUEUE = "QuorvelPDF"
PPD = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"
BACKEND = "/usr/lib/cups/backend/cups-pdf"
# cups-pdf reads its configuration only from this folder; a device URI
# "cups-pdf:/NAME" makes it read cups-pdf-NAME.conf there instead of the
# system's cups-pdf.conf, so each run gets its own output folder without
# touching the shared file.
CUPS_PDF_CONF_DIR = "/etc/cups"
INSTANCE_PREFIX = "quorvel-"
TMP_PREFIX = "quorvel-cups-"
SKIP = 77


class Failure(Exception):
    """A check that failed; the message says what was expected."""


class Interrupted(Exception):
    def __init__(self, signum):
        super().__init__(f"stopped by signal {signum}")
        self.signum = signum


def say(text):
    print(f"with_cups: {text}", file=sys.stderr, flush=True)


def die_with_parent():
    # The daemon ends with this script even when the script is killed with
    # SIGKILL (a CTest timeout), so no cupsd is ever left running.
    libc = ctypes.CDLL("libc.so.6", use_errno=True)
    PR_SET_PDEATHSIG = 1
    libc.prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def command_group():
    os.setpgid(0, 0)
    die_with_parent()


def stop_group(child, signum):
    """Stops CMD and what it started (its process group), then reaps CMD."""
    def signal_group(which):
        try:
            os.killpg(child.pid, which)
            return True
        except ProcessLookupError:
            return False
    if signal_group(signum):
        try:
            child.wait(timeout=10)
        except subprocess.TimeoutExpired:
            pass
        deadline = time.monotonic() + 2
        while signal_group(0) and time.monotonic() < deadline:
            time.sleep(0.05)
        signal_group(signal.SIGKILL)
    child.wait()


def pid_alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    except PermissionError:
        return True
    return True


def owner_pid(name, prefix):
    rest = name[len(prefix):]
    head = rest.split("-", 1)[0]
    return int(head) if head.isdigit() else None


def remove_stale_leftovers():
    """Removes what a run killed outright (SIGKILL) could not clean up."""
    for path in glob.glob(os.path.join(CUPS_PDF_CONF_DIR, f"cups-pdf-{INSTANCE_PREFIX}*.conf")):
        pid = owner_pid(os.path.basename(path), f"cups-pdf-{INSTANCE_PREFIX}")
        if pid is not None and not pid_alive(pid):
            try:
                os.unlink(path)
            except OSError:
                pass
    bases = {tempfile.gettempdir(), "/tmp"}
    for path in [p for base in bases for p in glob.glob(os.path.join(base, f"{TMP_PREFIX}*"))]:
        pid = owner_pid(os.path.basename(path), TMP_PREFIX)
        if pid is not None and not pid_alive(pid):
            shutil.rmtree(path, ignore_errors=True)


def why_it_cannot_run():
    """The reason no private CUPS-PDF queue can run here, or None."""
    if os.geteuid() != 0:
        # cups-pdf refuses to run without root (it writes as the submitting
        # user), and a daemon started by a normal user can run no backend
        # but as that user; cups-pdf's own configuration lives in /etc/cups.
        return ("the CUPS-PDF backend runs only under a cupsd started by root "
                f"(this is uid {os.geteuid()})")
    return None


def tool(name):
    return shutil.which(name, path=os.environ.get("PATH", "") + ":/usr/sbin")


def missing_tools():
    missing = [name for name in ("cupsd", "lpadmin", "lpstat", "lp", "pdfinfo") if tool(name) is None]
    missing += [path for path in (PPD, BACKEND) if not os.path.exists(path)]
    try:
        pwd.getpwnam("lp")
        grp.getgrnam("lp")
    except KeyError:
        missing.append("the user and group lp")
    return missing


def apparmor_note():
    """A line when AppArmor confines cupsd here: its profile knows only the
    system's folders, which would keep this private daemon out of its own."""
    try:
        with open("/sys/kernel/security/apparmor/profiles") as f:
            for line in f:
                if line.startswith("/usr/sbin/cupsd ") and "(enforce)" in line:
                    return ("--- AppArmor enforces its cupsd profile on this machine, which allows "
                            "only the system's CUPS folders\n")
    except OSError:
        pass
    return ""


def reachable_by_others(folder):
    folder = os.path.realpath(folder)
    while True:
        if not os.stat(folder).st_mode & 0o001:
            return False
        if folder == "/":
            return True
        folder = os.path.dirname(folder)


def tail(path, lines=40, keep=lambda line: True):
    try:
        with open(path, errors="replace") as f:
            return "".join([line for line in f if keep(line)][-lines:])
    except OSError as e:
        return f"(cannot read {path}: {e.strerror})\n"


def worth_reading(line):
    # The daemon's debug log is mostly this script's own polling; errors,
    # warnings and what happened to the jobs tell why a print failed.
    return line[:2] in ("E ", "W ", "C ", "A ") or "[Job " in line


class PrivateCups:
    """One cupsd with its own folders and socket, and one CUPS-PDF queue."""

    def __init__(self, keep):
        self.keep = keep
        base = tempfile.gettempdir()
        # A socket path must fit into sun_path (108 bytes), and lp must be
        # able to pass through every folder above the spool.
        if len(base) > 60 or not reachable_by_others(base):
            base = "/tmp"
        self.root = tempfile.mkdtemp(prefix=f"{TMP_PREFIX}{os.getpid()}-", dir=base)
        # lp runs the filters: it must reach the spool files below this folder.
        os.chmod(self.root, 0o755)
        self.socket = os.path.join(self.root, "cups.sock")
        self.pdf_dir = os.path.join(self.root, "pdf")
        self.log_dir = os.path.join(self.root, "log")
        self.instance = f"{INSTANCE_PREFIX}{os.getpid()}-{secrets.token_hex(4)}"
        self.cups_pdf_conf = os.path.join(CUPS_PDF_CONF_DIR, f"cups-pdf-{self.instance}.conf")
        self.daemon = None
        self.daemon_out = os.path.join(self.log_dir, "cupsd.out")
        self.env = dict(os.environ, CUPS_SERVER=self.socket)
        for name in ("LPDEST", "PRINTER"):  # these would name another default printer
            self.env.pop(name, None)

    def path(self, *parts):
        return os.path.join(self.root, *parts)

    def write_configuration(self):
        for sub in ("etc", "etc/ppd", "spool", "spool/tmp", "cache", "state", "log",
                    "pdf", "cups-pdf-spool", "gs-tmp"):
            os.makedirs(self.path(sub), exist_ok=True)
        lp = grp.getgrnam("lp").gr_gid
        for sub in ("spool", "spool/tmp", "cache", "state"):
            os.chown(self.path(sub), 0, lp)
            os.chmod(self.path(sub), 0o1770 if sub == "spool/tmp" else 0o770)
        # Ghostscript runs as the job's user (nobody for an unknown one).
        os.chmod(self.path("gs-tmp"), 0o1777)
        with open(self.path("cupsd.conf"), "w") as f:
            f.write(f"""LogLevel debug
Listen {self.socket}
Browsing No
BrowseLocalProtocols none
DefaultShared No
WebInterface No
DefaultAuthType None
MaxLogSize 0
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
""")
        with open(self.path("cups-files.conf"), "w") as f:
            f.write(f"""User lp
Group lp
SystemGroup root
ServerRoot {self.path("etc")}
ServerKeychain {self.path("etc", "ssl")}
RequestRoot {self.path("spool")}
TempDir {self.path("spool", "tmp")}
CacheDir {self.path("cache")}
StateDir {self.path("state")}
ErrorLog {self.path("log", "error_log")}
AccessLog {self.path("log", "access_log")}
PageLog {self.path("log", "page_log")}
Printcap {self.path("printcap")}
FileDevice No
""")
        with open(self.cups_pdf_conf, "w") as f:
            f.write(f"""# A private CUPS-PDF queue of with_cups.py (process {os.getpid()});
# removed when that run ends.
Out {self.pdf_dir}
AnonDirName {os.path.join(self.pdf_dir, "anonymous")}
Spool {self.path("cups-pdf-spool")}
GSTmp {self.path("gs-tmp")}
Log {self.log_dir}
LogType 7
""")

    def start(self):
        self.write_configuration()
        out = open(self.daemon_out, "w")
        self.daemon = subprocess.Popen(
            [tool("cupsd"), "-f", "-c", self.path("cupsd.conf"), "-s", self.path("cups-files.conf")],
            stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT,
            preexec_fn=die_with_parent, env=self.env)
        out.close()
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            if self.daemon.poll() is not None:
                raise Failure(f"cupsd ended at once with status {self.daemon.returncode}")
            if os.path.exists(self.socket) and self.lpstat("-r").returncode == 0:
                break
            time.sleep(0.1)
        else:
            raise Failure("cupsd did not answer on its socket within 20 s")
        self.run_checked([tool("lpadmin"), "-p", QUEUE, "-E", "-v", f"cups-pdf:/{self.instance}", "-P", PPD])
        self.run_checked([tool("lpadmin"), "-d", QUEUE])

    def run_checked(self, argv):
        result = subprocess.run(argv, env=self.env, capture_output=True, text=True, timeout=30)
        if result.returncode != 0:
            raise Failure(f"{' '.join(argv)} failed ({result.returncode}): {result.stderr.strip()}")
        return result

    def lpstat(self, *args):
        return subprocess.run([tool("lpstat"), *args], env=self.env, capture_output=True,
                              text=True, timeout=30)

    def pdfs(self):
        return sorted(glob.glob(os.path.join(self.pdf_dir, "**", "*.pdf"), recursive=True))

    def wait_for_queue(self, timeout):
        """Waits until no job is pending; fails when the queue stops."""
        deadline = time.monotonic() + timeout
        while True:
            if self.daemon.poll() is not None:
                raise Failure(f"cupsd ended with status {self.daemon.returncode} while printing")
            pending = self.lpstat("-o", QUEUE).stdout.strip()
            if not pending:
                return
            printer = self.lpstat("-p", QUEUE).stdout
            if "disabled" in printer:
                raise Failure(f"the queue stopped with jobs pending:\n{pending}\n{printer.strip()}")
            if time.monotonic() > deadline:
                raise Failure(f"jobs still pending after {timeout} s:\n{pending}")
            time.sleep(0.2)

    def diagnosis(self):
        parts = [f"--- lpstat -t\n{self.lpstat('-t').stdout if self.daemon and self.daemon.poll() is None else '(cupsd not running)'}",
                 f"--- completed jobs\n{self.lpstat('-W', 'completed', '-o').stdout if self.daemon and self.daemon.poll() is None else ''}",
                 f"--- cupsd output\n{tail(self.daemon_out, 20)}",
                 f"--- error_log (errors, warnings and jobs)\n"
                 f"{tail(self.path('log', 'error_log'), 40, worth_reading)}"]
        for log in glob.glob(os.path.join(self.log_dir, "cups-pdf*_log")):
            parts.append(f"--- {os.path.basename(log)}\n{tail(log, 20)}")
        parts.append(f"--- PDFs in {self.pdf_dir}: {self.pdfs() or 'none'}")
        parts.append(apparmor_note())
        return "\n".join(parts)

    def stop(self):
        if self.daemon is not None and self.daemon.poll() is None:
            self.daemon.terminate()
            try:
                self.daemon.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.daemon.kill()
                self.daemon.wait()
        if os.path.exists(self.cups_pdf_conf):
            if self.keep:
                shutil.copy(self.cups_pdf_conf, self.root)
            os.unlink(self.cups_pdf_conf)
        if self.keep:
            say(f"kept {self.root}")
        else:
            shutil.rmtree(self.root, ignore_errors=True)


def page_count(pdf):
    result = subprocess.run([tool("pdfinfo"), pdf], capture_output=True, text=True, timeout=30)
    if result.returncode != 0:
        raise Failure(f"pdfinfo cannot read {pdf}: {result.stderr.strip()}")
    for line in result.stdout.splitlines():
        if line.startswith("Pages:"):
            return int(line.split()[1])
    raise Failure(f"pdfinfo gives no page count for {pdf}")


def check_pdfs(cups, expected_pages, timeout):
    # The job has left the queue once the backend is done, but give the
    # PDF a moment to show up should the backend still be closing it.
    deadline = time.monotonic() + timeout
    pdfs = cups.pdfs()
    while not pdfs and time.monotonic() < deadline:
        time.sleep(0.2)
        pdfs = cups.pdfs()
    if len(pdfs) != 1:
        raise Failure(f"expected exactly one PDF from the queue, found {len(pdfs)}: {pdfs}")
    pages = page_count(pdfs[0])
    if pages != expected_pages:
        raise Failure(f"{os.path.basename(pdfs[0])} has {pages} pages, expected {expected_pages}")
    say(f"{os.path.basename(pdfs[0])}: {pages} pages, as expected")


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                     usage="%(prog)s [options] -- CMD ARGS...")
    parser.add_argument("--expect-pdf-pages", type=int, metavar="N",
                        help="exactly one PDF with N pages must come out of the queue")
    parser.add_argument("--keep", action="store_true", help="keep the temporary folder")
    parser.add_argument("--timeout", type=float, default=120, metavar="S",
                        help="seconds CMD may run (default 120)")
    parser.add_argument("--job-timeout", type=float, default=60, metavar="S",
                        help="seconds the queue may take after CMD (default 60)")
    if "--" not in argv:
        parser.print_usage(sys.stderr)
        say("the command goes after --")
        return 2
    split = argv.index("--")
    options = parser.parse_args(argv[:split])
    command = argv[split + 1:]
    if not command:
        parser.print_usage(sys.stderr)
        say("no command after --")
        return 2

    reason = why_it_cannot_run()
    if reason:
        print(f"SKIP: no private CUPS-PDF printer: {reason}", flush=True)
        return SKIP
    missing = missing_tools()
    if missing:
        say(f"missing: {', '.join(missing)} (scripts/install-deps.sh installs them)")
        return 1

    def interrupt(signum, _frame):
        raise Interrupted(signum)
    for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(signum, interrupt)

    remove_stale_leftovers()
    cups = PrivateCups(options.keep)
    child = None
    status = 1
    try:
        cups.start()
        env = dict(cups.env, QV_CUPS_PDF_DIR=cups.pdf_dir)
        # CMD gets a process group of its own, so that stopping it stops
        # whatever it started too.
        child = subprocess.Popen(command, env=env, preexec_fn=command_group)
        try:
            status = child.wait(timeout=options.timeout)
        except subprocess.TimeoutExpired:
            stop_group(child, signal.SIGKILL)
            raise Failure(f"{command[0]} still running after {options.timeout} s; killed")
        if status < 0:
            say(f"{command[0]} was killed by signal {-status}")
            status = 128 - status
        if status != 0:
            say(f"{command[0]} exited with status {status}")
            if status != SKIP:
                print(cups.diagnosis(), file=sys.stderr)
            return status
        cups.wait_for_queue(options.job_timeout)
        if options.expect_pdf_pages is not None:
            check_pdfs(cups, options.expect_pdf_pages, 2)
        return 0
    except Failure as failure:
        say(f"FAILED: {failure}")
        print(cups.diagnosis(), file=sys.stderr)
        return 1
    except Interrupted as stop:
        say(str(stop))
        return 128 + stop.signum
    finally:
        signal.signal(signal.SIGTERM, signal.SIG_IGN)
        signal.signal(signal.SIGINT, signal.SIG_IGN)
        signal.signal(signal.SIGHUP, signal.SIG_IGN)
        if child is not None:
            stop_group(child, signal.SIGTERM)
        cups.stop()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
