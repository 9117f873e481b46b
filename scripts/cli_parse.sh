#!/usr/bin/env bash
# Builds and runs the conformance suite. Arguments go to cli_parse (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target cli_parse >/dev/null
exec build/default/cli_parse/cli_parse "$@"
