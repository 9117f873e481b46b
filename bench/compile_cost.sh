#!/usr/bin/env bash
# What each translation unit costs to compile: peak memory (maximum resident set) and wall time of
# its compile command, run again under GNU time, one at a time, and the processor time it took (which
# a loaded machine stretches less than the wall time). The build's own objects are left as
# they are (each command writes to a scratch object instead).
#
#   bench/compile_cost.sh [BUILD_DIR] [PATTERN] [TOP]
#
# BUILD_DIR defaults to build/default; it needs compile_commands.json (every preset writes one).
# PATTERN (a grep -E on the source path, default: every source) picks the units; TOP (default 15)
# is how many rows are shown, heaviest first, then the heaviest and slowest unit and the sum.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/default}"
pattern="${2:-.}"
top="${3:-15}"
db="$build/compile_commands.json"
[[ -f "$db" ]] || { echo "no $db: configure $build first" >&2; exit 2; }
[[ -x /usr/bin/time ]] || { echo "GNU time is needed (Debian package time)" >&2; exit 2; }
command -v python3 >/dev/null || { echo "python3 is needed to read $db" >&2; exit 2; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# One line per unit: directory, source, command, with the object written to the scratch folder.
python3 - "$db" "$pattern" "$scratch/obj.o" >"$scratch/units" <<'EOF'
import json, re, shlex, sys
db, pattern, obj = sys.argv[1], re.compile(sys.argv[2]), sys.argv[3]
for unit in json.load(open(db)):
    if not pattern.search(unit["file"]):
        continue
    args = unit.get("arguments") or shlex.split(unit["command"])
    args = [obj if i > 0 and args[i - 1] == "-o" else a for i, a in enumerate(args)]
    print(unit["directory"], unit["file"], shlex.join(args), sep="\t")
EOF

while IFS=$'\t' read -r dir file cmd; do
  # Dependency files go to the scratch folder too.
  cmd=$(sed -E "s#-MF [^ ]+#-MF $scratch/obj.d#" <<<"$cmd")
  (cd "$dir" && /usr/bin/time -f '%M %e %U %S' -o "$scratch/time" bash -c "$cmd" >/dev/null 2>&1) ||
    { echo "failed: $file" >&2; continue; }
  read -r kib seconds user sys <"$scratch/time"
  printf '%s\t%s\t%s\t%s\n' "$kib" "$seconds" "$(awk "BEGIN { print $user + $sys }")" "${file#"$PWD"/}"
done <"$scratch/units" | sort -rn >"$scratch/rows"

printf '%8s %8s %8s  %s\n' MiB wall cpu unit
head -n "$top" "$scratch/rows" | awk -F'\t' '{ printf "%8.0f %7.1fs %7.1fs  %s\n", $1 / 1024, $2, $3, $4 }'
awk -F'\t' '
  $1 > m { m = $1; mu = $4 }  $3 > t { t = $3; tu = $4 }  { s += $3; n++ }
  END { printf "heaviest: %.0f MiB (%s)\nslowest: %.1f s of processor time (%s)\n%d units, %.0f s of processor time in all\n",
        m / 1024, mu, t, tu, n, s }' "$scratch/rows"
