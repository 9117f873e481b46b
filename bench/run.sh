#!/usr/bin/env bash
# Builds the benchmarks with the release preset and runs them; arguments go to cli_bench, e.g.
#
#   bench/run.sh                                        # every benchmark, then the summary of targets
#   bench/run.sh --benchmark_filter='parse_words|direct' --benchmark_repetitions=5
#   bench/run.sh --benchmark_out=bench.json --benchmark_out_format=json
#
# BUILD_DIR (default build/release) picks another build of the release preset.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build/release}"
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  scripts/configure.sh release -B "$build"
fi
cmake --build "$build" --target cli_bench >/dev/null
exec "$build/bench/cli_bench" "$@"
