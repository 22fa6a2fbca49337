#!/usr/bin/env bash
# Builds the packages: the Debian package of vek, its manual, copyright
# file and changelog, the Windows zip of vek.exe, README.txt,
# LICENSE.txt and the example, and the VS Code extension (.vsix) with
# the grammar made from the command table, after the grammar's tests. Checks a stripped install into an empty
# prefix, both packages' contents, that lintian finds no error in the
# Debian package (its warnings are shown) and that the zip's texts have
# CR LF line ends; with --try-install (as root, vek not installed) also
# installs the Debian package with dpkg -i, runs it and removes it again.
# Installs the Debian packages it lacks (as root).
#
#   ./scripts/package.sh [--try-install]
#
# The packages are left in build-package/: vek_VERSION_amd64.deb (from
# build-package/linux), vek-VERSION-win64.zip (from build-package/windows)
# and vek-command-files-VERSION.vsix (from build-package/vscode, its npm
# packages installed from editors/vscode/package-lock.json).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"
try_install=0
case "${1:-}" in
  "") ;;
  --try-install) try_install=1 ;;
  *) echo "usage: $0 [--try-install]" >&2; exit 2 ;;
esac
"$root/scripts/need_packages.sh" build package windows vscode

out="$root/build-package"
linux="$out/linux"
windows="$out/windows"
fail() {
  echo "=== package: FAILED: $*"
  exit 1
}
mkdir -p "$out"
rm -f "$out"/*.deb "$out"/*.zip "$out"/*.vsix

echo "=== package: Linux build ($linux)"
# Built as Debian builds its packages: linked to the system's libraries,
# with the hardening flags of dpkg-buildflags.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S "$root" -B "$linux" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEK_TESTS=OFF \
  -DVEK_STATIC=OFF \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
ninja -C "$linux" -j"$jobs" >/dev/null

echo "=== package: cmake --install --strip into an empty prefix"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$linux" --prefix "$prefix" --strip >/dev/null
installed="$(cd "$prefix" && find . -type f | sort | tr '\n' ' ')"
[[ "$installed" == "./bin/vek ./share/doc/vek/changelog.gz ./share/doc/vek/copyright ./share/man/man1/vek.1.gz " ]] ||
  fail "installed: $installed"
"$prefix/bin/vek" --version
file "$prefix/bin/vek" | grep -q ", stripped" || fail "bin/vek is not stripped: $(file "$prefix/bin/vek")"
warnings="$(zcat "$prefix/share/man/man1/vek.1.gz" | groff -ww -z -man 2>&1)"
[[ -z "$warnings" ]] || fail "the manual: $warnings"
echo "installed: $installed"

echo "=== package: Debian package"
(cd "$linux" && cpack -G DEB >/dev/null)
deb="$(ls "$linux"/vek_*_amd64.deb)"
cp "$deb" "$out/"
deb="$out/$(basename "$deb")"
contents="$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sort | tr '\n' ' ')"
[[ "$contents" == "./usr/bin/vek ./usr/share/doc/vek/changelog.gz ./usr/share/doc/vek/copyright ./usr/share/man/man1/vek.1.gz " ]] ||
  fail "the package holds: $contents"
dpkg-deb -f "$deb" Package Version Architecture Maintainer Depends Section
unpacked="$(mktemp -d)"
dpkg-deb -x "$deb" "$unpacked"
binary="$(file "$unpacked/usr/bin/vek")"
rm -rf "$unpacked"
[[ "$binary" == *", stripped"* ]] || fail "usr/bin/vek is not stripped: $binary"
echo "=== package: lintian"
# lintian's own note on running as root aside; errors fail, warnings are shown.
lintian --fail-on error --display-info "$deb" 2> >(grep -v "running with root privileges" >&2) ||
  fail "lintian found errors"
if [[ "$try_install" == 1 ]]; then
  if dpkg-query -W vek >/dev/null 2>&1; then fail "vek is installed already: not trying dpkg -i"; fi
  dpkg -i "$deb" >/dev/null
  installed_version="$(/usr/bin/vek --version)" || installed_version=""
  manual=/usr/share/man/man1/vek.1.gz
  manual_same=0
  cmp -s "$manual" "$prefix/share/man/man1/vek.1.gz" && manual_same=1
  dpkg -r vek >/dev/null
  [[ "$manual_same" == 1 ]] || fail "dpkg -i gave no manual $manual"
  [[ "$installed_version" == "$("$prefix/bin/vek" --version)" ]] ||
    fail "the installed vek says '$installed_version'"
  [[ ! -e /usr/bin/vek && ! -e "$manual" ]] || fail "dpkg -r left /usr/bin/vek or $manual"
  echo "dpkg -i: /usr/bin/vek ($installed_version) and $manual; dpkg -r removed them"
fi

echo "=== package: Windows zip"
example="$out/example"
rm -rf "$example"
mkdir -p "$example"
"$linux/examples/vek_make_example" "$example" >/dev/null
cmake -S "$root" -B "$windows" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DVEK_TESTS=OFF -DVEK_EXAMPLE_DIR="$example" >/dev/null
ninja -C "$windows" -j"$jobs" >/dev/null
(cd "$windows" && cpack -G ZIP >/dev/null)
zip="$(ls "$windows"/vek-*-win64.zip)"
cp "$zip" "$out/"
zip="$out/$(basename "$zip")"
unzip -l "$zip"
listing="$(unzip -Z1 "$zip" | sed 's|^[^/]*/||' | grep -v '/$' | sort | tr '\n' ' ')"
[[ "$listing" == "LICENSE.txt README.txt example/DEMO.DAT example/EXAMPLE.BGL example/TOWER.OBJ vek.exe " ]] ||
  fail "the zip holds: $listing"
for f in README.txt LICENSE.txt; do
  text="$(unzip -p "$zip" "*/$f" | od -An -c | tr -d ' \n')"
  lines="$(unzip -p "$zip" "*/$f" | wc -l)"
  crlf="$(unzip -p "$zip" "*/$f" | grep -c $'\r$' || true)"
  [[ "$lines" -gt 0 && "$lines" == "$crlf" && "$text" != *'\r\r'* ]] || fail "$f in the zip: not every line ends with CR LF"
done
for f in DEMO.DAT EXAMPLE.BGL TOWER.OBJ; do
  from="$root/examples/$f"
  [[ "$f" == DEMO.DAT ]] || from="$example/$f"
  cmp <(unzip -p "$zip" "*/example/$f") "$from" || fail "example/$f in the zip differs"
done

echo "=== package: VS Code extension"
vscode="$out/vscode"
rm -rf "$vscode"
mkdir -p "$vscode"
(cd "$root/editors/vscode" &&
  cp package.json package-lock.json extension.js language-configuration.json README.md \
    .vscodeignore "$vscode/" && cp -r test "$vscode/")
cp "$root/LICENSE" "$vscode/LICENSE"
mkdir -p "$vscode/syntaxes"
cp "$linux/editors/vscode/syntaxes/vek.tmLanguage.json" "$vscode/syntaxes/"
(cd "$vscode" && npm ci --no-audit --no-fund --loglevel=error >/dev/null) || fail "npm ci"
(cd "$vscode" && npx vscode-tmgrammar-test -g syntaxes/vek.tmLanguage.json "test/*.dat") ||
  fail "the grammar's tests"
(cd "$vscode" && npx vsce package --out "$out/" >/dev/null) || fail "vsce package"
vsix="$(ls "$out"/vek-command-files-*.vsix)"
held="$(unzip -Z1 "$vsix")"
for f in extension/package.json extension/extension.js extension/language-configuration.json \
  extension/syntaxes/vek.tmLanguage.json extension/node_modules/vscode-languageclient/node.js; do
  grep -qxF "$f" <<<"$held" || fail "the .vsix lacks $f"
done
! grep -q '^extension/test/' <<<"$held" || fail "the .vsix holds the grammar's tests"
cmp <(unzip -p "$vsix" extension/syntaxes/vek.tmLanguage.json) \
  "$linux/editors/vscode/syntaxes/vek.tmLanguage.json" || fail "the .vsix's grammar differs"
echo "$(basename "$vsix"): $(wc -l <<<"$held") files, the grammar, the language and the client"

echo "=== package: done"
ls -l "$out"/*.deb "$out"/*.zip "$out"/*.vsix
