#!/usr/bin/env bash
# The layer check passes on the tree as it is and fails, naming the file,
# on a copy with a wrong include or with an operation that takes the run.
#
#   check_layers_test.sh ROOT
set -euo pipefail
root="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$root/scripts/check_layers.sh" "$root/src" >/dev/null

expect_failure() {  # WHAT FILE LINE EXPECTED
  rm -rf "$work/src"
  cp -r "$root/src" "$work/src"
  printf '%s\n' "$3" >>"$work/src/$2"
  if out="$("$root/scripts/check_layers.sh" "$work/src")"; then
    echo "FAIL: $1 passes the layer check"
    exit 1
  fi
  if ! grep -qF "$4" <<<"$out"; then
    echo "FAIL: $1: the check does not say \"$4\":"
    echo "$out"
    exit 1
  fi
}

expect_failure "create/ including edits/" create/ils.cc '#include "edits/patch.h"' \
  'create/ils.cc:'
expect_failure "check/ including edits/" check/checker.cc '#include "edits/checks.h"' \
  'check/ includes edits/'
expect_failure "scenery/ including run/" scenery/load.cc '#include "run/run.h"' \
  'scenery/ includes run/'
expect_failure "common/ including scenery/" common/bytes.h '#include "scenery/scenery_format.h"' \
  'common/ includes scenery/'
expect_failure "common/ including host/" common/rounding.h '#include "host/host_files.h"' \
  'common/ includes host/'
expect_failure "host/ including scenery/" host/channels.h '#include "scenery/element_store.h"' \
  'host/ includes scenery/'
expect_failure "map/ including host/" map/map_svg.h '#include "host/disk_files.h"' \
  'map/ includes host/'
expect_failure "diff/ including map/" diff/listing.cc '#include "map/pairing.h"' \
  'diff/ includes map/'
expect_failure "an operation taking the run" edits/taxi.h 'void f(Run& run);' \
  'a function outside run/ takes the whole run'
echo "layers: the check passes on the tree and fails on each wrong include"
