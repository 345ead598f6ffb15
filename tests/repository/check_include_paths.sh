#!/usr/bin/env bash
# Fails when a source under src/ names a header by a path that climbs out of
# its folder ("../level/x.h") or starts at the root. Every other include
# resolves only through the include folders of the libraries a target links,
# so the build itself refuses an include against the layers; these two forms
# are the ones that would slip past it.
#   check_include_paths.sh SOURCE_DIR
set -euo pipefail
root=${1:?usage: check_include_paths.sh SOURCE_DIR}
if offenders=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<](\.\.|/)' "$root/src"); then
  echo "includes that bypass the include folders (name headers as \"subsystem/name.h\"):" >&2
  echo "$offenders" >&2
  exit 1
fi
echo "ok: every include under src/ goes through the include folders"
