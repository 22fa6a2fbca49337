#!/usr/bin/env python3
"""Runs two builds of vek on the same generated inputs and reports every
difference: the console, every file left behind (byte for byte) and the
exit status. For a change that must not change behaviour: build the old
tree, then

    scripts/compare_builds.py OLD_VEK NEW_VEK SAMPLES MODE INPUT...

SAMPLES is a folder written by vek_write_samples (SRC.BGL, OBJ.LIB,
EVERY.DAT). MODE says what each INPUT file is: "commands" (the command
file), "scenery" (the source, run by EVERY.DAT) or "library" (the library
object, run by EVERY.DAT). The fuzz corpora (build-fuzz/corpus/commands,
.../command_file, .../scenery, .../library) make good inputs. Every run
has an earlier output OUT.BGL in its folder. Exit status 1 when any input
differs.
"""
import os
import shutil
import subprocess
import sys
import tempfile


def run(binary, files, work):
    folder = tempfile.mkdtemp(dir=work)
    try:
        for name, data in files.items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)
        p = subprocess.run([binary, "DEMO"], cwd=folder, capture_output=True, timeout=20)
        left = {}
        for root, _, names in os.walk(folder):
            for name in names:
                path = os.path.join(root, name)
                with open(path, "rb") as f:
                    left[os.path.relpath(path, folder)] = f.read()
        return p.returncode, p.stdout, left
    finally:
        shutil.rmtree(folder)


def main():
    if len(sys.argv) < 6 or sys.argv[4] not in ("commands", "scenery", "library"):
        print(__doc__, file=sys.stderr)
        return 2
    old, new, samples, mode = sys.argv[1:5]
    old, new = os.path.abspath(old), os.path.abspath(new)
    inputs = sys.argv[5:]

    def sample(name):
        with open(os.path.join(samples, name), "rb") as f:
            return f.read()

    base = {"SRC.BGL": sample("SRC.BGL"), "OBJ.LIB": sample("OBJ.LIB"),
            "DEMO.DAT": sample("EVERY.DAT"), "OUT.BGL": b"an earlier output"}
    target = {"commands": "DEMO.DAT", "scenery": "SRC.BGL", "library": "OBJ.LIB"}[mode]
    work = tempfile.mkdtemp(prefix="vek-compare-")
    differ = 0
    try:
        for path in inputs:
            with open(path, "rb") as f:
                files = dict(base, **{target: f.read()})
            a, b = run(old, files, work), run(new, files, work)
            if a == b:
                continue
            differ += 1
            if differ <= 10:
                print(f"differs: {path} (exit {a[0]} and {b[0]})")
                if a[1] != b[1]:
                    print("  console:\n    " + repr(a[1][-400:]) + "\n    " + repr(b[1][-400:]))
                for name in sorted(set(a[2]) | set(b[2])):
                    if a[2].get(name) != b[2].get(name):
                        print(f"  file {name}: {len(a[2].get(name, b''))} and {len(b[2].get(name, b''))} bytes")
    finally:
        shutil.rmtree(work)
    print(f"{len(inputs)} inputs, {differ} differ")
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
