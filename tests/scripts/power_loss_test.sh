#!/usr/bin/env bash
# A power cut after a run: the example runs on an ext4 file system in a
# loop-mounted image (its journal committed every second), the image is
# copied while it is still mounted, as a device would hold it when the
# power went, and the copy is checked with e2fsck and read back with
# debugfs. The output that "save" wrote and the report must be there
# whole, although "report" removed the earlier output, in every try.
# Needs root and loop devices; skips (status 77) where they are missing.
#
#   power_loss_test.sh VEK MAKE_EXAMPLE DEMO.DAT [TRIES]
set -euo pipefail

vek="$1" make_example="$2" commands="$3" tries="${4:-20}"

skip() {
  echo "power_loss_test: skipped: $*"
  exit 77
}

[[ "$(id -u)" -eq 0 ]] || skip "needs root to mount a loop image"
for tool in mkfs.ext4 e2fsck debugfs mount umount losetup; do
  command -v "$tool" >/dev/null || skip "$tool is missing (Debian package e2fsprogs, mount)"
done

work="$(mktemp -d)"
mounted=""
cleanup() {
  [[ -n "$mounted" ]] && umount "$mounted" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

image="$work/disk.img"
truncate -s 32M "$image"
mkfs.ext4 -q -F "$image"
mkdir "$work/mnt"
if ! mount -o loop,commit=1 "$image" "$work/mnt" 2>"$work/mount.log"; then
  skip "no loop device to mount the image: $(cat "$work/mount.log")"
fi
mounted="$work/mnt"

"$make_example" "$mounted" >/dev/null
cp "$commands" "$mounted/DEMO.DAT"
# The earlier output, on the device before the first try.
(cd "$mounted" && "$vek" DEMO >/dev/null)
sync -f "$mounted/DEMOOUT.BGL"

failed=0
for ((try = 1; try <= tries; try++)); do
  (cd "$mounted" && "$vek" DEMO >/dev/null)
  # Longer than the journal takes to commit the rename and the removals.
  sleep 3
  cp "$image" "$work/copy.img"
  # 0: clean; 1: errors corrected (the journal replayed); more: damaged.
  status=0
  e2fsck -fy "$work/copy.img" >"$work/fsck.log" 2>&1 || status=$?
  if ((status > 1)); then
    echo "try $try: e2fsck found the copy damaged ($status)"
    cat "$work/fsck.log"
    failed=1
    continue
  fi
  for name in DEMOOUT.BGL DEMO.RPT; do
    rm -f "$work/$name"
    debugfs -R "dump /$name $work/$name" "$work/copy.img" >/dev/null 2>&1 || true
    if [[ ! -f "$work/$name" ]]; then
      echo "try $try: $name is missing after the power cut"
      failed=1
    elif ! cmp -s "$work/$name" "$mounted/$name"; then
      echo "try $try: $name is $(stat -c %s "$work/$name") bytes after the power cut," \
        "$(stat -c %s "$mounted/$name") before"
      failed=1
    fi
  done
done
if ((failed)); then
  echo "power_loss_test: FAILED"
  exit 1
fi
echo "power_loss_test: the output and the report whole in $tries of $tries tries"
