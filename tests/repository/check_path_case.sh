#!/usr/bin/env bash
# Fails when two tracked paths of the repository differ only in letter case
# (RLE-board and rle-board): a clone on a case-insensitive file system keeps
# one of them and silently drops the other's files. Folders are compared as
# well as files; letters A to Z are folded. Exits 77 (skipped) when the source
# tree is not a git checkout of its own, as in an unpacked source archive.
#   check_path_case.sh SOURCE_DIR
set -euo pipefail
root=${1:?usage: check_path_case.sh SOURCE_DIR}
if ! command -v git >/dev/null 2>&1; then
  echo "skipped: git is not installed"
  exit 77
fi
if ! top=$(git -C "$root" rev-parse --show-toplevel 2>&1); then
  echo "skipped: $root is not a git checkout ($top)"
  exit 77
fi
if [[ $(cd "$top" && pwd -P) != $(cd "$root" && pwd -P) ]]; then
  echo "skipped: $root is not a checkout of its own but lies inside $top"
  exit 77
fi

# Siblings are compared by their folded names under the same parent. A clash
# deeper down always shows first at the level where the two paths part, so
# each clash is reported once, where it starts.
clashes=$(git -C "$root" -c core.quotePath=false ls-files | LC_ALL=C awk '
  {
    count = split($0, parts, "/")
    parent = ""
    for (i = 1; i <= count; i++) {
      path = parent parts[i]
      if (!(path in seen)) {
        seen[path] = 1
        key = parent tolower(parts[i])
        if (key in firstSpelling) print "  " firstSpelling[key] "  and  " path
        else firstSpelling[key] = path
      }
      parent = path "/"
    }
  }')
if [[ -n $clashes ]]; then
  echo "tracked paths that differ only in letter case:" >&2
  echo "$clashes" >&2
  exit 1
fi
echo "ok: no two tracked paths differ only in letter case"
