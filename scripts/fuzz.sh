#!/usr/bin/env bash
# Builds the libFuzzer target over vesk's grammar (preset "fuzz": clang, ASan + UBSan) and fuzzes it.
#
# Usage: scripts/fuzz.sh [SECONDS] [LIBFUZZER FLAGS...]
#   SECONDS  how long to fuzz, on one core (default 60); 0 only replays the committed seeds
#   e.g.     scripts/fuzz.sh 1800            half an hour
#            scripts/fuzz.sh 300 -seed=1     extra flags go to libFuzzer
#
# Steps: check that fuzz/vesk.dict is what fuzz/gen_dict.cpp makes of the grammar; replay every
# committed seed in fuzz/corpus (each must pass: crash reproducers live there too); then fuzz, keeping
# new inputs in fuzz/corpus-run/ (not committed) so that later runs start where this one stopped.
# A failing input is written to build/fuzz/artifacts/ and fails the script; reproduce it with
#   build/fuzz/fuzz/parse_words_fuzzer build/fuzz/artifacts/crash-...
# The last run's log is build/fuzz/fuzz.log.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
if ! [[ $seconds =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/fuzz.sh [SECONDS] [LIBFUZZER FLAGS...]" >&2
  exit 2
fi

scripts/deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

fuzzer=build/fuzz/fuzz/parse_words_fuzzer
if ! diff -u fuzz/vesk.dict <(build/fuzz/fuzz/gen_dict); then
  echo "fuzz/vesk.dict is out of date: build/fuzz/fuzz/gen_dict > fuzz/vesk.dict" >&2
  exit 1
fi

mkdir -p build/fuzz/artifacts fuzz/corpus-run
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
common=(-dict=fuzz/vesk.dict -artifact_prefix=build/fuzz/artifacts/ -timeout=10 -print_final_stats=1)

echo "replaying the committed seeds" >&2
"$fuzzer" "${common[@]}" -runs=0 fuzz/corpus 2>build/fuzz/replay.log || {
  tail -n 40 build/fuzz/replay.log >&2
  exit 1
}

if ((seconds == 0)); then exit 0; fi
echo "fuzzing for ${seconds}s (log: build/fuzz/fuzz.log)" >&2
status=0
"$fuzzer" "${common[@]}" -max_total_time="$seconds" "$@" fuzz/corpus-run fuzz/corpus \
  2>build/fuzz/fuzz.log || status=$?
# The closing coverage line and libFuzzer's totals.
grep -E '^#[0-9]+[[:space:]]+DONE|^stat::(number_of_executed_units|peak_rss_mb|new_units_added)' build/fuzz/fuzz.log >&2 ||
  true
if ((status != 0)); then
  tail -n 60 build/fuzz/fuzz.log >&2
  echo "the fuzzer found a failing input (see build/fuzz/artifacts/)" >&2
fi
exit "$status"
