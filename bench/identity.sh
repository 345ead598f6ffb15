#!/usr/bin/env bash
# Benchmark of mirrorix-id (not a test): `--duplicates` over LEVELS (default
# 100,000) Boxoban-shaped levels of bench/identity_levels.py plus turned
# copies of every 50th, beside the floor: md5sum hashing the same input
# concatenated eight times. Prints the CPU time (user + system, median of 5)
# of each and the peak resident set per level (the run over the levels
# minus a run over an empty file, divided by the levels).
#   bench/identity.sh [MIRRORIX_ID [LEVELS]]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
binary=${1:-$root/build/release/src/app/mirrorix-id}
levels=${2:-100000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 "$root/bench/identity_levels.py" "$work/levels" "$levels"
total=$(cat "$work"/levels/*.txt | grep -c '^;')
for _ in 1 2 3 4 5 6 7 8; do cat "$work"/levels/*.txt; done > "$work/eight-times"
: > "$work/empty.txt"

# "user system maxrss_kib" of one run of the command, its output discarded.
measure() { /usr/bin/time -f '%U %S %M' "$@" > /dev/null 2> "$work/time" || true; tail -1 "$work/time"; }
median_cpu() {
  for _ in 1 2 3 4 5; do measure "$@"; done | awk '{print $1 + $2}' | sort -n | sed -n 3p
}

id_cpu=$(median_cpu "$binary" --duplicates "$work/levels")
md5_cpu=$(median_cpu md5sum "$work/eight-times")
peak=$(measure "$binary" --duplicates "$work/levels" | awk '{print $3}')
empty=$(measure "$binary" --duplicates "$work/empty.txt" | awk '{print $3}')
groups=$("$binary" --duplicates "$work/levels" | tail -n +2 | wc -l)

echo "levels:                         $total ($(du -sh "$work/levels" | cut -f1) in $(ls "$work/levels" | wc -l) files)"
echo "lines written by --duplicates:  $groups"
echo "mirrorix-id --duplicates (CPU): ${id_cpu} s"
echo "md5sum of the input x 8 (CPU): ${md5_cpu} s"
awk -v a="$id_cpu" -v b="$md5_cpu" 'BEGIN { printf "ratio to the floor:             %.2f\n", a / b }'
awk -v p="$peak" -v e="$empty" -v n="$total" \
  'BEGIN { printf "peak resident set per level:    %.1f bytes (%d KiB - %d KiB empty)\n", (p - e) * 1024 / n, p, e }'
