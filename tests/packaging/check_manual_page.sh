#!/usr/bin/env bash
# Renders each manual page with every groff warning switched on and fails when
# groff prints anything: a warning means a broken macro, an unknown escape or a
# line that man(1) would show garbled. Exits 77 (skipped) without groff.
#   check_manual_page.sh MAN_PAGE...
set -euo pipefail
(($# > 0)) || { echo "usage: check_manual_page.sh MAN_PAGE..." >&2; exit 2; }
if ! command -v groff >/dev/null 2>&1; then
  echo "skipped: groff is not installed"
  exit 77
fi
for page in "$@"; do
  messages=$(groff -ww -man -Tutf8 "$page" 2>&1 >/dev/null)
  if [[ -n $messages ]]; then
    echo "groff warnings for $page:" >&2
    echo "$messages" >&2
    exit 1
  fi
  echo "ok: $page renders without warnings"
done
