#!/bin/sh
# Renders the man page with every warning on and fails on any warning; also
# fails when an option that `vek --help` lists is missing from it.
#
#   check_man_page.sh MAN_PAGE VEK
set -u
page=$1
vek=$2
if ! command -v groff >/dev/null 2>&1; then
  echo "groff is not installed (Debian: groff-base)"
  exit 77
fi
status=0
warnings=$(groff -ww -z -man "$page" 2>&1) || status=1
if [ -n "$warnings" ]; then
  echo "$warnings"
  status=1
fi
options=$("$vek" --help | sed -n '/^Options:/,/^$/s/^  \(--[a-z-]*\).*/\1/p')
if [ -z "$options" ]; then
  echo "vek --help lists no options"
  status=1
fi
for option in $options; do
  escaped=$(printf '%s' "$option" | sed 's/-/\\\\-/g')
  if ! grep -q -e "^\.B $escaped\$" "$page"; then
    echo "the man page has no entry .B $escaped for $option"
    status=1
  fi
done
exit $status
