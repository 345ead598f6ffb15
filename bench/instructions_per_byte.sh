#!/usr/bin/env bash
# Instructions per input byte of mirrorix, counted by callgrind: the files of
# ../shared/corpus concatenated once (one cycle of the bench collection),
# minus the count on an empty file (start-up and exit), divided by the
# cycle's size. Instruction counts do not depend on what else the machine
# is doing, so they are the figures to decide by; wall times are not.
#
#   bench/instructions_per_byte.sh [BINARY]    print the table
#
# Without BINARY it builds a Release mirrorix in build/bench. Sourced (by
# bench/throughput.sh) it only defines the functions below.
set -euo pipefail

# The option sets the throughput table tracks.
instruction_option_sets=(
  "-0" "-7" "-8" "-7 -rle -sol" "-3 -SOL -70" "-5 -rle -group -sol"
)

# Writes the cycle (every corpus file once, in name order) and an empty file
# into DIR.
make_instruction_inputs() {
  local corpus=$1 dir=$2
  [[ -d $corpus ]] || { echo "no corpus at $corpus" >&2; return 1; }
  mkdir -p "$dir"
  find "$corpus" -name '*.txt' -print0 | sort -z | xargs -0 cat >"$dir/cycle.txt"
  : >"$dir/empty.txt"
}

# Instructions callgrind counts for the command "$@".
count_instructions() {
  local out
  out=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null) || true
  sed -n 's/.*Collected : \([0-9]*\).*/\1/p' <<<"$out" | tail -1
}

# Instructions per byte of the cycle in DIR for the command "$@" followed by
# the input file name.
instructions_per_byte() {
  local dir=$1; shift
  local full empty bytes
  full=$(count_instructions "$@" "$dir/cycle.txt")
  empty=$(count_instructions "$@" "$dir/empty.txt")
  bytes=$(stat -c %s "$dir/cycle.txt")
  awk -v f="$full" -v e="$empty" -v b="$bytes" 'BEGIN { printf "%.1f", (f - e) / b }'
}

if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  source "$root/scripts/lib/ensure-tools.sh"
  ensure_tools valgrind:valgrind awk:mawk
  binary=${1:-}
  if [[ -z $binary ]]; then
    ensure_build_tools
    cmake -S "$root" -B "$root/build/bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMIRRORIX_TESTS=OFF \
      -DMIRRORIX_BENCH=ON >/dev/null
    cmake --build "$root/build/bench" --target mirrorix api_walk >/dev/null
    binary=$root/build/bench/src/app/mirrorix
  fi
  # The public interface's program, built beside the binary.
  api_walk=$(dirname "$binary")/../../bench/api_walk
  data=$root/build/bench-data
  make_instruction_inputs "$root/../shared/corpus" "$data"
  printf 'Instructions per byte (callgrind, %s bytes, start-up taken off)\n' "$(stat -c %s "$data/cycle.txt")"
  printf '  %-28s %8s\n' "awk '{print}'" "$(instructions_per_byte "$data" awk '{print}')"
  for options in "${instruction_option_sets[@]}"; do
    # shellcheck disable=SC2086
    printf '  %-28s %8s\n' "mirrorix $options" "$(instructions_per_byte "$data" "$binary" $options)"
  done
  if [[ -x $api_walk ]]; then
    # The program reads the file whole before the call; that read is the
    # caller's and is taken off.
    load=$(instructions_per_byte "$data" "$api_walk" load)
    minus_load() { awk -v c="$1" -v l="$load" 'BEGIN { printf "%.1f", c - l }'; }
    printf '  %-28s %8s\n' "rewrite() -0 (public API)" \
      "$(minus_load "$(instructions_per_byte "$data" "$api_walk" rewrite -0)")"
    printf '  %-28s %8s\n' "levels() (public API)" "$(minus_load "$(instructions_per_byte "$data" "$api_walk" levels)")"
  fi
fi
