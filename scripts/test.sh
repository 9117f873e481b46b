#!/usr/bin/env bash
# Builds everything and runs every test (unit tests, the conformance suite, the executables' own checks).
# Usage: scripts/test.sh [preset]   (default: "default"; "asan" for AddressSanitizer + UBSan)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"

scripts/deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
