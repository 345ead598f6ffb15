# Sourced by the scripts: installs, through apt-get, whatever of the build
# tools the caller names is missing. Each argument is "command:package" or
# "file:package"; nothing is installed when everything is present. A first
# argument --no-recommends leaves out the packages merely recommended (a
# browser or a compiler recommends a desktop's worth of them).
ensure_tools() {
  local missing=() item probe package options=()
  if [[ ${1:-} == --no-recommends ]]; then
    options+=(--no-install-recommends)
    shift
  fi
  for item in "$@"; do
    probe=${item%%:*}
    package=${item#*:}
    if [[ $probe == /* ]]; then
      [[ -e $probe ]] || missing+=("$package")
    else
      command -v "$probe" >/dev/null 2>&1 || missing+=("$package")
    fi
  done
  install_packages "${options[@]}" "${missing[@]}"
}

# Installs the given packages through apt-get (options such as
# --no-install-recommends first); nothing when none is given.
install_packages() {
  local options=() missing=()
  while [[ ${1:-} == --* ]]; do
    options+=("$1")
    shift
  done
  missing=("$@")
  ((${#missing[@]} == 0)) && return 0
  if [[ $(id -u) -ne 0 ]]; then
    echo "missing packages: ${missing[*]} (install them, or run as root)" >&2
    return 1
  fi
  echo "installing: ${missing[*]}" >&2
  apt-get update -qq >&2 && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${options[@]}" "${missing[@]}" >&2
}

# The tools every build needs.
ensure_build_tools() {
  ensure_tools cmake:cmake ninja:ninja-build g++:g++
}

# What the Python module's build and tests need (the python_module test), for
# /usr/bin/python3, the interpreter the module is built for (another python3
# may come first on PATH): the headers, pybind11, venv, setuptools and wheel
# for pip's build, pytest and numpy for the tests.
ensure_python_tools() {
  local python=/usr/bin/python3 missing=() item module package
  for item in ensurepip:python3-venv setuptools:python3-setuptools wheel:python3-wheel \
              pytest:python3-pytest numpy:python3-numpy; do
    module=${item%%:*}
    package=${item#*:}
    [[ -x $python ]] && "$python" -c "import $module" 2>/dev/null || missing+=("$package")
  done
  [[ -x $python ]] || missing+=(python3)
  [[ -e /usr/include/pybind11/pybind11.h ]] || missing+=(pybind11-dev)
  [[ -x /usr/bin/python3-config ]] || missing+=(python3-dev)
  install_packages "${missing[@]}"
}
