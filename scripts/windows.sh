#!/usr/bin/env bash
# Cross-builds one statically linked vek.exe with mingw-w64 and runs it
# under Wine: the end-to-end tests, the language server answering
# initialize, and the bundled example compared byte
# for byte with the Linux build (console, standard error, exit status and
# every file). Installs the Debian packages it lacks (as root).
#
#   ./scripts/windows.sh
#
# vek.exe is built in build-windows/, the Linux vek and the end-to-end
# tests in build-test/; the example runs in build-windows/example/.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"
"$root/scripts/need_packages.sh" build test windows

fail() {
  echo "=== windows: FAILED: $*"
  exit 1
}

echo "=== windows: cross-build vek.exe (build-windows)"
cmake -S "$root" -B "$root/build-windows" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DVEK_TESTS=OFF -DVEK_WERROR=ON >/dev/null
ninja -C "$root/build-windows" -j"$jobs" vek
exe="$root/build-windows/vek.exe"

# One program and no DLL beside it: only DLLs that every Windows has.
dlls="$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p')"
for dll in $dlls; do
  case "${dll,,}" in
    kernel32.dll | msvcrt.dll) ;;
    *) fail "vek.exe needs $dll" ;;
  esac
done
echo "vek.exe imports only:" $dlls

echo "=== windows: the Linux build (build-test)"
cmake -S "$root" -B "$root/build-test" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEK_WERROR=ON >/dev/null
ninja -C "$root/build-test" -j"$jobs" vek vek_make_example vek_e2e_tests vek_diff_tests
linux_vek="$root/build-test/vek"

# Debian's wine64 keeps its launcher off PATH.
wine=""
for candidate in "$(command -v wine64 || true)" /usr/lib/wine/wine64 "$(command -v wine || true)"; do
  if [[ -n "$candidate" && -x "$candidate" ]]; then
    wine="$candidate"
    break
  fi
done
[[ -n "$wine" ]] || fail "no wine64 launcher found"
wineserver="$(dirname "$wine")/wineserver"
[[ -x "$wineserver" ]] || wineserver="$(command -v wineserver)"

# A Wine prefix of our own for this run; one server for all the runs.
WINEPREFIX="$(mktemp -d "${TMPDIR:-/tmp}/vek-wine.XXXXXX")"
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
# Debian's Wine has no preloader to keep its fixed addresses free: in an
# address space laid out at random, another mapping now and then holds the
# one of its shared user data, and Wine ends with 1 before vek.exe starts
# ("failed to map the shared user data"). Its processes start with the
# layout fixed where the host allows it.
if setarch "$(uname -m)" -R true 2>/dev/null; then
  printf '#!/bin/sh\nexec setarch "%s" -R "%s" "$@"\n' "$(uname -m)" "$wine" >"$WINEPREFIX/wine"
  chmod +x "$WINEPREFIX/wine"
  wine="$WINEPREFIX/wine"
fi
echo "=== windows: Wine prefix ($("$wine" --version), $WINEPREFIX)"
"$wineserver" -p30
"$wine" wineboot -i >"$root/build-windows/wineboot.log" 2>&1 ||
  { cat "$root/build-windows/wineboot.log"; fail "wineboot"; }

echo "=== windows: end-to-end tests against vek.exe under Wine"
VEK_E2E_BINARY="$exe" VEK_E2E_WINE="$wine" "$root/build-test/tests/e2e/vek_e2e_tests" \
  --gtest_brief=1 || fail "end-to-end tests under Wine"
VEK_E2E_BINARY="$exe" VEK_E2E_WINE="$wine" "$root/build-test/tests/diff/vek_diff_tests" \
  --gtest_brief=1 --gtest_filter='DiffBinary.*:ListBinary.*' || fail "--diff and --list under Wine"

echo "=== windows: vek.exe --lsp under Wine answers initialize and shutdown, and exits with 0"
frame() { printf 'Content-Length: %d\r\n\r\n%s' "${#1}" "$1"; }
{
  frame '{"jsonrpc":"2.0","id":1,"method":"initialize","params":{"capabilities":{}}}'
  frame '{"jsonrpc":"2.0","id":2,"method":"shutdown"}'
  frame '{"jsonrpc":"2.0","method":"exit"}'
} >"$root/build-windows/lsp.in"
status=0
"$wine" "$exe" --lsp <"$root/build-windows/lsp.in" >"$root/build-windows/lsp.out" || status=$?
[[ "$status" == 0 ]] || fail "vek.exe --lsp ended with status $status"
grep -qF '"serverInfo":{"name":"vek"' "$root/build-windows/lsp.out" ||
  fail "vek.exe --lsp gave no answer to initialize: $(head -c 300 "$root/build-windows/lsp.out")"
grep -qF '{"id":2,"jsonrpc":"2.0","result":null}' "$root/build-windows/lsp.out" ||
  fail "vek.exe --lsp gave no answer to shutdown"
echo "initialize and shutdown answered: $(grep -c 'Content-Length' "$root/build-windows/lsp.out") messages"

echo "=== windows: the example, Linux vek and vek.exe"
work="$root/build-windows/example"
rm -rf "$work"
for side in linux windows; do
  mkdir -p "$work/$side"
  "$root/build-test/examples/vek_make_example" "$work/$side" >/dev/null
  cp "$root/examples/DEMO.DAT" "$work/$side/DEMO.DAT"
done
status=0
(cd "$work/linux" && "$linux_vek" DEMO >"$work/linux.console" 2>"$work/linux.errors") || status=$?
echo "$status" >"$work/linux.status"
status=0
(cd "$work/windows" && "$wine" "$exe" DEMO >"$work/windows.crlf" 2>"$work/windows.errors.crlf") ||
  status=$?
echo "$status" >"$work/windows.status"
# The Windows console ends its lines with CR LF: every line, and nothing else differs.
for stream in console errors; do
  from="$work/windows.crlf"
  [[ "$stream" == errors ]] && from="$work/windows.errors.crlf"
  lines="$(wc -l <"$from")"
  [[ "$(grep -c $'\r$' "$from" || true)" == "$lines" ]] || fail "a $stream line of vek.exe without CR LF"
  tr -d '\r' <"$from" >"$work/windows.$stream"
  cmp "$work/linux.$stream" "$work/windows.$stream" || fail "the $stream differs"
done
cmp "$work/linux.status" "$work/windows.status" || fail "the exit status differs"
[[ "$(cat "$work/linux.status")" == 0 ]] || fail "the example ended with status $(cat "$work/linux.status")"
linux_files="$(cd "$work/linux" && find . -type f | sort)"
windows_files="$(cd "$work/windows" && find . -type f | sort)"
[[ "$linux_files" == "$windows_files" ]] ||
  fail "other files left: $(diff <(echo "$linux_files") <(echo "$windows_files") | tr '\n' ' ')"
for f in $linux_files; do
  cmp "$work/linux/$f" "$work/windows/$f" || fail "$f differs"
done
echo "same console ($(wc -l <"$work/linux.console") lines), exit status, and files:" $linux_files
echo "=== windows: all passed"
