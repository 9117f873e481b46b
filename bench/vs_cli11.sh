#!/usr/bin/env bash
# pkgtool's command line declared with cli_parse and with CLI11 (Debian's libcli11-dev, 2.1.2), the same
# command line read into the same values (bench/vs_cli11/), compared as a user choosing between them
# would: time per parse, compile time and memory of the unit that declares and reads the command line,
# and the stripped program.
#
#   bench/vs_cli11.sh [ROUNDS]        (default 5)
#
# Both are built by the system's g++ at -O2 with the same flags (unused sections dropped at link time); cli_parse's libraries come from
# the release preset (build/release). Compile time and memory are the median of ROUNDS compiles of the
# declaring unit alone (GNU time: elapsed seconds, peak resident memory). Time per parse is the median
# over ROUNDS rounds, the two programs in turns within a round, of `--bench 20000` on each of three
# command lines (each parse: declare, parse, read every value, describe them), then the geometric mean
# of the three. Prints a Markdown table.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="${1:-5}"
scripts/deps.sh bench
[[ -f build/release/CMakeCache.txt ]] || scripts/configure.sh release >&2
cmake --build build/release --target cli_parse_cmdline cli_parse_support >&2

out=build/vs_cli11
mkdir -p "$out"
# Sections per function and datum, and the linker dropping those nothing calls: for both alike.
flags=(-std=c++20 -O2 -ffunction-sections -fdata-sections -Iinclude -Ibuild/release/include -Ibench/vs_cli11)
g++ "${flags[@]}" -c bench/vs_cli11/driver.cpp -o "$out/driver.o"
declare -A unit=([cli_parse]=bench/vs_cli11/pkgtool_cli_parse.cpp [CLI11]=bench/vs_cli11/pkgtool_cli11.cpp)
declare -A libs=([cli_parse]="build/release/src/cmdline/libcli_parse_cmdline.a build/release/src/support/libcli_parse_support.a" [CLI11]="")

median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

declare -A seconds memory size
for name in cli_parse CLI11; do
  : >"$out/$name.compile"
  for ((r = 0; r < rounds; r++)); do
    /usr/bin/time -f '%e %M' -o "$out/$name.time" g++ "${flags[@]}" -c "${unit[$name]}" -o "$out/$name.o"
    cat "$out/$name.time" >>"$out/$name.compile"
  done
  seconds[$name]=$(awk '{print $1}' "$out/$name.compile" | median)
  memory[$name]=$(awk '{print $2 / 1024}' "$out/$name.compile" | median | awk '{printf "%.0f", $1}')
  # shellcheck disable=SC2086  # the archives, split on purpose
  g++ -Wl,--gc-sections "$out/$name.o" "$out/driver.o" ${libs[$name]} -o "$out/pkgtool-$name"
  strip -o "$out/pkgtool-$name.stripped" "$out/pkgtool-$name"
  size[$name]=$(($(stat -c %s "$out/pkgtool-$name.stripped") / 1024))
done

lines=("install vim emacs --jobs 8 --tag a -v" "config set key value --color never" "search vim --limit 5")
for name in cli_parse CLI11; do : >"$out/$name.ns"; done
for ((r = 0; r < rounds; r++)); do
  for i in "${!lines[@]}"; do
    for name in cli_parse CLI11; do
      # shellcheck disable=SC2086  # the line's words, split on purpose
      echo "$i $("$out/pkgtool-$name" --bench 20000 ${lines[$i]})" >>"$out/$name.ns"
    done
  done
done
declare -A per_parse
for name in cli_parse CLI11; do
  per_parse[$name]=$(for i in "${!lines[@]}"; do awk -v i="$i" '$1 == i {print $2}' "$out/$name.ns" | median; done |
    awk '{s += log($1)} END {printf "%.0f", exp(s / NR)}')
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.1f", b / a}'; }
echo "| | cli_parse | CLI11 2.1.2 | CLI11 / cli_parse |"
echo "|---|---|---|---|"
echo "| time per parse (declare, parse, read, geometric mean of 3 lines) | ${per_parse[cli_parse]} ns | ${per_parse[CLI11]} ns | $(ratio "${per_parse[cli_parse]}" "${per_parse[CLI11]}")× |"
echo "| compile time of the declaring unit (g++ -O2) | ${seconds[cli_parse]} s | ${seconds[CLI11]} s | $(ratio "${seconds[cli_parse]}" "${seconds[CLI11]}")× |"
echo "| compiler memory for it | ${memory[cli_parse]} MiB | ${memory[CLI11]} MiB | $(ratio "${memory[cli_parse]}" "${memory[CLI11]}")× |"
echo "| stripped program | ${size[cli_parse]} KiB | ${size[CLI11]} KiB | $(ratio "${size[cli_parse]}" "${size[CLI11]}")× |"
