#!/usr/bin/env bash
# Makes sure the Debian packages of the named groups of scripts/packages.txt
# are installed. As root it installs the missing ones with apt-get; as
# another user it prints the one apt-get line to run and exits 1. On a
# system without dpkg it checks nothing and says so.
#
#   scripts/need_packages.sh GROUP...        (e.g. build test; "all": every group)
set -euo pipefail

list="$(dirname "${BASH_SOURCE[0]}")/packages.txt"
groups=("$@")
if [[ "${#groups[@]}" -eq 1 && "${groups[0]}" == all ]]; then
  mapfile -t groups < <(sed -n 's/^\([a-z-]*\):.*/\1/p' "$list")
fi
wanted=()
for group in "${groups[@]}"; do
  line="$(grep -E "^$group:" "$list" || true)"
  if [[ -z "$line" ]]; then
    echo "need_packages.sh: no group '$group' in $list" >&2
    exit 2
  fi
  read -r -a names <<<"${line#*:}"
  wanted+=("${names[@]}")
done

if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "not a Debian system: make sure these are installed: ${wanted[*]}" >&2
  exit 0
fi
missing=()
for p in "${wanted[@]}"; do
  [[ " ${missing[*]} " == *" $p "* ]] && continue
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ "${#missing[@]}" -eq 0 ]] && exit 0
if [[ "$(id -u)" -ne 0 ]]; then
  echo "Debian packages are missing; install them as root with:" >&2
  echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
  exit 1
fi
echo "=== installing Debian packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
