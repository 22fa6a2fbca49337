#!/usr/bin/env bash
# The real disk layer under faults: runs the vek binary under strace and
# fails its system calls one at a time (openat, read, close, rename,
# renameat, unlink, unlinkat, newfstatat, getdents64, flock, fcntl, fsync
# and fdatasync with EIO; write, writev and pwrite64 with ENOSPC; and each
# of them with EINTR), every call of a run
# of each sample command file in turn, then runs it with standard output
# on the full device. Checks that no run is killed by a signal, that an
# interrupted call is made again (the run writes what a clean run writes),
# that a failed call the run needs ends it with exit status 1 and its
# fault line, that the inputs stay byte for byte as they were and no
# partial output or temporary file is left, and that a failure the run can
# do without changes nothing it writes (see syscall_faults.py). Prints the
# figures; exits 1 on any failure. Installs strace when it is missing (as
# root).
#
#   ./scripts/syscall_faults.sh [BUILD_DIR]     (default: build-test)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build-test}"

"$root/scripts/need_packages.sh" build faults

mkdir -p "$build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >"$build/syscall-configure.log" 2>&1 ||
  { cat "$build/syscall-configure.log"; exit 1; }
ninja -C "$build" vek vek_write_samples >/dev/null

echo "=== system-call faults ($build/vek)"
python3 "$root/scripts/syscall_faults.py" "$build/vek" "$build/tests/vek_write_samples"
