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
