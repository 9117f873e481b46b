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
# (once, some seconds), its server kept running between the many short runs, and its services started
# here, where their output goes nowhere (started by a test, they would hold the test's output open, and
# CTest would wait for them); all stopped at the end.
export WINEPREFIX="$PWD/build/windows/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
mkdir -p "$WINEPREFIX"
"$wineserver" -k 2>/dev/null || true # one left by an earlier run of this script
"$wineserver" -p
trap '"$wineserver" -k 2>/dev/null || true' EXIT
step "Wine"
"$wine" wineboot --init </dev/null >/dev/null 2>&1

step "build"
cmake --build --preset windows
step "tests"
# Under load, Wine now and then fails to start a program at all (the test then fails in no time and
# prints nothing): a failed test is run again, up to twice; one that fails for a reason of its own
# fails each time.
ctest --preset windows --parallel "$(($(nproc) + 2))" --repeat until-pass:3 "$@"

pkgtool=build/windows/tests/pkgtool/pkgtool.exe
step "a program's words beyond ASCII"
for words in "search café" "install --prefix C:/日本 café 😀"; do
  echo "> pkgtool $words"
  # shellcheck disable=SC2086  # the words are split on purpose
  LC_ALL=C.UTF-8 "$wine" "$pkgtool" $words
done

# Wine makes a console of a terminal (here a pseudo-terminal that `script` opens), which takes escape
# sequences once asked: an error there is coloured, and the same error into a pipe is not. (What the
# program decides for the consoles Wine cannot be, and the window's width, are support_platform_test's.)
step "colour on a console, none into a pipe"
console=$(script -qec "LC_ALL=C.UTF-8 $wine $pkgtool café" /dev/null </dev/null || true)
piped=$(LC_ALL=C.UTF-8 "$wine" "$pkgtool" café 2>&1 || true)
if [[ $console != *$'\e[1m\e[31merror:'* || $console != *"café"* || $piped == *$'\e['* ||
  $piped != "error: unrecognized subcommand 'café' for 'pkgtool'"* ]]; then
  printf 'on a console:\n%s\ninto a pipe:\n%s\n' "$console" "$piped" >&2
  echo "windows: the console is not written as it should be" >&2
  exit 1
fi
echo "an error on a console starts $(printf '%q' "${console:0:24}"); into a pipe, '${piped:0:24}'"
step "done"
