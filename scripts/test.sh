#!/usr/bin/env bash
# Builds and runs every test twice: in a normal build (build-test) and in
# a build with AddressSanitizer and UndefinedBehaviorSanitizer
# (build-asan). Exits non-zero when any build or test fails. Installs the
# Debian packages it lacks first (the build and test groups of
# scripts/packages.txt).
#
#   ./scripts/test.sh
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/need_packages.sh" build test
jobs="$(nproc)"
failed=0

# build_and_test NAME DIR CMAKE_ARGS...
build_and_test() {
  local name="$1" dir="$2"
  shift 2
  echo "=== $name: configure and build ($dir)"
  if ! cmake -S "$root" -B "$dir" -G Ninja "$@" >"$dir/configure.log" 2>&1; then
    cat "$dir/configure.log"
    echo "=== $name: configure FAILED"
    failed=1
    return
  fi
  if ! ninja -C "$dir" -j"$jobs"; then
    echo "=== $name: build FAILED"
    failed=1
    return
  fi
  echo "=== $name: tests"
  if ! ctest --test-dir "$dir" --output-on-failure -j"$jobs"; then
    echo "=== $name: tests FAILED"
    failed=1
  fi
}

echo "=== layers"
if ! "$root/scripts/check_layers.sh"; then
  echo "=== layers FAILED"
  failed=1
fi

mkdir -p "$root/build-test" "$root/build-asan"
# A compiler warning fails both builds (VEK_WERROR); a user's build only shows it.
# The normal build makes the HTML manual too, which a browser test reads.
build_and_test "normal build" "$root/build-test" -DCMAKE_BUILD_TYPE=Release -DVEK_WERROR=ON \
  -DVEK_HTML_MANUAL=ON

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
build_and_test "sanitizer build" "$root/build-asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEK_SANITIZE=ON \
  -DVEK_WERROR=ON

# --- further steps -------------------------------------------------------
# Steps added here run after both test builds (for example a short fuzz run
# against build-asan). Each sets failed=1 when it fails.
# --- end of further steps ------------------------------------------------

if [[ "$failed" -ne 0 ]]; then
  echo "=== FAILED"
  exit 1
fi
echo "=== all tests passed"
