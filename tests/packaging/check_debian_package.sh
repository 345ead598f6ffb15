#!/usr/bin/env bash
# Packs a configured and built build directory with `cpack -G DEB`, which
# makes two packages, unpacks each into a temporary root with `dpkg -x` and
# checks them: mirrorix holds the manual page and a mirrorix that rewrites a
# small level; mirrorix-dev holds the headers, the library, the CMake package
# files and the pkg-config file, and nothing of the other package. The
# packages and CPack's work files go to a temporary directory, so the build
# directory keeps no trace of the run. Exits 77 (skipped) when cpack or
# dpkg-deb is missing.
#   check_debian_package.sh BUILD_DIR [CPACK]
set -euo pipefail
build=$(cd "${1:?usage: check_debian_package.sh BUILD_DIR [CPACK]}" && pwd)
cpack=${2:-cpack}

source "$(dirname "${BASH_SOURCE[0]}")/install_workspace.sh"
require_tools "$cpack" dpkg-deb
open_workspace "$build"

if ! (cd "$build" && "$cpack" -G DEB -B "$work/out") >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  fail "cpack -G DEB failed"
fi
shopt -s nullglob
packages=("$work"/out/*.deb)
# A build with the Python module packs python3-mirrorix as well, which
# check_python_module.sh checks.
deb='' dev_deb='' others=0
for package in "${packages[@]}"; do
  case $(dpkg-deb --field "$package" Package) in
    mirrorix) deb=$package ;;
    mirrorix-dev) dev_deb=$package ;;
    python3-mirrorix) ;;
    *) others=$((others + 1)) ;;
  esac
done
((others == 0)) || fail "unexpected .deb files among: ${packages[*]}"
[[ -n $deb ]] || fail "no package named mirrorix"
[[ -n $dev_deb ]] || fail "no package named mirrorix-dev"

[[ $(dpkg-deb --field "$deb" Section) == utils ]] || fail "section is not utils"
dpkg-deb --field "$deb" Depends | grep -q libc6 || fail "no dependency on libc6"
[[ $(dpkg-deb --field "$dev_deb" Section) == libdevel ]] || fail "mirrorix-dev: section is not libdevel"
[[ $(dpkg-deb --field "$dev_deb" Version) == $(dpkg-deb --field "$deb" Version) ]] ||
  fail "the two packages have different versions"

root="$work/root"
dpkg-deb -x "$deb" "$root"
[[ -x $root/usr/bin/mirrorix ]] || fail "usr/bin/mirrorix missing from the package"
[[ -s $root/usr/share/man/man1/mirrorix.1 ]] || fail "usr/share/man/man1/mirrorix.1 missing from the package"
[[ -x $root/usr/bin/mirrorix-id ]] || fail "usr/bin/mirrorix-id missing from the package"
[[ -s $root/usr/share/man/man1/mirrorix-id.1 ]] || fail "usr/share/man/man1/mirrorix-id.1 missing from the package"
[[ ! -e $root/usr/include ]] || fail "the mirrorix package holds headers"

# The developers' package: every public header, the library, the CMake
# package files and a pkg-config file that points into the unpacked tree.
dev_root="$work/dev-root"
dpkg-deb -x "$dev_deb" "$dev_root"
[[ ! -e $dev_root/usr/bin/mirrorix ]] || fail "mirrorix-dev holds the binary"
for header in "$(dirname "$0")"/../../include/mirrorix/*.h; do
  [[ -s $dev_root/usr/include/mirrorix/$(basename "$header") ]] ||
    fail "usr/include/mirrorix/$(basename "$header") missing from mirrorix-dev"
done
in_dev() {
  local found
  found=$(find "$dev_root/usr/lib" -path "*/$1" | head -1)
  [[ -n $found ]] || fail "usr/lib/.../$1 missing from mirrorix-dev"
  echo "$found"
}
library=$(in_dev 'libmirrorix.*')
[[ $library == *.a || $library == *.so* ]] || fail "unexpected library file $library"
for file in cmake/mirrorix/mirrorixConfig.cmake cmake/mirrorix/mirrorixConfigVersion.cmake \
            cmake/mirrorix/mirrorixTargets.cmake; do
  in_dev "$file" >/dev/null
done
pc=$(in_dev pkgconfig/mirrorix.pc)
grep -q '^Version: *[0-9]' "$pc" || fail "mirrorix.pc has no version"
if command -v pkg-config >/dev/null 2>&1; then
  read -r cflags < <(PKG_CONFIG_PATH=$(dirname "$pc") pkg-config --cflags mirrorix)
  [[ -f ${cflags#-I}/mirrorix/mirrorix.h ]] || fail "mirrorix.pc gives $cflags, which holds no mirrorix/mirrorix.h"
fi

# A quarter turn to the left: the board is redrawn, the push is turned with it
# and the other lines are copied, all with CR LF line ends.
printf 'Title: tiny\n\n#####\n#@$.#\n#####\n\nSolution: R\n' >"$work/level.txt"
printf 'Title: tiny\r\n\r\n###\r\n#.#\r\n#$#\r\n#@#\r\n###\r\n\r\nSolution: U\r\n' >"$work/expected.out"
status=0
"$root/usr/bin/mirrorix" -5 "$work/level.txt" >"$work/actual.out" 2>"$work/stderr.txt" || status=$?
((status == 0)) || fail "installed mirrorix exited with status $status: $(cat "$work/stderr.txt")"
cmp -s "$work/expected.out" "$work/actual.out" || {
  diff <(od -c "$work/expected.out") <(od -c "$work/actual.out") >&2 || true
  fail "installed mirrorix wrote unexpected output"
}
# The same level's identity, from the installed mirrorix-id.
"$root/usr/bin/mirrorix-id" "$work/level.txt" >"$work/ids.tsv" 2>"$work/stderr.txt" ||
  fail "installed mirrorix-id failed: $(cat "$work/stderr.txt")"
[[ $(sed -n 2p "$work/ids.tsv" | cut -f3,9,10) == $'tiny\t1\t1' ]] ||
  fail "installed mirrorix-id wrote unexpected output: $(cat "$work/ids.tsv")"
echo "ok: $(basename "$deb") installs mirrorix, mirrorix-id and their manual pages, $(basename "$dev_deb") the library"
