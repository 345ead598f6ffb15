#!/usr/bin/env bash
# Installs a configured and built build directory into a temporary prefix
# (`cmake --install BUILD --prefix TMP`), moves the installed tree elsewhere,
# and builds examples/library against it twice: through find_package
# (CMAKE_PREFIX_PATH) and through pkg-config (PKG_CONFIG_PATH). Both programs
# must write, for the same options, the bytes the built mirrorix writes, and
# list the levels of the file. Also checks that the static library holds no
# link-time-optimisation objects and is position independent (it links into
# a shared object), that the library defines nothing in the global namespace
# (global_symbols.sh), and builds tests/packaging/clashing_names, a program
# with global names the library's code uses too, at -O0 and -O2: each side
# must get its own functions. The build directory keeps no trace of the run.
# Exits 77 (skipped) when the compiler, cmake, nm or pkg-config is missing.
#   check_installed_library.sh BUILD_DIR MIRRORIX_BINARY [CMAKE [CXX [FLAGS]]]
# FLAGS are added to every compile and link (the sanitizer build's flags).
set -euo pipefail
usage="usage: check_installed_library.sh BUILD_DIR MIRRORIX_BINARY [CMAKE [CXX [FLAGS]]]"
build=$(cd "${1:?$usage}" && pwd)
binary=${2:?$usage}
cmake=${3:-cmake}
cxx=${4:-c++}
read -r -a flags <<<"${5:-}"
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
example=$source_dir/examples/library
sample=$source_dir/examples/sample.txt

source "$(dirname "${BASH_SOURCE[0]}")/install_workspace.sh"
require_tools "$cmake" "$cxx" pkg-config nm
open_workspace "$build"
# Runs "$@" with its output in a log that is shown only if it fails.
quietly() {
  "$@" >"$work/step.log" 2>&1 || { cat "$work/step.log" >&2; fail "failed: $*"; }
}

quietly "$cmake" --install "$build" --prefix "$work/staged"
# Nothing installed may depend on where it was installed.
mv "$work/staged" "$work/prefix"
prefix=$work/prefix

[[ -f $prefix/include/mirrorix/mirrorix.h ]] || fail "include/mirrorix/mirrorix.h not installed"
find_one() {
  local found
  found=$(find "$prefix" -name "$1" | head -1)
  [[ -n $found ]] || fail "$1 not installed"
  echo "$found"
}
config=$(find_one mirrorixConfig.cmake)
find_one mirrorixConfigVersion.cmake >/dev/null
pc=$(find_one mirrorix.pc)
library=$(find "$prefix" -name 'libmirrorix.a' -o -name 'libmirrorix.so' | head -1)
[[ -n $library ]] || fail "libmirrorix not installed"

# Every name of the library is in namespace mirrorix (its own code in
# mirrorix::internal), so none can meet a program's own.
globals=$(bash "$source_dir/tests/packaging/global_symbols.sh" "$library") || fail "nm could not read $library"
[[ -z $globals ]] || fail "$library defines names in the global namespace:"$'\n'"$globals"

if [[ $library == *.so ]]; then
  # A shared build: the pkg-config program has no run path to find it by.
  export LD_LIBRARY_PATH=$(dirname "$library")${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
else
  if command -v readelf >/dev/null 2>&1 && readelf -S -W "$library" | grep -q '\.gnu\.lto_'; then
    fail "$library holds link-time-optimisation objects"
  fi
  quietly "$cxx" "${flags[@]}" -shared -o "$work/whole.so" \
    -Wl,--whole-archive "$library" -Wl,--no-whole-archive
fi

# Through find_package: the package must be the one just installed.
generator=()
if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
quietly "$cmake" -S "$example" -B "$work/consumer-cmake" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="${flags[*]}" -DCMAKE_EXE_LINKER_FLAGS="${flags[*]}" \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
found_dir=$(sed -n 's/^mirrorix_DIR:PATH=//p' "$work/consumer-cmake/CMakeCache.txt")
[[ $found_dir == "$(dirname "$config")" ]] || fail "find_package found $found_dir, not $(dirname "$config")"
quietly "$cmake" --build "$work/consumer-cmake"
consumer_cmake=$work/consumer-cmake/consumer

# Through pkg-config, with a plain compiler call.
export PKG_CONFIG_PATH
PKG_CONFIG_PATH=$(dirname "$pc")
pkg-config --atleast-version=1.1 mirrorix || fail "pkg-config: no mirrorix of version 1.1 or later"
read -r -a pc_flags <<<"$(pkg-config --cflags --libs mirrorix)"
quietly "$cxx" -std=c++20 "${flags[@]}" "$example/main.cpp" "${pc_flags[@]}" -o "$work/consumer-pc"
consumer_pc=$work/consumer-pc

# The rewrites, byte for byte against the built tool's standard output.
option_sets=("" "-5 -rle -sol" "-8" "-3 -SOL -group -40" "-7 -RLE")
for consumer in "$consumer_cmake" "$consumer_pc"; do
  for options in "${option_sets[@]}"; do
    read -r -a option_list <<<"$options"
    "$binary" "${option_list[@]}" "$sample" >"$work/expected.out" 2>/dev/null ||
      fail "mirrorix $options failed"
    status=0
    "$consumer" "$sample" "${option_list[@]}" >"$work/actual.out" 2>"$work/levels.txt" || status=$?
    ((status == 0)) || fail "$consumer $options exited with status $status: $(cat "$work/levels.txt")"
    cmp -s "$work/expected.out" "$work/actual.out" || {
      diff <(od -c "$work/expected.out") <(od -c "$work/actual.out") | head -20 >&2 || true
      fail "$(basename "$consumer") $options does not write what mirrorix $options writes"
    }
    # The list of levels: the sample's three, with titles and sizes.
    [[ $(wc -l <"$work/levels.txt") -eq 3 ]] || fail "expected three levels, got: $(cat "$work/levels.txt")"
    grep -qx 'line 7: xsokoban 1, 19 x 11, 1 solution(s)' "$work/levels.txt" ||
      fail "first level not listed as expected: $(cat "$work/levels.txt")"
  done
  # A bad option is the library's mirrorix::Error, with the tool's message.
  status=0
  "$consumer" "$sample" -x >/dev/null 2>"$work/error.txt" || status=$?
  ((status == 1)) && grep -q 'invalid parameter: -x' "$work/error.txt" ||
    fail "$(basename "$consumer") -x: status $status, message: $(cat "$work/error.txt")"
done
# A program with its own global LevelParser, BoardRows, packText and
# splitLines: at either optimisation level its calls reach its own bodies
# (checked inside), and the library's rewrite is the tool's.
clash_options=(-3 -SOL -group -40)
"$binary" "${clash_options[@]}" "$sample" >"$work/expected.out" 2>/dev/null || fail "mirrorix ${clash_options[*]} failed"
for level in -O0 -O2; do
  quietly "$cmake" -S "$source_dir/tests/packaging/clashing_names" -B "$work/clash$level" "${generator[@]}" \
    -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$level ${flags[*]}" -DCMAKE_EXE_LINKER_FLAGS="${flags[*]}" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
  quietly "$cmake" --build "$work/clash$level"
  status=0
  "$work/clash$level/clashing_names" "$sample" "${clash_options[@]}" >"$work/actual.out" 2>"$work/clash.txt" || status=$?
  ((status == 0)) || fail "clashing_names ($level) exited with status $status: $(cat "$work/clash.txt")"
  cmp -s "$work/expected.out" "$work/actual.out" ||
    fail "clashing_names ($level) does not write what mirrorix ${clash_options[*]} writes"
done
echo "ok: the installed library builds examples/library through find_package and pkg-config," \
  "defines no global names and keeps a program's own names apart"
