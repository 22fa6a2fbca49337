#!/usr/bin/env bash
# Builds vek, makes the example scenery and its library object, runs the
# example command file DEMO.DAT on them in a fresh work folder, and draws
# the map of the scenery before the run (EXAMPLE-MAP.svg) and of what the
# run changed (DEMO-MAP.svg, and the page DEMO-MAP.html) there;
# docs/example-map*.svg are copies.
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

echo
echo "=== vek DEMO (in $work)"
status=0
(cd "$work" && "$build/vek" DEMO) || status=$?
echo "=== exit status: $status"

echo
echo "=== DEMO.RPT"
tr -d '\r' < "$work/DEMO.RPT"

echo
echo "=== output"
for f in EXAMPLE.BGL DEMOOUT.BGL; do
  if [[ -f "$work/$f" ]]; then
    printf '%-12s %6d bytes\n' "$f" "$(stat -c %s "$work/$f")"
  else
    printf '%-12s missing\n' "$f"
  fi
done
if [[ -f "$work/DEMOOUT.BGL" ]]; then
  if cmp "$work/EXAMPLE.BGL" "$work/DEMOOUT.BGL"; then
    echo "DEMOOUT.BGL is identical to EXAMPLE.BGL"
  else
    echo "DEMOOUT.BGL differs from EXAMPLE.BGL (the edits of DEMO.DAT):"
    { cmp -l "$work/EXAMPLE.BGL" "$work/DEMOOUT.BGL" 2>/dev/null || true; } | wc -l | xargs printf '  %s differing bytes within the common length\n'
  fi
  echo "first 64 bytes of DEMOOUT.BGL:"
  od -A x -t x1 -N 64 "$work/DEMOOUT.BGL"
fi
echo
echo "=== maps"
(cd "$work" && "$build/vek" --map EXAMPLE.BGL -o EXAMPLE-MAP.svg) || status=$?
if [[ -f "$work/DEMOOUT.BGL" ]]; then
  (cd "$work" && "$build/vek" --map EXAMPLE.BGL --after DEMOOUT.BGL -o DEMO-MAP.svg) || status=$?
  (cd "$work" && "$build/vek" --map EXAMPLE.BGL --after DEMOOUT.BGL -o DEMO-MAP.html) || status=$?
fi
for f in EXAMPLE-MAP.svg DEMO-MAP.svg DEMO-MAP.html; do
  [[ -f "$work/$f" ]] && printf '%-16s %7d bytes\n' "$f" "$(stat -c %s "$work/$f")"
done
echo "(docs/example-map-before.svg and docs/example-map.svg are copies of these two)"
echo
echo "files in $work:"
ls -l "$work"
exit "$status"
