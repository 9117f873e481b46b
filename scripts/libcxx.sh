#!/usr/bin/env bash
# The build with LLVM's C++ library, libc++ (the closest stand-in here for the toolchains of macOS):
# clang 16 with -stdlib=libc++ (preset "libcxx"), GoogleTest built against it first; the library, its
# tests, the programs and the examples built, and the tests run. The benchmarks and the install checks,
# which would test nothing libc++ changes, are left out.
#
# Usage: scripts/libcxx.sh [ctest arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
step() { echo "=== libcxx: $* ($((SECONDS - start)) s)" >&2; }

step "packages"
scripts/deps.sh test libcxx
step "GoogleTest for libc++"
scripts/googletest.sh libcxx
step "configure (build/libcxx)"
scripts/configure.sh libcxx
step "build"
cmake --build --preset libcxx
step "tests"
ctest --preset libcxx --parallel "$(($(nproc) + 2))" "$@"

# The examples as another project builds them from these sources (examples/fetch_content: the
# consumer's greet and pkgtool, with their own strict warnings), against libc++ too.
step "the examples, taken in from the sources"
examples=build/libcxx-examples
cmake -S examples/fetch_content -B "$examples" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++-16 \
  -DCMAKE_CXX_FLAGS=-stdlib=libc++ -DFETCHCONTENT_SOURCE_DIR_CLI_PARSE="$PWD" >/dev/null
cmake --build "$examples"
"$examples/greet" --times 2 hello café
"$examples/pkgtool" search café
step "done"
