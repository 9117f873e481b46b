#!/usr/bin/env bash
# Builds and runs the conformance suite. Arguments go to cli_parse (try --help).
# The build's progress goes to standard error, so standard output is cli_parse's report alone.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh suite
if [[ ! -f build/default/build.ninja ]]; then
  echo "configuring (build/default)..." >&2
fi
scripts/configure.sh default
if [[ ! -x build/default/cli_parse/cli_parse ]]; then
  echo "building cli_parse (the first build takes a minute or two)..." >&2
fi
cmake --build --preset default --target cli_parse >&2
exec build/default/cli_parse/cli_parse "$@"
