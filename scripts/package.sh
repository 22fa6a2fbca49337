#!/usr/bin/env bash
# Builds the packages: the Debian package of vek and its manual, and the
# Windows zip of vek.exe, the README and the example. Checks an install
# into an empty prefix and both packages' contents; with --try-install
# (as root, vek not installed) also installs the Debian package with
# dpkg -i, runs it and removes it again. Installs the Debian packages it
# lacks (as root).
#
#   ./scripts/package.sh [--try-install]
#
# The packages are left in build-package/: vek_VERSION_amd64.deb (from
# build-package/linux) and vek-VERSION-win64.zip (from build-package/windows).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"
try_install=0
case "${1:-}" in
  "") ;;
  --try-install) try_install=1 ;;
  *) echo "usage: $0 [--try-install]" >&2; exit 2 ;;
esac
"$root/scripts/need_packages.sh" build package windows

out="$root/build-package"
linux="$out/linux"
windows="$out/windows"
fail() {
  echo "=== package: FAILED: $*"
  exit 1
}
mkdir -p "$out"
rm -f "$out"/*.deb "$out"/*.zip

echo "=== package: Linux build ($linux)"
cmake -S "$root" -B "$linux" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEK_TESTS=OFF \
  -DVEK_STATIC=ON >/dev/null
ninja -C "$linux" -j"$jobs" >/dev/null

echo "=== package: cmake --install into an empty prefix"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$linux" --prefix "$prefix" >/dev/null
installed="$(cd "$prefix" && find . -type f | sort | tr '\n' ' ')"
[[ "$installed" == "./bin/vek ./share/man/man1/vek.1 " ]] || fail "installed: $installed"
"$prefix/bin/vek" --version
warnings="$(groff -ww -z -man "$prefix/share/man/man1/vek.1" 2>&1)"
[[ -z "$warnings" ]] || fail "the manual: $warnings"
echo "installed: $installed"

echo "=== package: Debian package"
(cd "$linux" && cpack -G DEB >/dev/null)
deb="$(ls "$linux"/vek_*_amd64.deb)"
cp "$deb" "$out/"
deb="$out/$(basename "$deb")"
contents="$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | tr '\n' ' ')"
[[ "$contents" == "./usr/bin/vek ./usr/share/man/man1/vek.1 " ]] || fail "the package holds: $contents"
dpkg-deb -f "$deb" Package Version Architecture Depends Section
if [[ "$try_install" == 1 ]]; then
  if dpkg-query -W vek >/dev/null 2>&1; then fail "vek is installed already: not trying dpkg -i"; fi
  dpkg -i "$deb" >/dev/null
  installed_version="$(/usr/bin/vek --version)" || installed_version=""
  manual=/usr/share/man/man1/vek.1
  manual_same=0
  cmp -s "$manual" "$prefix/share/man/man1/vek.1" && manual_same=1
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
[[ "$listing" == "README.md example/DEMO.DAT example/EXAMPLE.BGL example/TOWER.OBJ vek.exe " ]] ||
  fail "the zip holds: $listing"
for f in DEMO.DAT EXAMPLE.BGL TOWER.OBJ; do
  from="$root/examples/$f"
  [[ "$f" == DEMO.DAT ]] || from="$example/$f"
  cmp <(unzip -p "$zip" "*/example/$f") "$from" || fail "example/$f in the zip differs"
done

echo "=== package: done"
ls -l "$out"/*.deb "$out"/*.zip
