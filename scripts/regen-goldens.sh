#!/usr/bin/env bash
# Regenerates every golden text from the code, then shows which files changed; review them with
# `git diff` and commit them with the change that caused them. Nothing here is edited by hand:
#   tests/golden/            help screens, the declaration dump, command and completion listings,
#                            vesk's completion scripts, the conformance cases' JSON listing (rewritten
#                            by the tests labelled `golden`, run with CLI_PARSE_REGEN_GOLDENS=1)
#   docs/cli.md              the Markdown reference of vesk's command line (vesk-completions reference,
#                            rewritten by its golden test)
#   fuzz/vesk.dict           the fuzz dictionary (gen_dict, from the declared grammar)
#   fuzz/corpus/, fuzz/harness_options_corpus/
#                            the fuzz seeds (fuzz/make_seeds.sh; the conformance command lines come from
#                            cli_parse/case_table.def through case_seeds)
#
# Usage: scripts/regen-goldens.sh [preset]   (default: "default")
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
build="build/$preset"

scripts/deps.sh
# Configuring again also refreshes which tests carry the `golden` label.
scripts/configure.sh "$preset"
cmake --build --preset "$preset"

"$build/tests/fuzz/gen_dict" >fuzz/vesk.dict
fuzz/make_seeds.sh "$build/tests/fuzz/case_seeds"
CLI_PARSE_REGEN_GOLDENS=1 ctest --preset "$preset" -L golden --output-on-failure

echo "Golden files now (review with git diff):" >&2
git status --short -- tests/golden docs/cli.md fuzz/vesk.dict fuzz/corpus fuzz/harness_options_corpus >&2
