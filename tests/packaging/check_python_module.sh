#!/usr/bin/env bash
# The Python module as the README installs it: a virtual environment of
# /usr/bin/python3 that sees Debian's packages, `pip install --no-index
# --no-build-isolation ./python` into it, and the module's tests
# (python/tests) run there with pytest against the built command line. Then
# the Debian package python3-mirrorix, packed from the same CMake build,
# unpacked and imported.
# WHERE says which CMake build python/setup.py drives. "in-tree": BUILD_DIR
# itself, configured with the module (MIRRORIX_PYTHON), which built it
# against its own libmirrorix; pip takes that module (setup.py's
# MIRRORIX_CMAKE_BUILD_TREE) and nothing is compiled again. "by-pip": a build
# of pip's own in BUILD_DIR/python-module, kept so that a second run rebuilds
# only what changed.
# Exits 77 (skipped) when a Debian package it needs is missing (scripts/test
# installs them all), or fails then when MIRRORIX_REQUIRE_PYTHON_TESTS=1.
#   check_python_module.sh SOURCE_DIR BUILD_DIR MIRRORIX_BINARY CORPUS_DIR in-tree|by-pip [CPACK]
set -euo pipefail
usage="usage: check_python_module.sh SOURCE_DIR BUILD_DIR MIRRORIX_BINARY CORPUS_DIR in-tree|by-pip [CPACK]"
source_dir=$(cd "${1:?$usage}" && pwd)
build=$(cd "${2:?$usage}" && pwd)
binary=${3:?$usage}
corpus=${4:?$usage}
where=${5:?$usage}
cpack=${6:-cpack}
case $where in
  in-tree) cmake_build=$build build_variable=MIRRORIX_CMAKE_BUILD_TREE ;;
  by-pip) cmake_build=$build/python-module build_variable=MIRRORIX_CMAKE_BUILD_DIR ;;
  *) echo "$usage" >&2; exit 2 ;;
esac
# The interpreter the module is built for; another python3 may come first on PATH.
python=/usr/bin/python3

source "$(dirname "${BASH_SOURCE[0]}")/install_workspace.sh"

skip() {
  if [[ ${MIRRORIX_REQUIRE_PYTHON_TESTS:-} == 1 ]]; then fail "$* (MIRRORIX_REQUIRE_PYTHON_TESTS=1)"; fi
  echo "skipped: $*"
  exit 77
}
[[ -x $python ]] || skip "$python is missing"
"$python" -c 'import ensurepip, venv, setuptools, wheel, pytest, numpy' 2>/dev/null ||
  skip "$python lacks venv, setuptools, wheel, pytest or numpy (python3-venv python3-setuptools python3-wheel python3-pytest python3-numpy)"
"$python" -c 'import os, sysconfig; exit(not os.path.exists(os.path.join(sysconfig.get_paths()["include"], "Python.h")))' ||
  skip "the Python headers are missing (python3-dev)"
[[ -e /usr/include/pybind11/pybind11.h ]] || skip "pybind11 is missing (pybind11-dev)"
require_tools cmake
open_workspace "$cmake_build"

# Installing, as the README says; pip's own output only when it fails.
"$python" -m venv --system-site-packages "$work/env"
if ! env "$build_variable=$cmake_build" CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-2} \
    "$work/env/bin/pip" install --no-index --no-build-isolation "$source_dir/python" >"$work/pip.log" 2>&1; then
  cat "$work/pip.log" >&2
  fail "pip install of $source_dir/python failed"
fi
installed=$(cd "$work" && "$work/env/bin/python" -c 'import mirrorix; print(mirrorix.__file__)')
[[ $installed == "$work/env/"* ]] || fail "mirrorix was imported from $installed, not from the environment"

# The extension exports the function Python loads it by and nothing else:
# neither the library's names nor the standard library's templates it
# instantiates (python/exports.map).
if command -v nm >/dev/null 2>&1; then
  extension=$(echo "$(dirname "$installed")"/_mirrorix*.so)
  exported=$(nm -D --defined-only "$extension" | awk '{ print $NF }')
  [[ $exported == PyInit__mirrorix ]] || fail "$extension exports more than PyInit__mirrorix:"$'\n'"$exported"
fi

# The tests, from outside the source tree so that only the installed module
# can be imported; no bytecode or cache files are left in the tree.
(cd "$work" && PYTHONDONTWRITEBYTECODE=1 MIRRORIX_BINARY=$binary MIRRORIX_CORPUS_DIR=$corpus \
  "$work/env/bin/python" -m pytest -p no:cacheprovider -q -rs "$source_dir/python/tests")

# The Debian package of the module, from the build pip took it from.
if command -v dpkg-deb >/dev/null 2>&1 && command -v "$cpack" >/dev/null 2>&1; then
  if ! (cd "$cmake_build" && "$cpack" -G DEB -D CPACK_COMPONENTS_ALL=python -B "$work/deb") >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    fail "cpack -G DEB of the python component failed"
  fi
  deb=$(echo "$work"/deb/python3-mirrorix_*.deb)
  [[ -f $deb ]] || fail "no python3-mirrorix package"
  [[ $(dpkg-deb --field "$deb" Section) == python ]] || fail "python3-mirrorix: section is not python"
  dpkg-deb --field "$deb" Depends | grep -q 'python3 (>= ' || fail "python3-mirrorix does not depend on python3"
  dpkg-deb -x "$deb" "$work/root"
  packaged="$work/root/usr/lib/python3/dist-packages"
  for file in __init__.py __init__.pyi py.typed; do
    [[ -e $packaged/mirrorix/$file ]] || fail "python3-mirrorix lacks mirrorix/$file"
  done
  (cd "$work" && PYTHONPATH=$packaged "$python" -c '
import mirrorix, sys
assert mirrorix.__file__.startswith(sys.argv[1]), mirrorix.__file__
turned = mirrorix.rewrite(b"Title: tiny\n\n#####\n#@$.#\n#####\n\nSolution: R\n", "-5")
assert turned == b"Title: tiny\r\n\r\n###\r\n#.#\r\n#$#\r\n#@#\r\n###\r\n\r\nSolution: U\r\n", turned
' "$packaged") || fail "the packaged module does not rewrite a level"
  echo "ok: $(basename "$deb") holds a module that works"
else
  echo "python3-mirrorix not checked: cpack or dpkg-deb is missing"
fi
