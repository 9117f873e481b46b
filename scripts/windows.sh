#!/usr/bin/env bash
# The Windows build: the library, its tests and the programs cross-compiled by MinGW-w64 (preset
# "windows", cmake/toolchains/mingw-w64.cmake) and the tests run under Wine; then a program shown
# taking words beyond ASCII there, as a user on Windows would type them.
#
# Tests that start programs as child processes, drive pseudo-terminals or run shells are POSIX's and
# are not built here (tests/CMakeLists.txt says how they are told apart); neither are the install,
# documentation and fuzzing checks, nor the benchmarks.
#
# Usage: scripts/windows.sh [ctest arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
step() { echo "=== windows: $* ($((SECONDS - start)) s)" >&2; }

step "packages"
scripts/deps.sh windows
step "GoogleTest for Windows"
scripts/googletest.sh windows
step "configure (build/windows)"
scripts/configure.sh windows

# The build lists each test program's tests by running it, so Wine is ready first: its prefix made
# (once, some seconds) and its server kept running between the many short runs, then stopped.
export WINEPREFIX="$PWD/build/windows/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
mkdir -p "$WINEPREFIX"
"$wineserver" -k 2>/dev/null || true # one left by an earlier run of this script
"$wineserver" -p
trap '"$wineserver" -k 2>/dev/null || true' EXIT
if [[ ! -f $WINEPREFIX/system.reg ]]; then
  step "Wine prefix"
  "$wine" wineboot --init >/dev/null 2>&1
fi

step "build"
cmake --build --preset windows
step "tests"
ctest --preset windows --parallel "$(($(nproc) + 2))" "$@"

step "a program's words beyond ASCII"
for words in "search café" "install --prefix C:/日本 café 😀"; do
  # shellcheck disable=SC2086  # the words are split on purpose
  echo "> pkgtool $words"
  LC_ALL=C.UTF-8 "$wine" build/windows/tests/pkgtool/pkgtool.exe $words
done
step "done"
