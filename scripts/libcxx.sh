#!/usr/bin/env bash
# The build with LLVM's C++ library, libc++ (the closest stand-in here for the toolchains of macOS):
# clang 16 with -stdlib=libc++ (preset "libcxx"), GoogleTest built against it first; the library, its
# tests and the programs built, and the tests run. The benchmarks and the install checks, which would
# test nothing libc++ changes, are left out.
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
step "done"
