#!/usr/bin/env bash
# Builds the packages: the Debian package of vek, its manual (also as
# HTML), copyright file, changelog and the example, and the Windows zip of
# vek.exe, README.txt, LICENSE.txt, the HTML manual and the example.
# Checks a stripped install into an empty prefix, both packages' contents,
# that lintian finds neither an error nor a warning in the Debian package
# and that the zip's texts have CR LF line ends; with --try-install (as
# root, vek not installed) also installs the Debian package with dpkg -i,
# runs it and removes it again. With --deb or --windows it builds that
# package alone (both by default), and installs only the Debian packages
# that one needs (as root): the zip's cross-compiler and Wine are not
# needed for the .deb.
#
#   ./scripts/package.sh [--deb] [--windows] [--try-install]
#
# The packages are left in build-package/: vek_VERSION_amd64.deb (from
# build-package/linux) and vek-VERSION-win64.zip (from build-package/windows).
set -euo pipefail
export LC_ALL=C

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"
try_install=0
make_deb=0
make_zip=0
for arg in "$@"; do
  case "$arg" in
    --deb) make_deb=1 ;;
    --windows) make_zip=1 ;;
    --try-install) try_install=1 ;;
    *) echo "usage: $0 [--deb] [--windows] [--try-install]" >&2; exit 2 ;;
  esac
done
if [[ "$make_deb" == 0 && "$make_zip" == 0 ]]; then
  make_deb=1
  make_zip=1
fi
groups=(build package)
[[ "$make_zip" == 1 ]] && groups+=(cross)
"$root/scripts/need_packages.sh" "${groups[@]}"

out="$root/build-package"
linux="$out/linux"
windows="$out/windows"
fail() {
  echo "=== package: FAILED: $*"
  exit 1
}
mkdir -p "$out"
rm -f "$out"/*.deb "$out"/*.zip

# The native build makes the manual's HTML and the example's files for
# the zip too.
echo "=== package: Linux build ($linux)"
# Built as Debian builds its packages: linked to the system's libraries,
# with the hardening flags of dpkg-buildflags.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S "$root" -B "$linux" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEK_TESTS=OFF \
  -DVEK_STATIC=OFF -DVEK_HTML_MANUAL=ON \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
ninja -C "$linux" -j"$jobs" >/dev/null
html="$linux/vek.html"
grep -q '<h1 class="Sh" id="COMMANDS">' "$html" && grep -q '<dt id="setrange">' "$html" ||
  fail "the HTML manual has no COMMANDS section with its entries"

if [[ "$make_deb" == 1 ]]; then
echo "=== package: cmake --install --strip into an empty prefix"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$linux" --prefix "$prefix" --strip >/dev/null
installed="$(cd "$prefix" && find . -type f | sort | tr '\n' ' ')"
docs="./share/doc/vek/changelog.gz ./share/doc/vek/copyright ./share/doc/vek/examples/DEMO.DAT"
docs+=" ./share/doc/vek/examples/EXAMPLE.BGL ./share/doc/vek/examples/README"
docs+=" ./share/doc/vek/examples/TOWER.OBJ ./share/doc/vek/vek.html"
[[ "$installed" == "./bin/vek $docs ./share/man/man1/vek.1.gz " ]] ||
  fail "installed: $installed"
cmp "$prefix/share/doc/vek/examples/DEMO.DAT" "$root/examples/DEMO.DAT" ||
  fail "the example's DEMO.DAT differs"
cmp "$prefix/share/doc/vek/vek.html" "$html" || fail "the installed vek.html differs"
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
[[ "$contents" == "./usr/bin/vek ${docs//.\/share/.\/usr\/share} ./usr/share/man/man1/vek.1.gz " ]] ||
  fail "the package holds: $contents"
dpkg-deb -f "$deb" Package Version Architecture Maintainer Depends Section
unpacked="$(mktemp -d)"
dpkg-deb -x "$deb" "$unpacked"
binary="$(file "$unpacked/usr/bin/vek")"
rm -rf "$unpacked"
[[ "$binary" == *", stripped"* ]] || fail "usr/bin/vek is not stripped: $binary"
echo "=== package: lintian"
# lintian's own note on running as root aside; errors and warnings fail.
lintian --fail-on error,warning --display-info "$deb" \
  2> >(grep -v "running with root privileges" >&2) || fail "lintian found errors or warnings"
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
fi

if [[ "$make_zip" == 1 ]]; then
echo "=== package: Windows zip"
example="$out/example"
rm -rf "$example"
mkdir -p "$example"
"$linux/examples/vek_make_example" "$example" >/dev/null
cmake -S "$root" -B "$windows" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DVEK_TESTS=OFF -DVEK_EXAMPLE_DIR="$example" \
  -DVEK_MANUAL_HTML="$html" >/dev/null
ninja -C "$windows" -j"$jobs" >/dev/null
(cd "$windows" && cpack -G ZIP >/dev/null)
zip="$(ls "$windows"/vek-*-win64.zip)"
cp "$zip" "$out/"
zip="$out/$(basename "$zip")"
unzip -l "$zip"
listing="$(unzip -Z1 "$zip" | sed 's|^[^/]*/||' | grep -v '/$' | sort | tr '\n' ' ')"
[[ "$listing" == "LICENSE.txt README.txt example/DEMO.DAT example/EXAMPLE.BGL example/TOWER.OBJ vek.exe vek.html " ]] ||
  fail "the zip holds: $listing"
cmp <(unzip -p "$zip" "*/vek.html") "$html" || fail "vek.html in the zip differs"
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
fi

echo "=== package: done"
ls -l "$out"/*.deb "$out"/*.zip 2>/dev/null || true
