#!/usr/bin/env bash
# Rewrites the seed corpora: one file per command line, its words joined by NUL (the fuzz targets'
# word separator).
#   corpus/                          parse_words_fuzzer: vesk's words, without the program name. The
#                                    conformance command lines (case-<name>, written by case_seeds from
#                                    cli_parse/case_table.def), then the shapes at the edges of the
#                                    grammar below.
#   harness_options_corpus/          harness_options_fuzzer: cli_parse's words, program name first.
#
# Usage: fuzz/make_seeds.sh [CASE_SEEDS]   (the built case_seeds program; default
#        build/default/tests/fuzz/case_seeds). scripts/regen-goldens.sh builds it and runs this script.
set -euo pipefail
case_seeds=$(realpath -m "${1:-$(dirname "$0")/../build/default/tests/fuzz/case_seeds}")
if [[ ! -x $case_seeds ]]; then
  echo "build case_seeds first: cmake --build build/default --target case_seeds" >&2
  exit 2
fi
cd "$(dirname "$0")"
rm -rf corpus harness_options_corpus
mkdir corpus harness_options_corpus
"$case_seeds" corpus
dir=corpus
n=0
seed() {  # seed NAME WORD...
  local name=$1
  shift
  n=$((n + 1))
  local file
  file=$(printf '%s/%02d-%s' "$dir" "$n" "$name")
  if (($# > 0)); then
    printf '%s' "$1" >"$file"
    shift
    for w in "$@"; do printf '\0%s' "$w" >>"$file"; done
  else
    : >"$file"
  fi
}

# Edges: nothing, help and version, inline values, escapes, numbers, lists, hidden commands.
seed empty
seed empty-id setup ""
seed empty-subcommand "" setup
seed help help
seed help-live-start help live start
seed help-unknown help nosuch
seed help-flag live start --help
seed version --version
seed short-help-cluster -hV
seed escape-only --
seed dash setup -
seed inline-value poll myid --timeout=0 --pulse-interval=18446744073709551615
seed inline-empty poll myid --timeout=
seed overflow poll myid --timeout 18446744073709551616
seed u32-edge _psyche-wrapper self 1 4294967295 session
seed u32-overflow _psyche-wrapper self 1 4294967296 session
seed flag-value doctor --fix=true
seed repeated live start w --period 1 --period 2
seed conflict list --all --offline
seed short-message live signoff id yes -mbye
seed short-message-eq live signoff id -m=bye
seed new-alarm new-alarm self 10m --message-file /tmp/x hello -- --world
seed new-alarm-escaped new-alarm self 10m -- -x -y
seed echo-commune _echo-commune --force --forward-to-self uuid self psyche
seed fork live fork src new --period 5
seed pick-spec live pick-spec --resolve name
seed invalid-utf8 setup $'\xff\xfe'
seed invalid-utf8-path new-alarm s 1 --message-file $'\xff'
seed control-chars setup $'\x1b[31mred\x07'
seed c1-control $'\xc2\x9b31m'
seed triple-dash setup ---x
seed dash-eq setup -=
seed long-eq setup --=x

# Inputs the fuzzer once failed on, kept so that every run replays them.
seed found-c1-control-in-error $'\x9dp\xc2\x846a' "" $'\x97'

# The harness's command line: program name first.
dir=harness_options_corpus
n=0
seed run cli_parse
seed filters cli_parse parse_live --exact --skip stop -- --list
seed all-options cli_parse --format=json --test-threads 4 --color never --show-output --report-time \
  --fail-fast --shuffle-seed 7 --include-ignored --nocapture -q
seed help cli_parse --list --help --bogus
seed short-help cli_parse -h
seed hostile-program $'bin/\x1b]0;title\x07cli_parse' --help
seed hostile-option cli_parse $'--\x1b]2;X\x07\x1b[2J'
seed hostile-format cli_parse --format $'\x1b[31mjson'
seed hostile-color cli_parse $'--color=al\xc2\x9bways\xff'
seed bidi-short cli_parse $'-\xe2\x80\xae'
seed flag-with-value cli_parse --list=x
seed missing-value cli_parse --skip
seed threads-zero cli_parse --test-threads=0
seed threads-overflow cli_parse --test-threads 99999999999999999999
seed seed-not-a-number cli_parse --shuffle-seed -1
seed exclusive cli_parse --ignored --include-ignored
seed list-junit cli_parse --list --format junit
seed no-program
