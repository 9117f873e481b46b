#!/usr/bin/env bash
# Builds GoogleTest from Debian's sources (/usr/src/googletest, package googletest) for a preset whose
# programs cannot link Debian's own libgtest.a, and installs it where the preset looks for it
# (build/<preset>-googletest): "windows", built by MinGW-w64; "libcxx", built against libc++.
# Skipped when that build is there and was made from the same sources with the same settings.
#
# Usage: scripts/googletest.sh windows|libcxx
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-}"
case "$preset" in
  windows) settings=(--toolchain "$PWD/cmake/toolchains/mingw-w64.cmake") ;;
  libcxx) settings=(-DCMAKE_CXX_COMPILER=clang++-16 -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_FLAGS=-stdlib=libc++) ;;
  *)
    echo "usage: scripts/googletest.sh windows|libcxx" >&2
    exit 2
    ;;
esac
source_dir=/usr/src/googletest
prefix="build/$preset-googletest"
stamp="$prefix/built-from"
want="$(dpkg-query -W -f='${Version}' googletest) ${settings[*]}"
if [[ -f $stamp && $(cat "$stamp") == "$want" ]]; then exit 0; fi

rm -rf "$prefix"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { cmake -S "$source_dir" -B "$prefix/build" -G Ninja "${settings[@]}" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$PWD/$prefix" -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON &&
  cmake --build "$prefix/build" && cmake --install "$prefix/build"; } >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
echo "$want" >"$stamp"
