#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz": clang, ASan + UBSan) and fuzzes them, one after the other:
#   parse_words      vesk's whole grammar (fuzz/parse_words_fuzzer.cpp)
#   features         the parser's features on a declaration of their own (fuzz/features_fuzzer.cpp)
#   harness_options  the harness's command line and the text it shows back (fuzz/harness_options_fuzzer.cpp)
#   config           files of settings (TOML) and response files, read by a declaration (fuzz/config_fuzzer.cpp)
#
# Usage: scripts/fuzz.sh [SECONDS] [TARGET] [LIBFUZZER FLAGS...]
#   SECONDS  how long to fuzz each target, on one core (default 60); 0 only replays the committed seeds
#   TARGET   parse_words, features, harness_options, config or all (default all)
#   e.g.     scripts/fuzz.sh 1800 parse_words        half an hour on the grammar
#            scripts/fuzz.sh 300 all -seed=1         extra flags go to libFuzzer
#            scripts/fuzz.sh 300 -seed=1             the same (a first flag starting with "-" is no target)
#
# Steps: check that fuzz/vesk.dict is what fuzz/gen_dict.cpp makes of the grammar; replay every
# committed seed of every chosen target (each must pass: crash reproducers live there too); then fuzz
# each, keeping new inputs in fuzz/corpus-run/<target>/ (not committed) so that later runs start where
# this one stopped. A failing input is written to build/fuzz/artifacts/<target>/ and fails the script;
# reproduce it with
#   build/fuzz/fuzz/<target>_fuzzer build/fuzz/artifacts/<target>/crash-...
# The last run's logs are build/fuzz/<target>.log.
set -euo pipefail
cd "$(dirname "$0")/.."
usage() {
  echo "usage: scripts/fuzz.sh [SECONDS] [parse_words|features|harness_options|config|all] [LIBFUZZER FLAGS...]" >&2
  exit 2
}
seconds="${1:-60}"
shift || true
targets=(parse_words features harness_options config)
if (($# > 0)) && [[ $1 != -* ]]; then
  case "$1" in
    all) ;;
    parse_words | features | harness_options | config) targets=("$1") ;;
    *) usage ;;
  esac
  shift
fi
if ! [[ $seconds =~ ^[0-9]+$ ]]; then usage; fi

scripts/deps.sh fuzz
scripts/configure.sh fuzz
cmake --build --preset fuzz

if ! diff -u fuzz/vesk.dict <(build/fuzz/fuzz/gen_dict); then
  echo "fuzz/vesk.dict is out of date: build/fuzz/fuzz/gen_dict > fuzz/vesk.dict" >&2
  exit 1
fi

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# Each target's committed seeds and dictionary.
declare -A seeds=([parse_words]=fuzz/corpus [features]=fuzz/features_corpus
  [harness_options]=fuzz/harness_options_corpus [config]=fuzz/config_corpus)
declare -A dicts=([parse_words]=fuzz/vesk.dict [features]=fuzz/features.dict
  [harness_options]=fuzz/harness_options.dict [config]=fuzz/config.dict)

for target in "${targets[@]}"; do
  fuzzer=build/fuzz/fuzz/${target}_fuzzer
  artifacts=build/fuzz/artifacts/$target/
  mkdir -p "$artifacts" "fuzz/corpus-run/$target"
  common=(-dict="${dicts[$target]}" -artifact_prefix="$artifacts" -timeout=10 -print_final_stats=1)
  echo "$target: replaying the committed seeds" >&2
  "$fuzzer" "${common[@]}" -runs=0 "${seeds[$target]}" 2>"build/fuzz/$target-replay.log" || {
    tail -n 40 "build/fuzz/$target-replay.log" >&2
    exit 1
  }
done
if ((seconds == 0)); then exit 0; fi

for target in "${targets[@]}"; do
  fuzzer=build/fuzz/fuzz/${target}_fuzzer
  artifacts=build/fuzz/artifacts/$target/
  log=build/fuzz/$target.log
  common=(-dict="${dicts[$target]}" -artifact_prefix="$artifacts" -timeout=10 -print_final_stats=1)
  echo "$target: fuzzing for ${seconds}s (log: $log)" >&2
  status=0
  "$fuzzer" "${common[@]}" -max_total_time="$seconds" "$@" "fuzz/corpus-run/$target" "${seeds[$target]}" \
    2>"$log" || status=$?
  # The closing coverage line and libFuzzer's totals.
  grep -E '^#[0-9]+[[:space:]]+DONE|^stat::(number_of_executed_units|peak_rss_mb|new_units_added)' "$log" >&2 ||
    true
  if ((status != 0)); then
    tail -n 60 "$log" >&2
    echo "$target: the fuzzer found a failing input (see $artifacts)" >&2
    exit "$status"
  fi
done
