#!/usr/bin/env bash
# Moves each field of the record layout table by one byte, in a copy of the
# tree, and checks that some test fails for every such change: the tests
# pin the file format from bytes of their own, not from the program's table.
# Takes a few minutes; not part of the tests.
#
#   ./scripts/layout_mutations.sh
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The files of the tree as they stand, those git tracks.
(cd "$root" && git ls-files -z | xargs -0 tar -cf - ) | tar -xf - -C "$work"
cmake -S "$work" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
format="$work/src/scenery/scenery_format.h"
cp "$format" "$work/format.orig"

survived=0
tried=0
for type in navaid polygon river road line runway mountain gates building; do
  for field in 2 3 4; do  # north, east, colour in {"name", north, east, colour}
    line="$(grep -E "^    \{\"$type\"," "$work/format.orig")"
    value="$(sed -E 's/^ *\{"[a-z]+", ([0-9]+), ([0-9]+), ([0-9]+)\}.*/\1 \2 \3/' <<<"$line" | cut -d' ' -f$((field - 1)))"
    [[ "$value" == 0 ]] && continue
    names=(north east colour)
    what="$type ${names[$((field - 2))]} $value -> $((value + 1))"
    awk -v t="$type" -v f="$field" '
      $0 ~ "^    \\{\"" t "\"," {
        match($0, /\{.*\}/); inner = substr($0, RSTART + 1, RLENGTH - 2)
        n = split(inner, parts, ", "); parts[f] = parts[f] + 1
        out = parts[1]; for (i = 2; i <= n; i++) out = out ", " parts[i]
        $0 = substr($0, 1, RSTART) out substr($0, RSTART + RLENGTH - 1)
      }
      { print }' "$work/format.orig" >"$format"
    tried=$((tried + 1))
    if ninja -C "$work/build" >/dev/null 2>&1 && ctest --test-dir "$work/build" -j"$(nproc)" >/dev/null 2>&1; then
      echo "SURVIVED: $what"
      survived=$((survived + 1))
    else
      echo "caught:   $what"
    fi
  done
done
cp "$work/format.orig" "$format"
echo "layout mutations: $tried tried, $survived survived"
[[ "$survived" -eq 0 ]]
