# Sourced by the packaging checks that install the build somewhere temporary.
#   require_tools TOOL...       exits 77 (skipped) when a tool is missing
#   open_workspace BUILD_DIR    sets $work, a temporary folder removed at exit;
#                               the build's install_manifest.txt, which an
#                               install step overwrites, is put back as it was
#   fail MESSAGE...             ends the check as failed

require_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "skipped: $tool is not installed"
      exit 77
    fi
  done
}

open_workspace() {
  work=$(mktemp -d)
  manifest="$1/install_manifest.txt"
  if [[ -e $manifest ]]; then cp -p "$manifest" "$work/manifest.saved"; fi
  trap close_workspace EXIT
}

close_workspace() {
  if [[ -e $work/manifest.saved ]]; then
    cp -p "$work/manifest.saved" "$manifest"
  else
    rm -f "$manifest"
  fi
  rm -rf "$work"
}

fail() { echo "FAIL: $*" >&2; exit 1; }
