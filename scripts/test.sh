#!/usr/bin/env bash
# The command that proves the project works: installs what is missing, builds everything and runs
# every test (unit tests, each conformance case and the whole suite, the programs, the benchmarks'
# checks, the installed package and FetchContent consumers). The sanitizer, ThreadSanitizer and fuzzing
# runs are CI's (.ci/run) and their own scripts'.
#
# Usage: scripts/test.sh [preset]   (default: "default"; "asan" for AddressSanitizer + UBSan)
# Extra arguments for ctest may follow the preset, e.g. scripts/test.sh default -R junit
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
shift || true
start=$SECONDS
step() { echo "=== $* ($((SECONDS - start)) s)" >&2; }

step "packages"
scripts/deps.sh test
step "configure (build/$preset)"
scripts/configure.sh "$preset"
step "build"
cmake --build --preset "$preset"
step "tests"
# The tests wait on child processes and compilers as much as on the processor: two more than the
# cores keeps both busy.
ctest --preset "$preset" --parallel "$(($(nproc) + 2))" "$@"
step "done"
