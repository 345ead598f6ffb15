#!/usr/bin/env bash
# Packs a configured and built build directory with `cpack -G DEB`, unpacks
# the package into a temporary root with `dpkg -x` and checks that it holds the
# manual page and a mirrorix that rewrites a small level. The package and
# CPack's work files go to a temporary directory, so the build directory keeps
# no trace of the run. Exits 77 (skipped) when cpack or dpkg-deb is missing.
#   check_debian_package.sh BUILD_DIR [CPACK]
set -euo pipefail
build=$(cd "${1:?usage: check_debian_package.sh BUILD_DIR [CPACK]}" && pwd)
cpack=${2:-cpack}

for tool in "$cpack" dpkg-deb; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done

work=$(mktemp -d)
# CPack's install step writes install_manifest.txt into the build directory,
# over the list that a real `cmake --install` left there: keep that list.
manifest="$build/install_manifest.txt"
if [[ -e $manifest ]]; then cp -p "$manifest" "$work/manifest.saved"; fi
cleanup() {
  if [[ -e $work/manifest.saved ]]; then
    cp -p "$work/manifest.saved" "$manifest"
  else
    rm -f "$manifest"
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

if ! (cd "$build" && "$cpack" -G DEB -B "$work/out") >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  fail "cpack -G DEB failed"
fi
shopt -s nullglob
packages=("$work"/out/*.deb)
((${#packages[@]} == 1)) || fail "expected one .deb, found ${#packages[@]}"
deb=${packages[0]}

[[ $(dpkg-deb --field "$deb" Package) == mirrorix ]] || fail "package name is not mirrorix"
[[ $(dpkg-deb --field "$deb" Section) == utils ]] || fail "section is not utils"
dpkg-deb --field "$deb" Depends | grep -q libc6 || fail "no dependency on libc6"

root="$work/root"
dpkg-deb -x "$deb" "$root"
[[ -x $root/usr/bin/mirrorix ]] || fail "usr/bin/mirrorix missing from the package"
[[ -s $root/usr/share/man/man1/mirrorix.1 ]] || fail "usr/share/man/man1/mirrorix.1 missing from the package"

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
echo "ok: $(basename "$deb") installs mirrorix and its manual page"
