#!/usr/bin/env bash
# End-to-end throughput of mirrorix against `awk '{print}'`, the cost of
# simply reading and writing every line of the same input, and beside them
# on the collection the floor program (bench/programs/floor.c), the least a
# line-by-line CR LF copy costs.
#
#   bench/throughput.sh [RUNS]      (default 5 runs per command)
#
# Builds a Release mirrorix in build/bench, and under build/bench-data:
#   collection.txt   at least 64 MB, the files of ../shared/corpus repeated
#   boxoban/NNN.txt  1,000 files of 1,000 generated 10 x 10 levels each
#   tail-*.txt       long tails that must not be held in memory: a level
#                    followed by 16 MiB of empty lines, 16 MiB of empty lines
#                    alone, a level followed by 6 MiB of `l` and empty lines
# Then times every command, alternating between them, with output to
# /dev/null, and prints the median time, MB/s, the ratio to awk and the peak
# resident memory (from /usr/bin/time -v). Beside the collection's figures
# it prints the instructions per input byte that callgrind counts on one
# cycle of the collection; bench/instructions_per_byte.sh prints those alone,
# in seconds instead of the full run's many minutes.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/lib/ensure-tools.sh"
source "$root/bench/instructions_per_byte.sh"
runs=${1:-5}
corpus="$root/../shared/corpus"
data="$root/build/bench-data"
build="$root/build/bench"
mirrorix="$build/src/app/mirrorix"

ensure_build_tools
ensure_tools /usr/bin/time:time awk:mawk valgrind:valgrind
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMIRRORIX_TESTS=OFF -DMIRRORIX_BENCH=ON >/dev/null
cmake --build "$build" --target mirrorix floor >/dev/null
floor_program="$build/bench/floor"

make_collection() {
  local target="$data/collection.txt" minimum=$((64 * 1024 * 1024))
  [[ -f $target && $(stat -c %s "$target") -ge $minimum ]] && return 0
  [[ -d $corpus ]] || { echo "no corpus at $corpus" >&2; exit 1; }
  mkdir -p "$data"
  : >"$target.tmp"
  while [[ $(stat -c %s "$target.tmp") -lt $minimum ]]; do
    find "$corpus" -name '*.txt' -print0 | sort -z | xargs -0 cat >>"$target.tmp"
  done
  mv "$target.tmp" "$target"
}

# 1,000 files of 1,000 levels, each "; N", ten rows of ten cells, an empty
# line; walls around, a player, boxes and goals placed by a fixed generator.
make_boxoban() {
  local dir="$data/boxoban"
  [[ -f $dir/999.txt ]] && return 0
  mkdir -p "$dir"
  awk -v dir="$dir" 'BEGIN {
    seed = 12345
    for (f = 0; f < 1000; f++) {
      name = sprintf("%s/%03d.txt", dir, f)
      for (l = 0; l < 1000; l++) {
        print "; " l > name
        for (r = 0; r < 10; r++) {
          row = ""
          for (c = 0; c < 10; c++) {
            seed = (seed * 1103515245 + 12345) % 2147483648
            x = seed % 100
            if (r == 0 || r == 9 || c == 0 || c == 9 || x < 20) ch = "#"
            else if (x < 24) ch = "$"
            else if (x < 28) ch = "."
            else ch = " "
            if (r == 1 && c == 1) ch = "@"
            row = row ch
          }
          print row > name
        }
        print "" > name
      }
      close(name)
    }
  }'
}

# Files whose memory must stay that of one level, however long they are.
make_tails() {
  [[ -f $data/tail-moves.txt ]] && return 0
  mkdir -p "$data"
  local level='Title: tail\n\n#####\n#@$.#\n#####\n'
  { printf "$level"; head -c $((16 * 1024 * 1024)) /dev/zero | tr '\0' '\n'; } >"$data/tail-empty-after-level.txt"
  head -c $((16 * 1024 * 1024)) /dev/zero | tr '\0' '\n' >"$data/tail-empty.txt"
  { printf "$level"; head -c $((6 * 1024 * 1024)) /dev/zero | tr '\0' 'l' | fold -w 1 | awk 'NR % 2 { print; next } { print "" }'; } >"$data/tail-moves.txt"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Runs the shell command $1 once with output to /dev/null; prints
# "seconds peak_kib".
measure() {
  local report="$data/time.out"
  /usr/bin/time -f '%e %M' -o "$report" bash -c "$1" >/dev/null 2>&1
  tail -1 "$report"
}

# Instructions per byte by label, for the labels that have them.
declare -A instructions=()

# bench NAME INPUT_BYTES -- CASE... where each case is "label|command"
bench() {
  local title=$1 bytes=$2; shift 2
  local -A times memory
  local labels=() entry label
  for entry in "$@"; do labels+=("${entry%%|*}"); done
  for ((run = 0; run < runs; run++)); do
    for entry in "$@"; do
      label=${entry%%|*}
      read -r seconds kib < <(measure "${entry#*|}")
      times[$label]+="$seconds "
      [[ ${memory[$label]:-0} -ge $kib ]] || memory[$label]=$kib
    done
  done
  local awk_median
  awk_median=$(tr ' ' '\n' <<<"${times[awk]}" | grep . | median)
  printf '\n%s (%s bytes, %d runs each)\n' "$title" "$bytes" "$runs"
  printf '  %-28s %9s %9s %8s %12s %8s\n' command median_s MB/s vs_awk peak_MiB instr/B
  for label in "${labels[@]}"; do
    local m
    m=$(tr ' ' '\n' <<<"${times[$label]}" | grep . | median)
    awk -v label="$label" -v m="$m" -v a="$awk_median" -v b="$bytes" -v k="${memory[$label]}" \
      -v i="${instructions[$label]:--}" 'BEGIN {
      mbs = (m > 0) ? b / m / 1e6 : 0
      printf "  %-28s %9.3f %9.1f %8.2f %12.1f %8s\n", label, m, mbs, (a > 0) ? m / a : 0, k / 1024, i }'
  done
}

make_collection
make_boxoban
make_tails
collection="$data/collection.txt"
size=$(stat -c %s "$collection")
make_instruction_inputs "$corpus" "$data"
instructions[awk]=$(instructions_per_byte "$data" awk '{print}')
instructions[floor program]=$(instructions_per_byte "$data" "$floor_program")
for options in "${instruction_option_sets[@]}"; do
  # shellcheck disable=SC2086
  instructions["mirrorix $options"]=$(instructions_per_byte "$data" "$mirrorix" $options)
done
bench "Collection $collection" "$size" \
  "awk|awk '{print}' '$collection'" \
  "floor program|'$floor_program' '$collection'" \
  "mirrorix -0|'$mirrorix' -0 '$collection'" \
  "mirrorix -7|'$mirrorix' -7 '$collection'" \
  "mirrorix -8|'$mirrorix' -8 '$collection'" \
  "pipe: mirrorix -7 /dev/stdin|cat '$collection' | '$mirrorix' -7 /dev/stdin" \
  "mirrorix -7 -rle -sol|'$mirrorix' -7 -rle -sol '$collection'" \
  "mirrorix -3 -SOL -70|'$mirrorix' -3 -SOL -70 '$collection'" \
  "mirrorix -5 -rle -group -sol|'$mirrorix' -5 -rle -group -sol '$collection'"

instructions=()  # counted on the collection only

boxoban_size=$(cat "$data"/boxoban/*.txt | wc -c)
bench "Boxoban-shaped set, 1,000 files on one command line" "$boxoban_size" \
  "awk|awk '{print}' '$data'/boxoban/*.txt" \
  "mirrorix -0|'$mirrorix' -0 '$data'/boxoban/*.txt" \
  "mirrorix -7|'$mirrorix' -7 '$data'/boxoban/*.txt" \
  "mirrorix -5 -rle -group|'$mirrorix' -5 -rle -group '$data'/boxoban/*.txt"

for tail in "$data"/tail-*.txt; do
  bench "Long tail $(basename "$tail")" "$(stat -c %s "$tail")" \
    "awk|awk '{print}' '$tail'" \
    "mirrorix -7|'$mirrorix' -7 '$tail'"
done
