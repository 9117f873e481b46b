#!/usr/bin/env bash
# The whole process: cli_parse running all its cases on its default threads, against an empty C++
# program built with the same flags. Wall time by hyperfine, peak memory (maximum resident set) by
# GNU time over many runs; then the ratios, and the stripped sizes of cli_parse and vesk.
#
#   bench/process.sh [BUILD_DIR] [BASE_BUILD_DIR]   # default build/release (the release preset)
#
# With BASE_BUILD_DIR (a build of another commit, e.g. the one before a change), its cli_parse is timed
# in the same rounds, taking turns with the others, and gets a row of its own: a before/after figure
# from one run, under one load.
#
# RUNS sets the hyperfine runs of each program (default 300), taken in ROUNDS rounds (default 10) that
# take turns, so that a change of load during the measurement falls on every program alike;
# MEMORY_RUNS sets the peak-memory runs (default 50). Two more rows tell the costs apart: a program
# that only starts the standard streams, and cli_parse on a single thread.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
base_build="${2:-}"
runs="${RUNS:-300}"
rounds="${ROUNDS:-10}"
memory_runs="${MEMORY_RUNS:-50}"
command -v hyperfine >/dev/null || { echo "hyperfine is needed (Debian package hyperfine)" >&2; exit 2; }
[[ -x /usr/bin/time ]] || { echo "GNU time is needed (Debian package time)" >&2; exit 2; }
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  scripts/configure.sh release -B "$build"
fi
cmake --build "$build" --target cli_parse vesk empty_program iostream_program >/dev/null

empty="$build/bench/empty_program"
streams="$build/bench/iostream_program"
suite="$build/cli_parse/cli_parse"
vesk="$build/vesk/vesk"
programs=("$empty" "$streams" "$suite" "$suite --test-threads 1")
labels=("empty program" "empty program starting the streams" "cli_parse" "cli_parse --test-threads 1")
if [[ -n $base_build ]]; then
  [[ -x $base_build/cli_parse/cli_parse ]] || { echo "no $base_build/cli_parse/cli_parse" >&2; exit 2; }
  programs+=("$base_build/cli_parse/cli_parse")
  labels+=("cli_parse of $base_build")
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Every run of the suite must pass, or its figures mean nothing.
"$suite" --format terse >/dev/null
if [[ -n $base_build ]]; then "$base_build/cli_parse/cli_parse" --format terse >/dev/null; fi

for ((round = 0; round < rounds; round++)); do
  hyperfine --shell=none --warmup 10 --runs $((runs / rounds)) --export-json "$scratch/times$round.json" \
    "${programs[@]}" >/dev/null 2>&1
done

# Median peak resident set, in KiB, of `memory_runs` runs of a command.
peak_kib() {
  for ((i = 0; i < memory_runs; i++)); do
    /usr/bin/time -f %M -o "$scratch/peak" "$@" >/dev/null 2>&1
    cat "$scratch/peak"
  done | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'
}
peak_empty=$(peak_kib "$empty")
peak_streams=$(peak_kib "$streams")
peak_suite=$(peak_kib "$suite")
peak_single=$(peak_kib "$suite" --test-threads 1)
peak_base=0
if [[ -n $base_build ]]; then peak_base=$(peak_kib "$base_build/cli_parse/cli_parse"); fi

stripped_size() {
  strip -o "$scratch/stripped" "$1"
  stat -c %s "$scratch/stripped"
}

python3 - "$scratch" "$peak_empty" "$peak_streams" "$peak_suite" "$peak_single" \
  "$(stripped_size "$suite")" "$(stripped_size "$vesk")" "$runs" "$memory_runs" "$peak_base" "${labels[@]}" <<'PY'
import glob
import json
import statistics
import sys

scratch, peak_empty, peak_streams, peak_suite, peak_single, size_suite, size_vesk, runs, memory_runs, peak_base = sys.argv[1:11]
labels = sys.argv[11:]
# Every round's times of each program, together.
times = [[] for _ in labels]
for path in glob.glob(scratch + "/times*.json"):
    for i, result in enumerate(json.load(open(path))["results"]):
        times[i] += result["times"]
results = [{"median": statistics.median(t), "mean": statistics.mean(t), "stddev": statistics.stdev(t)} for t in times]
peaks = [int(peak_empty), int(peak_streams), int(peak_suite), int(peak_single), int(peak_base)][:len(labels)]
base_ms = results[0]["median"] * 1000
base_kib = peaks[0]

print(f"Wall time (hyperfine, {len(times[0])} runs each in turns, median) and peak memory (GNU time %M, median of {memory_runs} runs):")
for label, result, peak in zip(labels, results, peaks):
    median_ms = result["median"] * 1000
    print(f"  {label:36} {median_ms:7.2f} ms (mean {result['mean'] * 1000:.2f} ± {result['stddev'] * 1000:.2f})"
          f" = {median_ms / base_ms:4.2f}x   {peak:6d} KiB = {peak - base_kib:+6d} KiB")
suite_ms = results[2]["median"] * 1000
time_ratio = suite_ms / base_ms
extra_kib = peaks[2] - base_kib
print(f"cli_parse against the empty program: wall time {time_ratio:.2f}x (target <= 1.5x: "
      f"{'met' if time_ratio <= 1.5 else 'NOT met'}), peak memory {extra_kib:+d} KiB "
      f"= {extra_kib / 1024:+.2f} MiB (target <= +1 MiB: {'met' if extra_kib <= 1024 else 'NOT met'})")
if len(labels) > 4:
    print(f"cli_parse against the base build's: wall time {suite_ms / (results[4]['median'] * 1000):.3f}x, "
          f"peak memory {peaks[2] - peaks[4]:+d} KiB")
print(f"Stripped size: cli_parse {int(size_suite)} bytes ({int(size_suite) / 1024:.0f} KiB), "
      f"vesk {int(size_vesk)} bytes ({int(size_vesk) / 1024:.0f} KiB)")
PY
