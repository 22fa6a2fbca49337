#!/usr/bin/env bash
# Builds vek, makes the example scenery and its library object, and in a
# fresh work folder checks the example command file DEMO.DAT (vek --check),
# runs it, shows its console and report, draws the map of the scenery
# before the run (EXAMPLE-MAP.svg) and after it (DEMO-MAP.svg, and the page
# DEMO-MAP.html; the doc/example-map*.svg are copies), and says in words
# what the run changed (vek --diff). Exits non-zero when the check finds something or a
# step fails.
#
# Installs the Debian packages it lacks first (the build group of
# scripts/packages.txt).
#
#   ./scripts/example.sh [WORK_FOLDER]     (default: build-example/example)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/need_packages.sh" build
build="$root/build-example"
work="${1:-$build/example}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEK_TESTS=OFF >/dev/null
ninja -C "$build" -j"$(nproc)" vek vek_make_example

rm -rf "$work"
mkdir -p "$work"
"$build/examples/vek_make_example" "$work"
cp "$root/examples/DEMO.DAT" "$work/DEMO.DAT"
vek() { (cd "$work" && "$build/vek" "$@"); }
size() { stat -c %s "$work/$1"; }
status=0

echo
echo "=== vek --check DEMO: the command file's likely mistakes, changing no file"
vek --check DEMO || status=$?

echo
echo "=== vek DEMO (in $work)"
source_before="$(cksum <"$work/EXAMPLE.BGL")"
vek DEMO || status=$?
echo "=== exit status: $status"

echo
echo "=== DEMO.RPT, the report"
tr -d '\r' <"$work/DEMO.RPT"

echo
echo "=== the maps"
vek --map EXAMPLE.BGL -o EXAMPLE-MAP.svg || status=$?
echo "EXAMPLE-MAP.svg: the scenery before the run"
if [[ -f "$work/DEMOOUT.BGL" ]]; then
  vek --map EXAMPLE.BGL --after DEMOOUT.BGL -o DEMO-MAP.svg || status=$?
  echo "DEMO-MAP.svg:    after the run, each element it changed or added ringed"
  vek --map EXAMPLE.BGL --after DEMOOUT.BGL -o DEMO-MAP.html || status=$?
  echo "DEMO-MAP.html:   the same as a page to zoom, search and click through"
fi
echo "(open them in a browser; doc/example-map-before.svg and doc/example-map.svg are copies)"

echo
echo "=== what the run changed"
if [[ "$(cksum <"$work/EXAMPLE.BGL")" == "$source_before" ]]; then
  echo "EXAMPLE.BGL, the source ($(size EXAMPLE.BGL) bytes), is as it was: a run only reads it."
else
  echo "EXAMPLE.BGL, the source, has changed: that is a fault of vek"
  status=1
fi
if [[ -f "$work/DEMOOUT.BGL" ]]; then
  echo "DEMOOUT.BGL, the output ($(size DEMOOUT.BGL) bytes), differs from it so:"
  echo "\$ vek --diff EXAMPLE.BGL DEMOOUT.BGL"
  # Exit status 1: the files differ, as they should; 0: the run changed
  # nothing; 2: trouble.
  diff_status=0
  vek --diff EXAMPLE.BGL DEMOOUT.BGL || diff_status=$?
  if [[ "$diff_status" -eq 0 ]]; then
    echo "(the run changed nothing)"
  elif [[ "$diff_status" -ne 1 ]]; then
    status=$diff_status
  fi
else
  echo "the run wrote no output"
  status=1
fi

echo
echo "=== files in $work"
ls -l "$work"
exit "$status"
