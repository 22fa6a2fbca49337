#!/usr/bin/env bash
# Checks that the folders of src/ are the layers of the program: each
# folder includes only itself and the folders below it, and no function
# outside run/ (and the folders above it) takes the whole run.
#
#   common/            the pure helpers: nothing of the project above it
#   host/              the disk, the DOS names, the process, the console
#                      and the channels: common/
#   scenery/           host/, common/
#   edits/, create/    scenery/, host/, common/ (never each other)
#   run/               everything above
#   check/             run/ and what run/ hands it (scenery/, host/,
#                      common/); never edits/ or create/ directly
#   map/, diff/        as their own lists say
#
#   ./scripts/check_layers.sh [SRC_DIR]     exit 1 on any violation
set -euo pipefail

src="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/src}"

# folder: the folders it may include, itself included
declare -A allowed=(
  [common]="common"
  [host]="host common"
  [scenery]="scenery host common"
  [edits]="edits scenery host common"
  [create]="create scenery host common"
  [run]="run edits create scenery host common"
  [map]="map scenery common"
  [diff]="diff scenery common"
  [check]="check run scenery host common"
  [app]="app check map diff run edits create scenery host common"
)

violations=0
for dir in "$src"/*/; do
  folder="$(basename "$dir")"
  if [[ -z "${allowed[$folder]+set}" ]]; then
    echo "src/$folder: a folder without a place among the layers (add it to scripts/check_layers.sh)"
    violations=$((violations + 1))
    continue
  fi
  while IFS= read -r hit; do
    file="${hit%%:*}"
    rest="${hit#*:}"
    line="${rest%%:*}"
    included="$(sed -E 's/^[^"]*"([^"/]+)\/.*$/\1/' <<<"${rest#*:}")"
    ok=0
    for a in ${allowed[$folder]}; do [[ "$included" == "$a" ]] && ok=1; done
    if [[ "$ok" -eq 0 ]]; then
      echo "${file#"$src"/}:$line: $folder/ includes $included/, which it may not use"
      violations=$((violations + 1))
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[^"/]+/' "$dir" || true)
done

# The whole run is run/'s own: an operation takes what it reads and changes.
for dir in "$src"/*/; do
  folder="$(basename "$dir")"
  case "$folder" in run|check|app) continue ;; esac
  while IFS= read -r hit; do
    echo "${hit#"$src"/}: a function outside run/ takes the whole run"
    violations=$((violations + 1))
  done < <(grep -rnE '\bRun[[:space:]]*&' "$dir" || true)
done

if [[ "$violations" -ne 0 ]]; then
  echo "layers: $violations violation(s)"
  exit 1
fi
echo "layers: every include keeps to the layers"
