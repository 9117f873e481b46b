#!/usr/bin/env bash
# Instructions per `Cli::parse_words`, counted by callgrind inside that function only: unlike times,
# the counts repeat exactly on a loaded machine, so they are what before/after comparisons use.
#
#   bench/instructions.sh [BUILD_DIR] [CASE...]
#   bench/instructions.sh [BUILD_DIR] pkgtool
#
# BUILD_DIR defaults to build/release (built with the release preset). For each case: instructions
# per parse, per direct build of the same record (the floor), and their ratio. Without cases, every
# conformance case is counted, then the geometric means, then the per-word cost of long lines (a case
# named long:N counts "new-alarm s 600" and N message words).
#
# `pkgtool` counts examples/pkgtool instead, both ways it is declared: from its records (per
# `record::parse`, bench/pkgtool_loop.cpp) and with the builder's handles (per call of
# bench/vs_cli11/pkgtool_cli_parse.cpp's `pkgtool`: declare, parse, read, describe), on a few lines
# each, then their geometric means. Both programs are compiled from the sources BUILD_DIR was
# configured from (so that another commit's build counts its own), against its libraries, at -O3.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
shift || true

if [[ "${1:-}" == pkgtool ]]; then
  source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
  compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
  libs=("$build/src/cmdline/libcli_parse_cmdline.a" "$build/src/support/libcli_parse_support.a")
  for lib in "$build/src/record/libcli_parse_record.a" "${libs[@]}"; do
    [[ -f "$lib" ]] || { echo "build $lib first (the release preset's libraries)" >&2; exit 2; }
  done
  flags=(-std=c++20 -O3 -DNDEBUG -I"$source_dir/include" -I"$build/include" -I"$source_dir")
  "$compiler" "${flags[@]}" bench/pkgtool_loop.cpp "$build/src/record/libcli_parse_record.a" "${libs[@]}" \
    -o "$build/bench/pkgtool_loop"
  "$compiler" "${flags[@]}" -I"$source_dir/bench/vs_cli11" "$source_dir/bench/vs_cli11/driver.cpp" \
    "$source_dir/bench/vs_cli11/pkgtool_cli_parse.cpp" "${libs[@]}" -o "$build/bench/pkgtool_handles"
  times=200
  per_call() {  # instructions per call of the function $1 in the command $2...
    local out collect="$1"
    shift
    out=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null --toggle-collect="$collect" "$@" 2>&1 |
      sed -n 's/.*Collected : \([0-9]*\).*/\1/p') || true
    echo $((${out:-0} / times))
  }
  printf '%-46s %10s\n' "pkgtool line" parse
  log_records=0
  for line in 0 1 2 3; do
    i=$(per_call 'bench::parse_pkgtool*' "$build/bench/pkgtool_loop" "$line" "$times")
    printf '%-46s %10d\n' "records: line $line" "$i"
    log_records=$(echo "$log_records + l($i)" | bc -l)
  done
  lines=("install vim emacs --jobs 8 --tag a -v" "config set key value --color never" "search vim --limit 5")
  log_handles=0
  for words in "${lines[@]}"; do
    # shellcheck disable=SC2086  # the line's words, split on purpose
    i=$(per_call 'pkgtool*(int, char**, int&)' "$build/bench/pkgtool_handles" --bench "$times" $words)
    printf '%-46s %10d\n' "handles: $words" "$i"
    log_handles=$(echo "$log_handles + l($i)" | bc -l)
  done
  printf '%-46s %10.0f\n' "geometric mean, records (4 lines)" "$(echo "e($log_records / 4)" | bc -l)"
  printf '%-46s %10.0f\n' "geometric mean, handles (3 lines)" "$(echo "e($log_handles / 3)" | bc -l)"
  exit 0
fi
loop="$build/bench/parse_loop"
for program in "$loop" "$build/cli_parse/cli_parse"; do
  [[ -x "$program" ]] || { echo "build $program first: cmake --build $build --target parse_loop cli_parse" >&2; exit 2; }
done

times=200
count() {  # instructions per parse of case $1 (or per direct build, for direct:CASE; 0 without one)
  local out collect='vesk::Cli::parse_words*'
  [[ "$1" == direct:* ]] && collect='bench::direct_record*'
  out=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null --toggle-collect="$collect" \
    "$loop" "$1" "$times" 2>&1 | sed -n 's/.*Collected : \([0-9]*\).*/\1/p') || true
  echo $((${out:-0} / times))
}

if [[ $# -gt 0 ]]; then
  cases=("$@")
else
  # Every case of the suite, as the built cli_parse lists them.
  mapfile -t cases < <("$build/cli_parse/cli_parse" --list --format terse | sed 's/: test$//')
fi

printf '%-34s %10s %10s %9s\n' case parse direct ratio
log_sum=0
log_direct=0
n=0
for c in "${cases[@]}"; do
  if [[ "$c" == long:* ]]; then
    per_parse=$(times=5 count "$c")
    printf '%-34s %10d per parse, %6.1f per word\n' "$c" "$per_parse" "$(echo "$per_parse / ${c#long:}" | bc -l)"
    continue
  fi
  i=$(count "$c")
  d=$(count "direct:$c")
  if ((d == 0)); then  # a case without a directly built record has no floor
    printf '%-34s %10d %10s\n' "$c" "$i" "-"
    continue
  fi
  printf '%-34s %10d %10d %8.1fx\n' "$c" "$i" "$d" "$(echo "$i / $d" | bc -l)"
  log_sum=$(echo "$log_sum + l($i)" | bc -l)
  log_direct=$(echo "$log_direct + l($d)" | bc -l)
  n=$((n + 1))
done
if [[ $n -gt 1 ]]; then
  printf '%-34s %10.0f %10.0f %8.1fx\n' "geometric mean ($n cases)" "$(echo "e($log_sum / $n)" | bc -l)" \
    "$(echo "e($log_direct / $n)" | bc -l)" "$(echo "e(($log_sum - $log_direct) / $n)" | bc -l)"
fi
if [[ $# -eq 0 ]]; then
  for n in 1000 100000; do
    per_parse=$(times=2 count "long:$n")
    printf '%-34s %10d per parse, %6.1f per word\n' "long:$n" "$per_parse" "$(echo "$per_parse / $n" | bc -l)"
  done
fi
