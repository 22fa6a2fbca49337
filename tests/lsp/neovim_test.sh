#!/usr/bin/env bash
# Neovim's built-in client receives the diagnostics of a misspelt command
# word, and of what follows from it, from vek --lsp. Skipped (77) where nvim is not installed.
#
#   neovim_test.sh VEK MAKE_EXAMPLE DEMO.DAT
set -euo pipefail
vek="$1" make_example="$2" demo="$3"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
command -v nvim >/dev/null 2>&1 || { echo "nvim is not installed"; exit 77; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$make_example" "$work" >/dev/null
# The bundled example with its "report" misspelt.
sed 's/^report\r$/reprot\r/' "$demo" >"$work/DEMO.DAT"
VEK_BINARY="$vek" VEK_FILE="$work/DEMO.DAT" VEK_OUT="$work/diagnostics" HOME="$work" \
  timeout 60 nvim --headless -u NONE -i NONE -n -c "luafile $here/neovim_client.lua" \
  >/dev/null 2>&1 </dev/null || true
expected='20:0-6: warning: "reprot" is not a command word and is logged as a comment; did you mean "report"?
29:0-4: warning: "poly" changes nothing: no scenery is loaded yet ("report" has not run)
37:0-4: warning: "line" changes nothing: no scenery is loaded yet ("report" has not run)
43:0-4: warning: "taxi" changes nothing: no scenery is loaded yet ("report" has not run)
44:0-5: warning: "patch" changes nothing: no scenery is loaded yet ("report" has not run)
72:0-3: error: the run stops here: Bad file name or number ("report" has not run: there is no report file to write to)'
if [[ "$(cat "$work/diagnostics" 2>/dev/null)" != "$expected" ]]; then
  echo "FAIL: Neovim received:"
  cat "$work/diagnostics" 2>/dev/null || echo "(nothing)"
  echo "expected: $expected"
  exit 1
fi
echo "neovim: the diagnostic of the misspelt word arrived"
