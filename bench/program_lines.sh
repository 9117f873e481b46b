#!/usr/bin/env bash
# What a program costs its author and its build, cli_parse against CLI11 2.1.2 (Debian's libcli11-dev):
# pkgtool and logq, each written with both (examples/pkgtool and examples/logq, bench/cli11/; the same
# command lines give the same records, bench/cli11/*.lines). Prints a Markdown table.
#
#   bench/program_lines.sh [ROUNDS]        (default 3)
#
# Lines: the non-blank lines that are not only comment of the whole source (declarations, reading and
# main, structs and includes alike), as clang-format lays it out with the repository's .clang-format
# (on a copy) and with one declaration a line: a declaration statement or member that declares
# several names (`bool a, b;`) counts a line for each, as if split (clang-query finds them).
#
# Cost: each source compiled alone by the system's g++ 12 at -O2 with the same flags, the median of
# ROUNDS compiles (GNU time: elapsed seconds, peak resident memory of the compiler); the program linked
# the same way (cli_parse's libraries from the release preset, unused sections dropped) and stripped.
# A program whose source does not exist yet is listed as skipped.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="${1:-3}"
scripts/deps.sh bench
[[ -f build/release/CMakeCache.txt ]] || scripts/configure.sh release >&2
cmake --build build/release --target cli_parse_record cli_parse_config cli_parse_cmdline cli_parse_support >&2

out=build/program_lines
rm -rf "$out"
mkdir -p "$out"
flags=(-std=c++20 -O2 -ffunction-sections -fdata-sections -Iinclude -Ibuild/release/include)
ours="$(printf 'build/release/src/%s.a ' record/libcli_parse_record cmdline/libcli_parse_cmdline \
  support/libcli_parse_support)"
# logq reads a file of settings too: the configuration layer, and toml++ under it.
ours_with_files="build/release/src/config/libcli_parse_config.a $ours -ltomlplusplus"
# name|library|source|archives
programs=(
  "pkgtool|cli_parse|examples/pkgtool/main.cpp|$ours"
  "pkgtool|CLI11 2.1.2|bench/cli11/pkgtool.cpp|"
  "logq|cli_parse|examples/logq/main.cpp|$ours_with_files"
  "logq|CLI11 2.1.2|bench/cli11/logq.cpp|"
)

median() { sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

# Non-blank lines once the comments are gone: the preprocessor's own reading of the text drops them (a
# string stays whole), and of its output the line markers are dropped; nothing is expanded or included.
code_lines() { g++ -fpreprocessed -dD -E -x c++ "$1" | grep -Ev '^# [0-9]+ "' | grep -c '[^[:space:]]' || true; }

# The lines of a source, counted as above, and of them those that write the records' text (between
# the comments `// BEGIN record text` and `// END record text`); what was counted apart goes to
# standard error.
count_lines() {
  local source=$1 copy
  # clang-query names the file by its absolute path.
  copy="$PWD/$out/format/$2-$(basename "$source")"
  mkdir -p "$out/format"
  clang-format --style=file:.clang-format "$source" >"$copy"
  local lines text_lines
  lines=$(code_lines "$copy")
  # The part that writes the records' text, where the program writes it itself.
  awk '/^\/\/ BEGIN record text/ {on = 1} on {print} /^\/\/ END record text/ {on = 0}' "$copy" >"$copy.text"
  text_lines=$(code_lines "$copy.text")
  # Every variable and member the source declares (not parameters, nor what templates, macros or the
  # compiler make), by where its declaration begins: names that share a beginning share a declaration.
  local found extra
  found=$(clang-query-16 -c 'set output diag' \
    -c 'm varDecl(isExpansionInMainFile(), unless(parmVarDecl()), unless(isImplicit()), unless(isInstantiated()))' \
    -c 'm fieldDecl(isExpansionInMainFile(), unless(isImplicit()), unless(isInstantiated()))' \
    "$copy" -- "${flags[@]}" -I"$(dirname "$source")" 2>&1) || {
    echo "$found" >&2
    return 1
  }
  if grep -q ' error: ' <<<"$found"; then
    echo "$found" >&2
    return 1
  fi
  # A match whose next note says "expanded from macro" was written by a macro: left out.
  extra=$(awk -v copy="$copy" '
    /^Match #/ { if (loc != "" && !macro) n[loc]++; loc = ""; macro = 0; next }
    loc == "" && index($0, copy ":") == 1 && / note: "root" binds here/ { split($0, p, ":"); loc = p[2] ":" p[3]; next }
    /note: expanded from macro/ { macro = 1 }
    END {
      if (loc != "" && !macro) n[loc]++
      for (l in n) if (n[l] > 1) { extra += n[l] - 1; printf "%s: line %s declares %d names\n", copy, l, n[l] > "/dev/stderr" }
      print extra + 0
    }' <<<"$found")
  echo $((lines + extra)) "$extra" "$text_lines"
}

rows=()
for entry in "${programs[@]}"; do
  IFS='|' read -r name library source archives <<<"$entry"
  if [[ ! -f $source ]]; then
    rows+=("| $name | $library | skipped: \`$source\` does not exist yet | | | | |")
    continue
  fi
  tag="$name-${library%% *}"
  counted=$(count_lines "$source" "$tag")
  read -r lines extra text_lines <<<"$counted"
  without_text=$((lines - text_lines))
  [[ $extra == 0 ]] || lines="$lines ($extra declared apart)"
  : >"$out/$tag.compile"
  for ((r = 0; r < rounds; r++)); do
    /usr/bin/time -f '%e %M' -o "$out/$tag.time" g++ "${flags[@]}" -I"$(dirname "$source")" -c "$source" -o "$out/$tag.o"
    cat "$out/$tag.time" >>"$out/$tag.compile"
  done
  seconds=$(awk '{print $1}' "$out/$tag.compile" | median)
  memory=$(awk '{print $2 / 1024}' "$out/$tag.compile" | median | awk '{printf "%.0f", $1}')
  # shellcheck disable=SC2086  # the archives, split on purpose
  g++ -Wl,--gc-sections "$out/$tag.o" $archives -o "$out/$tag"
  strip -o "$out/$tag.stripped" "$out/$tag"
  size=$(($(stat -c %s "$out/$tag.stripped") / 1024))
  rows+=("| $name | $library | $lines | $without_text | $seconds s | $memory MiB | $size KiB |")
  echo "$name ($library): $lines lines ($without_text without the record text), $seconds s, $memory MiB, $size KiB" >&2
done

echo "| program | written with | lines | without writing the record's text | compile time (g++ 12 -O2) | compiler memory | stripped program |"
echo "|---|---|---|---|---|---|---|"
printf '%s\n' "${rows[@]}"
