#!/usr/bin/env bash
# How cli_parse grows with the size of a command line and of its declaration, beside CLI11 (Debian's
# libcli11-dev, 2.1.2) declaring the same commands, every figure one that repeats on a shared machine
# or a median. Prints Markdown tables, each series with its fitted exponent (report.py).
#
#   bench/scaling.sh [--quick] [--parts runtime,compile,budget] [--rounds N] [--no-cli11] [--raised-limits]
#
# runtime  instructions per parse, counted by callgrind inside the parsing function alone:
#          - declared options (10, 100, 1,000, 5,000; generate.py options): a line naming none, the
#            first, the last, and a typo of the first; and, for cli_parse, a later parse naming none or
#            the last (a large command's first parse makes the tables its names are looked up in);
#          - long lines (10 to 10^6 words; words.cpp): a positional list, or a repeated option, with no
#            line rule, an unrelated conflict or an option read from the environment. The series with a
#            rule stop at RULE_MAX_WORDS (default 10^6; a tree whose rules are quadratic in the words,
#            as before they were made linear, needs 10^4);
#          - subcommands (10, 100, 1,000; generate.py subcommands): naming the first, the last, a typo,
#            and for cli_parse a later parse naming the last.
#          A CLI11 program declares its command as it runs, on every run: its figure includes that.
# compile  the declaring unit compiled at -O2 by g++ and clang++-16 with their default limits of
#          constant evaluation, as the programs above: seconds and peak memory (GNU time), the median
#          of --rounds (default 1); a failed compile shows why ("limit": the budget of constant
#          evaluation ran out). Options 100 to 5,000, subcommands 100 to 1,000. --raised-limits compiles
#          with both limits at 2^31 - 1 instead (for a tree whose checks do not fit the defaults).
# budget   the least -fconstexpr-steps (clang) and -fconstexpr-ops-limit (GCC) that compile the
#          cli_parse declarations (bisection, to 0.1 %), against the defaults, 2^20 and 2^25.
#
# CLI_PARSE_TREE (default: this checkout) is the cli_parse whose include/ and build/release libraries
# are measured: point it at another checkout to compare (its build/release is configured and built
# if missing). --quick takes the smaller sizes only. Raw rows go to build/scaling/results.tsv (for
# another tree, build/scaling/<its folder's name>/). The whole run takes about an hour, most of it
# CLI11's compiles of 5,000 options and callgrind counting CLI11 declaring them.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
tree="$(cd "${CLI_PARSE_TREE:-$root}" && pwd)"
parts=runtime,compile
rounds=1
quick=false
cli11=true
raised=false
while (($#)); do
  case "$1" in
    --quick) quick=true ;;
    --parts) parts="$2"; shift ;;
    --rounds) rounds="$2"; shift ;;
    --no-cli11) cli11=false ;;
    --raised-limits) raised=true ;;
    *) sed -n '2,/^set -e/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2 ;;
  esac
  shift
done
wants() { [[ ",$parts," == *",$1,"* ]]; }
rule_max="${RULE_MAX_WORDS:-1000000}"

scripts/deps.sh bench >&2
if [[ ! -f "$tree/build/release/CMakeCache.txt" ]]; then (cd "$tree" && scripts/configure.sh release >&2); fi
cmake --build "$tree/build/release" --target cli_parse_cmdline cli_parse_support >&2

# one folder for each tree measured
out=build/scaling
[[ "$tree" == "$root" ]] || out="build/scaling/$(basename "$tree")"
work="$out/work"
mkdir -p "$work"
results="$out/results.tsv"
: >"$results"
row() { printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$@" >>"$results"; }

if $quick; then
  option_sizes=(10 100) sub_sizes=(10 100) word_sizes=(10 100 1000)
  compile_options=(100 500) compile_subs=(100) budget_options=(100 500) budget_subs=(100)
else
  option_sizes=(10 100 1000 5000) sub_sizes=(10 100 1000) word_sizes=(10 100 1000 10000 100000 1000000)
  compile_options=(100 500 1000 2000 5000) compile_subs=(100 300 1000)
  budget_options=(500 1000 2000 5000) budget_subs=(300 1000)
fi
libraries=(cli_parse)
$cli11 && libraries+=(CLI11)
compilers=(g++ clang++-16)

flags=(-std=c++20 -O2 -ffunction-sections -fdata-sections -I"$tree/include" -I"$tree/build/release/include")
archives=("$tree/build/release/src/cmdline/libcli_parse_cmdline.a" "$tree/build/release/src/support/libcli_parse_support.a")
lib_flag() { [[ $1 == CLI11 ]] && echo cli11 || echo cli_parse; }

# source SERIES SIZE LIBRARY: the generated unit's path (written once)
source_of() {
  local file="$work/$1-$2-$(lib_flag "$3").cpp"
  [[ -f "$file" ]] || python3 bench/scaling/generate.py "$1" "$2" --lib "$(lib_flag "$3")" -o "$file"
  echo "$file"
}
# program SERIES SIZE LIBRARY: built once, by g++
program_of() {
  local src exe
  src=$(source_of "$@")
  exe="${src%.cpp}"
  if [[ ! -x "$exe" ]]; then
    if [[ $3 == CLI11 ]]; then g++ "${flags[@]}" -Wl,--gc-sections "$src" -o "$exe"
    else g++ "${flags[@]}" -Wl,--gc-sections "$src" "${archives[@]}" -o "$exe"; fi
  fi
  echo "$exe"
}
# per_parse TIMES PROGRAM ARGS...: instructions inside scaling_parse, per call
per_parse() {
  local times=$1 collected
  shift
  collected=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null --toggle-collect='scaling_parse*' \
    "$@" 2>&1 | sed -n 's/.*Collected : \([0-9]*\).*/\1/p') || true
  echo $((${collected:-0} / times))
}
# later_parse PROGRAM ARGS...: instructions of a parse after the first (two parses less one), which
# is what every parse but the first costs where the first makes tables (cli_parse's large commands)
later_parse() {
  local exe=$1
  shift
  echo $(($(per_parse 1 "$exe" 2 "$@") - $(per_parse 1 "$exe" 1 "$@")))
}

if wants runtime; then
  echo "runtime: declared options" >&2
  for n in "${option_sizes[@]}"; do
    last=$((n - 1))
    # the last option takes a value unless it is a flag (generate.py: flag, number, text in turn)
    last_line=("--opt-$last")
    ((last % 3 != 0)) && last_line+=(7)
    for library in "${libraries[@]}"; do
      exe=$(program_of options "$n" "$library")
      times=$((n >= 1000 ? 1 : 20))
      row runtime options "$library" "none" "$n" instructions "$(per_parse "$times" "$exe" "$times")"
      row runtime options "$library" "first" "$n" instructions "$(per_parse "$times" "$exe" "$times" --opt-0)"
      row runtime options "$library" "last" "$n" instructions "$(per_parse "$times" "$exe" "$times" "${last_line[@]}")"
      row runtime options "$library" "typo" "$n" instructions "$(per_parse "$times" "$exe" "$times" --opt-0x)"
      [[ $library == cli_parse ]] &&
        row runtime options "$library" "none, a later parse" "$n" instructions "$(later_parse "$exe")" &&
        row runtime options "$library" "last, a later parse" "$n" instructions "$(later_parse "$exe" "${last_line[@]}")"
    done
  done

  echo "runtime: long lines" >&2
  words="$work/words-$(basename "$tree")"
  g++ "${flags[@]}" -Wl,--gc-sections bench/scaling/words.cpp "${archives[@]}" -o "$words"
  for kind in positional repeated; do
    for rule in none conflict env; do
      for n in "${word_sizes[@]}"; do
        if [[ $rule != none ]] && ((n > rule_max)); then
          row runtime "words: $kind" cli_parse "$rule" "$n" instructions "not run"
          continue
        fi
        times=$((n >= 100000 ? 1 : n >= 1000 ? 3 : 20))
        row runtime "words: $kind" cli_parse "$rule" "$n" instructions \
          "$(per_parse "$times" "$words" "$kind" "$rule" "$n" "$times")"
      done
    done
  done

  echo "runtime: subcommands" >&2
  for n in "${sub_sizes[@]}"; do
    for library in "${libraries[@]}"; do
      exe=$(program_of subcommands "$n" "$library")
      times=$((n >= 1000 ? 1 : 20))
      row runtime subcommands "$library" "first" "$n" instructions "$(per_parse "$times" "$exe" "$times" cmd-0 x)"
      row runtime subcommands "$library" "last" "$n" instructions "$(per_parse "$times" "$exe" "$times" "cmd-$((n - 1))" x)"
      row runtime subcommands "$library" "typo" "$n" instructions "$(per_parse "$times" "$exe" "$times" cmd-0x)"
      [[ $library == cli_parse ]] &&
        row runtime subcommands "$library" "last, a later parse" "$n" instructions \
          "$(later_parse "$exe" "cmd-$((n - 1))" x)"
    done
  done
fi

median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

if wants compile; then
  [[ -x /usr/bin/time ]] || { echo "GNU time is needed (Debian package time)" >&2; exit 2; }
  for series in options subcommands; do
    if [[ $series == options ]]; then sizes=("${compile_options[@]}"); else sizes=("${compile_subs[@]}"); fi
    for n in "${sizes[@]}"; do
      for library in "${libraries[@]}"; do
        src=$(source_of "$series" "$n" "$library")
        for compiler in "${compilers[@]}"; do
          echo "compile: $series $n, $library, $compiler" >&2
          : >"$work/times"
          failed=""
          limits=()
          if $raised; then
            if [[ $compiler == clang* ]]; then limits=(-fconstexpr-steps=2147483647); else limits=(-fconstexpr-ops-limit=2147483647); fi
          fi
          for ((r = 0; r < rounds; r++)); do
            if ! /usr/bin/time -f '%e %M' -o "$work/time" "$compiler" "${flags[@]}" "${limits[@]}" -c "$src" -o "$work/unit.o" \
              2>"$work/errors"; then
              failed=failed
              grep -qE 'step limit|operation count exceeds' "$work/errors" && failed=limit
              break
            fi
            cat "$work/time" >>"$work/times"
          done
          if [[ -n "$failed" ]]; then
            row compile "$series" "$library" "$compiler" "$n" seconds "$failed"
            row compile "$series" "$library" "$compiler" "$n" MiB "$failed"
          else
            row compile "$series" "$library" "$compiler" "$n" seconds "$(awk '{print $1}' "$work/times" | median)"
            row compile "$series" "$library" "$compiler" "$n" MiB "$(awk '{print $2 / 1024}' "$work/times" | median)"
          fi
        done
      done
    done
  done
fi

if wants budget; then
  # least LIMIT for which COMPILER compiles SOURCE, to 0.1 %
  least() {
    local compiler=$1 src=$2 flag lo hi mid
    if [[ $compiler == clang* ]]; then flag=-fconstexpr-steps=; else flag=-fconstexpr-ops-limit=; fi
    ok() { "$compiler" -std=c++20 -fsyntax-only -I"$tree/include" -I"$tree/build/release/include" "$flag$1" "$src" \
      >/dev/null 2>&1; }
    lo=0 hi=65536
    until ok "$hi"; do lo=$hi; hi=$((hi * 2)); ((hi > 1 << 36)) && { echo "over 2^36"; return; }; done
    while ((hi - lo > hi / 1000)); do mid=$(((lo + hi) / 2)); if ok "$mid"; then hi=$mid; else lo=$mid; fi; done
    echo "$hi"
  }
  for series in options subcommands; do
    if [[ $series == options ]]; then sizes=("${budget_options[@]}"); else sizes=("${budget_subs[@]}"); fi
    for n in "${sizes[@]}"; do
      src=$(source_of "$series" "$n" cli_parse)
      for compiler in "${compilers[@]}"; do
        echo "budget: $series $n, $compiler" >&2
        metric=steps
        [[ $compiler == g++* ]] && metric=ops
        row budget "$series" cli_parse "$compiler" "$n" "$metric" "$(least "$compiler" "$src")"
      done
    done
  done
fi

python3 bench/scaling/report.py "$results"
