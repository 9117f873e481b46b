#!/usr/bin/env bash
# Configures a preset: `cmake --preset PRESET [ARGS...]`, quiet unless it fails (then its output goes
# to standard error).
#
# A build folder configured before with another compiler (the default preset moved from GCC to clang
# 16) makes CMake start its cache over, and that first run drops the preset's variables (the build type
# among them, which would leave the build unoptimised): the preset is then configured once more, which
# sets them again.
set -euo pipefail
cd "$(dirname "$0")/.."
log=$(mktemp)
trap 'rm -f "$log"' EXIT
for attempt in 1 2; do
  if ! cmake --preset "$@" >"$log" 2>&1; then
    cat "$log" >&2
    exit 1
  fi
  grep -q 'require your cache to be deleted' "$log" || exit 0
  ((attempt == 1)) && echo "$1: the compiler changed, so the build folder's settings were made afresh" >&2
done
