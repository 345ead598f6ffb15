#!/usr/bin/env bash
# Instructions per input byte of mirrorix, counted by callgrind: the count on
# an input minus the count on an empty file (start-up and exit), divided by
# the input's size. Instruction counts do not depend on what else the machine
# is doing, so they are the figures to decide by; wall times are not.
# Three inputs, one table each:
#   cycle     the files of ../shared/corpus concatenated once (one cycle of
#             the bench collection)
#   long      microban.txt, microban-wrapped.txt and mixed.txt: long
#             solutions and wider boards
#   Boxoban   the four boxoban-hard files: 10 x 10 boards, 12-byte lines
# Each table gives the floor program (bench/programs/floor.c, the simplest
# line copy with CR LF) and awk '{print}' beside every option set, and each
# figure also as a multiple of the floor's.
#
#   bench/instructions_per_byte.sh [BINARY]    print the tables
#
# Without BINARY it builds a Release mirrorix in build/bench. Sourced (by
# bench/throughput.sh) it only defines the functions below.
set -euo pipefail

# The option sets the throughput table tracks.
instruction_option_sets=(
  "-0" "-7" "-8" "-7 -rle -sol" "-3 -SOL -70" "-5 -rle -group -sol"
)

# Writes the cycle (every corpus file once, in name order), the long and
# Boxoban shapes and an empty file into DIR.
make_instruction_inputs() {
  local corpus=$1 dir=$2
  [[ -d $corpus ]] || { echo "no corpus at $corpus" >&2; return 1; }
  mkdir -p "$dir"
  find "$corpus" -name '*.txt' -print0 | sort -z | xargs -0 cat >"$dir/cycle.txt"
  cat "$corpus"/{microban,microban-wrapped,mixed}.txt >"$dir/long.txt"
  cat "$corpus"/boxoban-hard/*.txt >"$dir/boxoban.txt"
  : >"$dir/empty.txt"
}

# Instructions callgrind counts for the command "$@".
count_instructions() {
  local out
  out=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null) || true
  sed -n 's/.*Collected : \([0-9]*\).*/\1/p' <<<"$out" | tail -1
}

# Instructions per byte of the input INPUT (default cycle) in DIR for the
# command "$@" followed by the input file name:
#   instructions_per_byte DIR[:INPUT] COMMAND...
instructions_per_byte() {
  local dir=${1%%:*} input=cycle
  [[ $1 == *:* ]] && input=${1#*:}
  shift
  local full empty bytes
  full=$(count_instructions "$@" "$dir/$input.txt")
  empty=$(count_instructions "$@" "$dir/empty.txt")
  bytes=$(stat -c %s "$dir/$input.txt")
  awk -v f="$full" -v e="$empty" -v b="$bytes" 'BEGIN { printf "%.1f", (f - e) / b }'
}

# Prints one table: the floor, awk and every option set on INPUT in DIR, as
# instructions per byte and as a multiple of the floor's figure.
print_instruction_table() {
  local dir=$1 input=$2 title=$3 binary=$4 api_walk=$5
  local floor_figure
  printf '%s (%s bytes)\n' "$title" "$(stat -c %s "$dir/$input.txt")"
  printf '  %-28s %8s %9s\n' "" "per byte" "x floor"
  row() { printf '  %-28s %8s %9s\n' "$1" "$2" "$(awk -v c="$2" -v f="$floor_figure" 'BEGIN { printf "%.1f", c / f }')"; }
  floor_figure=$(instructions_per_byte "$dir:$input" "$floor_program")
  row "floor program" "$floor_figure"
  row "awk '{print}'" "$(instructions_per_byte "$dir:$input" awk '{print}')"
  for options in "${instruction_option_sets[@]}"; do
    # shellcheck disable=SC2086
    row "mirrorix $options" "$(instructions_per_byte "$dir:$input" "$binary" $options)"
  done
  if [[ -x $api_walk ]]; then
    # The program reads the file whole before the call; that read is the
    # caller's and is taken off.
    local load
    load=$(instructions_per_byte "$dir:$input" "$api_walk" load)
    minus_load() { awk -v c="$1" -v l="$load" 'BEGIN { printf "%.1f", c - l }'; }
    row "rewrite() -0 (public API)" "$(minus_load "$(instructions_per_byte "$dir:$input" "$api_walk" rewrite -0)")"
    row "levels() (public API)" "$(minus_load "$(instructions_per_byte "$dir:$input" "$api_walk" levels)")"
  fi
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
    cmake --build "$root/build/bench" --target mirrorix api_walk floor >/dev/null
    binary=$root/build/bench/src/app/mirrorix
  fi
  # The public interface's program and the floor program, built beside the
  # binary.
  api_walk=$(dirname "$binary")/../../bench/api_walk
  floor_program=$(dirname "$binary")/../../bench/floor
  [[ -x $floor_program ]] || { echo "no floor program at $floor_program" >&2; exit 1; }
  data=$root/build/bench-data
  make_instruction_inputs "$root/../shared/corpus" "$data"
  echo "Instructions per input byte (callgrind, start-up taken off)"
  print_instruction_table "$data" cycle "Bench collection, one cycle" "$binary" "$api_walk"
  print_instruction_table "$data" long "Long shape" "$binary" "$api_walk"
  print_instruction_table "$data" boxoban "Boxoban shape" "$binary" "$api_walk"
fi
