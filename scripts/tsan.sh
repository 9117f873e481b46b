#!/usr/bin/env bash
# Builds the conformance suite with ThreadSanitizer (preset "tsan") and runs it repeatedly on 8 threads.
# Fails at the first run that exits non-zero or in which ThreadSanitizer reports anything.
#
# Usage: scripts/tsan.sh [RUNS]   (default 200)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-200}"
if ! [[ $runs =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/tsan.sh [RUNS]" >&2
  exit 2
fi

scripts/deps.sh tsan
scripts/configure.sh tsan
cmake --build --preset tsan --target cli_parse

exe=build/tsan/cli_parse/cli_parse
log=build/tsan/tsan-run.log
# A report stops the run at once, with ThreadSanitizer's own exit status (66).
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
for ((i = 1; i <= runs; i++)); do
  status=0
  "$exe" --test-threads 8 >"$log" 2>&1 || status=$?
  if ((status != 0)) || grep -q 'ThreadSanitizer' "$log"; then
    echo "run $i of $runs: exit status $status" >&2
    tail -n 80 "$log" >&2
    exit 1
  fi
done
echo "tsan: $runs runs of cli_parse --test-threads 8, all passed, no ThreadSanitizer report"
