#!/usr/bin/env bash
# Moves each field of the record layouts by one byte, in a copy of the
# tree, and checks that some test fails for every such change: the tests
# pin the file format from bytes of their own, not from the program's
# tables. A field is a position or a size of a layout header:
#   inline constexpr long kName = N;      (scenery_format.h, record_layouts.h)
#   .name = N,                            (the colour programs)
#   {"class", north, east, colour},       (the table of the element types)
# Takes a while; not part of the tests.
#
#   ./scripts/layout_mutations.sh [JOBS]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${1:-8}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The files of the tree as they stand, those git tracks.
(cd "$root" && git ls-files -z | xargs -0 tar -cf - ) | tar -xf - -C "$work"
cmake -S "$work" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
headers=(src/scenery/scenery_format.h src/scenery/record_layouts.h src/scenery/colour_program.h)
for h in "${headers[@]}"; do cp "$work/$h" "$work/$h.orig"; done

survived=0
tried=0
# try HEADER WHAT: builds and tests the tree with HEADER as the mutation left it.
try() {
  local header="$1" what="$2"
  tried=$((tried + 1))
  if ninja -C "$work/build" -j"$jobs" >/dev/null 2>&1 &&
     ctest --test-dir "$work/build" -j"$jobs" --stop-on-failure >/dev/null 2>&1; then
    echo "SURVIVED: $what"
    survived=$((survived + 1))
  else
    echo "caught:   $what"
  fi
  cp "$work/$header.orig" "$work/$header"
}

# Named positions and sizes, and the fields of the colour programs.
for h in "${headers[@]}"; do
  while IFS=: read -r number text; do
    name="$(sed -E 's/^ *(inline constexpr long )?\.?([A-Za-z0-9_]+) = .*/\2/' <<<"$text")"
    value="$(sed -E 's/.* = ([0-9]+)[;,].*/\1/' <<<"$text")"
    awk -v n="$number" 'NR == n { match($0, /= [0-9]+/); v = substr($0, RSTART + 2, RLENGTH - 2) + 1
                                  $0 = substr($0, 1, RSTART + 1) v substr($0, RSTART + RLENGTH) }
                        { print }' "$work/$h.orig" >"$work/$h"
    try "$h" "${h##*/}:$number $name $value -> $((value + 1))"
  done < <(grep -nE '^(inline constexpr long k[A-Za-z0-9]+ = [0-9]+;|    \.[a-z_]+ = [0-9]+,)' "$work/$h.orig" || true)
done

# The element types' north, east and colour positions.
format="src/scenery/scenery_format.h"
for type in navaid polygon river road line runway mountain gates building; do
  for field in 2 3 4; do  # north, east, colour in {"name", north, east, colour}
    line="$(grep -E "^    \{\"$type\"," "$work/$format.orig")"
    value="$(sed -E 's/^ *\{"[a-z]+", ([0-9]+), ([0-9]+), ([0-9]+)\}.*/\1 \2 \3/' <<<"$line" | cut -d' ' -f$((field - 1)))"
    [[ "$value" == 0 ]] && continue
    names=(north east colour)
    awk -v t="$type" -v f="$field" '
      $0 ~ "^    \\{\"" t "\"," {
        match($0, /\{.*\}/); inner = substr($0, RSTART + 1, RLENGTH - 2)
        n = split(inner, parts, ", "); parts[f] = parts[f] + 1
        out = parts[1]; for (i = 2; i <= n; i++) out = out ", " parts[i]
        $0 = substr($0, 1, RSTART) out substr($0, RSTART + RLENGTH - 1)
      }
      { print }' "$work/$format.orig" >"$work/$format"
    try "$format" "$type ${names[$((field - 2))]} $value -> $((value + 1))"
  done
done
echo "layout mutations: $tried tried, $survived survived"
[[ "$survived" -eq 0 ]]
