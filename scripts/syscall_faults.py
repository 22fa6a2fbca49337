#!/usr/bin/env python3
"""Fails the real vek binary's system calls one at a time (with strace's
fault injection) and checks what each run leaves.

    syscall_faults.py VEK WRITE_SAMPLES [JOBS]

VEK is the program, WRITE_SAMPLES the program that writes the sample files
(tests/support/write_samples.cc). For each command file of the samples and
each kind of call, a clean run counts the calls; then call N of that kind
is made to fail, for every N, once with the error of its kind (EIO, or
ENOSPC for the writes) and once with EINTR, as a signal or a network file
system interrupts a call. A call interrupted is made again: every run with
EINTR must write exactly what the clean run writes. Every other run must:

  - end by itself, never killed by a signal;
  - leave the command file, the source and the library object byte for byte
    as they were, no partial output (an output is one that a clean run
    writes) and no temporary file;
  - end with exit status 1 and a fault line ("Device I/O error ...", "Disk
    full ...", or the console's line on standard error) when the failed
    call was one the run needs: opening, reading or writing its files, a
    close of a file it wrote, a flush, a rename, a removal, the patch
    file's lock;
  - otherwise (a call of the loader, a close of a file already read, the
    close of a patch file already removed) change nothing it writes: the
    same console, report, output and files as the clean run; the loader
    may also refuse to start the program, writing nothing;
  - for the calls of the name layer (a stat, a directory scan, a change of
    a descriptor's flags) either of the two.

Standard output on the full device is a fault too. Prints the figures and
exits 1 when any run broke a rule.
"""

import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile

CALLS = [  # (call, the error of its kind)
    ("openat", "EIO"),
    ("read", "EIO"),
    ("write", "ENOSPC"),
    ("writev", "ENOSPC"),
    ("pwrite64", "ENOSPC"),
    ("close", "EIO"),
    ("rename", "EIO"),
    ("unlink", "EIO"),
    ("newfstatat", "EIO"),
    ("getdents64", "EIO"),
    ("flock", "EIO"),
    ("fcntl", "EIO"),
    ("fsync", "EIO"),
    ("fdatasync", "EIO"),
    ("renameat", "EIO"),
    ("unlinkat", "EIO"),
]
# Each call fails with the error of its kind, and with EINTR.
KINDS = CALLS + [(call, "EINTR") for call, _ in CALLS]
TRACED = ",".join(call for call, _ in CALLS)
# The calls that may fail without a fault, as the name layer's can.
EITHER = ("newfstatat", "getdents64", "fcntl")
# The calls a clean run may not make at all: the disk layer puts files in
# place through renameat, flushes with fsync, and removes a temporary
# through unlinkat only after another call failed (those removals are
# interrupted in runs of their own, after a failed write, flush or rename).
OPTIONAL = ("pwrite64", "fdatasync", "rename", "unlinkat")
# Each command file and how its clean run ends; run as `vek every`, ... so
# that the name is found by its letter case.
COMMAND_FILES = {"EVERY": 0, "TWICE": 0, "STOP": 1}
INPUTS = ["SRC.BGL", "OBJ.LIB"] + [name + ".DAT" for name in COMMAND_FILES]
CONSOLE_FAULT = "vek: the console (standard output) could not be written\n"
LOADER_FAULT = "error while loading shared libraries"


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


class Run:
    """One run of vek in a fresh copy of the samples, maybe under strace."""

    def __init__(self, vek, samples, base, strace_args=None, console="console.txt"):
        self.folder = tempfile.mkdtemp(prefix="vek-syscall-")
        self.work = os.path.join(self.folder, "work")
        shutil.copytree(samples, self.work)
        log = os.path.join(self.folder, "strace.log")
        command = [vek, base.lower()]
        if strace_args is not None:
            command = ["strace", "-q", "-y", "-o", log, "-e", "trace=" + TRACED] + strace_args + [
                "--"
            ] + command
        console_path = console if os.path.isabs(console) else os.path.join(self.folder, console)
        with open(console_path, "wb") as out, open(os.path.join(self.folder, "errors.txt"), "wb") as err:
            self.status = subprocess.run(command, cwd=self.work, stdout=out, stderr=err,
                                         stdin=subprocess.DEVNULL).returncode
        self.console = read(console_path) if console_path.startswith(self.folder) else b""
        self.errors = read(os.path.join(self.folder, "errors.txt")).decode("latin-1")
        self.log = (read(log) or b"").decode("latin-1").splitlines()
        self.files = {}
        for name in sorted(os.listdir(self.work)):
            self.files[name] = read(os.path.join(self.work, name))
        self.report = self.files.get(base + ".RPT")
        self.output = self.files.get("OUT.BGL")
        shutil.rmtree(self.folder)

    def killed(self):
        # strace ends the way its tracee ended.
        return self.status < 0 or any(line.startswith("+++ killed by") for line in self.log)

    def calls(self, kind):
        return sum(1 for line in self.log if line.startswith(kind + "("))


def injected_call(run):
    """The failed call's line and whether the run needs it (True), can do
    without it (False) or either may hold (None: a directory scan)."""
    opened = {}  # fd -> its open flags, as the log shows them
    for line in run.log:
        m = re.match(r'openat\([^,]*, "([^"]*)", ([A-Z_|]+).*\) = (\d+)<', line)
        if m:
            opened[m.group(3)] = m.group(2)
        if "(INJECTED)" not in line:
            continue
        kind = line.split("(", 1)[0]
        if kind == "openat":
            path = re.match(r'openat\([^,]*, "([^"]*)"', line).group(1)
            in_work = not path.startswith("/") or path.startswith(run.work + "/")
        else:
            m = re.match(r"\w+\(\d+<([^>]*)>", line)
            in_work = m is not None and m.group(1).startswith(run.work + "/")
        if kind == "openat":
            if "O_DIRECTORY" in line:
                return line, None
            return line, in_work
        if kind in EITHER:
            return line, None
        if kind in ("write", "writev", "pwrite64", "rename", "unlink", "flock", "fsync",
                    "fdatasync", "renameat", "unlinkat"):
            return line, True
        if kind == "read":
            return line, in_work
        if kind == "close":
            m = re.match(r"close\((\d+)<(.*)>\)", line)
            flags = opened.get(m.group(1), "") if m else ""
            written = "O_WRONLY" in flags or "O_RDWR" in flags
            removed = m is not None and m.group(2).endswith("(deleted)")
            return line, in_work and written and not removed
        return line, True
    return None, False


def has_fault_line(run, line):
    if "write(1<" in line:
        return run.errors == CONSOLE_FAULT
    texts = ["Device I/O error", "Disk full"]
    if "OBJ.LIB" in line:
        texts.append("Can't find scenery file (OBJ.LIB), sorry...")
    lines = run.console.decode("latin-1").split("\n")
    return any(l.startswith(t) for l in lines for t in texts)


def check(run, clean, outputs, samples, error):
    """The rules a run broke, as text; empty when it kept them all."""
    problems = []
    line, needed = injected_call(run)
    if line is None:
        return ["no call was failed"]
    if run.killed():
        problems.append("killed by a signal")
    if error == "EINTR":
        if (run.status, run.console, run.errors, run.files) != (
                clean.status, clean.console, clean.errors, clean.files):
            problems.append("the interrupted call was not made again: exit status %d, %s" %
                            (run.status, run.errors.strip() or "what it wrote differs"))
        return [p + "\n      call: " + line for p in problems]
    for name in INPUTS:
        if run.files.get(name) != read(os.path.join(samples, name)):
            problems.append(name + " changed")
    allowed = set(INPUTS) | {"vek.xxx", "OUT.BGL", clean.base + ".RPT"}
    left = set(run.files) - allowed
    if left:
        problems.append("left behind: " + ", ".join(sorted(left)))
    if run.output is not None and run.output not in outputs:
        problems.append("a partial output")
    same_as_clean = (run.status == clean.status and run.console == clean.console
                     and run.errors == clean.errors and run.files == clean.files)
    loader = run.status == 127 and LOADER_FAULT in run.errors
    faulted = run.status == 1 and has_fault_line(run, line)
    if run.status not in (0, 1) and not loader:
        problems.append("exit status %d" % run.status)
    elif needed is True and not faulted:
        problems.append("exit status %d without the fault line of the failed call" % run.status)
    elif needed is False and loader:
        if set(run.files) != set(INPUTS):
            problems.append("the loader failed but files changed")
    elif needed is False and not same_as_clean:
        problems.append("a call the run can do without changed what it wrote")
    elif needed is None and not (faulted or same_as_clean):
        problems.append("neither the fault line nor what the clean run wrote")
    elif loader and needed is not False:
        problems.append("the loader failed on a call of the run's own")
    return [p + "\n      call: " + line for p in problems]


def main():
    vek, write_samples = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    jobs = int(sys.argv[3]) if len(sys.argv) > 3 else min(8, os.cpu_count() or 2)
    if shutil.which("strace") is None:
        sys.exit("syscall_faults: strace is not installed")
    samples = tempfile.mkdtemp(prefix="vek-samples-")
    subprocess.run([write_samples, samples], check=True)

    verbose = os.environ.get("SYSCALL_FAULTS_VERBOSE") == "1"
    # calls failed, ended by the fault, wrote what the clean run wrote,
    # refused by the loader, failures
    figures = {kind: [0, 0, 0, 0, 0] for kind in KINDS}
    failures = []
    runs = 0
    clean_runs = {}
    for base in COMMAND_FILES:
        clean = Run(vek, samples, base, [])
        clean.base = base
        if clean.killed() or clean.status != COMMAND_FILES[base] or clean.output is None:
            sys.exit("syscall_faults: the clean run of %s ended with %d: %s" %
                     (base, clean.status, clean.errors))
        clean_runs[base] = clean
    # Every complete output a run may leave: EVERY's is also TWICE's first.
    outputs = {run.output for run in clean_runs.values() if run.output is not None}

    work = []
    for base, clean in clean_runs.items():
        for kind, error in KINDS:
            count = clean.calls(kind)
            figures[(kind, error)][0] += count
            for n in range(1, count + 1):
                work.append((base, kind, error, n))
    # The removal of a temporary after a failed write, flush or rename,
    # interrupted in turn: it is made again, and no temporary stays.
    for base, kind, error, n in list(work):
        if kind in ("write", "writev", "fsync", "renameat") and error != "EINTR":
            work.append((base, kind, error, -n))
    for kind, error in KINDS:
        if figures[(kind, error)][0] == 0 and kind not in OPTIONAL:
            sys.exit("syscall_faults: the clean runs make no %s call (another C library?)" % kind)
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        def injections(kind, error, n):
            first = ["-e", "inject=%s:error=%s:when=%d" % (kind, error, abs(n))]
            return first + (["-e", "inject=unlinkat:error=EINTR:when=1"] if n < 0 else [])

        started = {
            pool.submit(Run, vek, samples, base, injections(kind, error, n)): (base, kind, error, n)
            for base, kind, error, n in work
        }
        for done in concurrent.futures.as_completed(started):
            base, kind, error, n = started[done]
            run = done.result()
            runs += 1
            clean = clean_runs[base]
            line, _ = injected_call(run)
            figure = figures[(kind, error)]
            if n < 0:
                # Counted with unlinkat's interruptions, where one was made.
                if not any(l.startswith("unlinkat(") and "(INJECTED)" in l for l in run.log):
                    problems = check(run, clean, outputs, samples, error)
                    if problems:
                        failures.append("%s, %s call %d with %s:\n    %s" %
                                        (base, kind, -n, error, "\n    ".join(problems)))
                    continue
                figure = figures[("unlinkat", "EINTR")]
                figure[0] += 1
            if (run.status, run.console, run.errors, run.files) == (
                    clean.status, clean.console, clean.errors, clean.files):
                figure[2] += 1
            elif run.status == 1 and line and has_fault_line(run, line):
                figure[1] += 1
            elif run.status == 127 and LOADER_FAULT in run.errors:
                figure[3] += 1
            if verbose:
                print("%s %s %s %d: status %d: %s" % (base, kind, error, n, run.status, line))
            problems = check(run, clean, outputs, samples, error)
            if problems:
                figure[4] += 1
                failures.append("%s, %s call %d with %s:\n    %s" %
                                (base, kind, n, error, "\n    ".join(problems)))

    # The console on the full device.
    full = Run(vek, samples, "EVERY", None, console="/dev/full")
    clean = clean_runs["EVERY"]
    runs += 1
    if full.status != 1 or full.errors != CONSOLE_FAULT:
        failures.append("console on /dev/full: status %d, standard error %r" % (full.status, full.errors))
    elif full.report != clean.report or full.output != clean.output:
        failures.append("console on /dev/full: the files differ from the clean run's")
    shutil.rmtree(samples)

    print("system calls failed, by kind (over the command files %s):" % ", ".join(COMMAND_FILES))
    print("  %-10s %6s %7s %9s %10s %7s %9s" %
          ("call", "error", "failed", "fault", "unchanged", "loader", "failures"))
    for kind, error in KINDS:
        print("  %-10s %6s %7d %9d %10d %7d %9d" % ((kind, error) + tuple(figures[(kind, error)])))
    print("  (failed: calls failed, one run each; fault: ended with status 1 and the fault line;")
    print("   unchanged: wrote what the clean run wrote; loader: refused to start, wrote nothing)")
    print("  console on /dev/full: %s" % ("fault line, status 1" if not any(
        f.startswith("console") for f in failures) else "FAILED"))
    print("runs: %d, failures found: %d" % (runs, len(failures)))
    for failure in sorted(failures):
        print("FAILED " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
