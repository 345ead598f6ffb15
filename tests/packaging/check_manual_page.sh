#!/usr/bin/env bash
# Renders the manual page with every groff warning switched on and fails when
# groff prints anything: a warning means a broken macro, an unknown escape or a
# line that man(1) would show garbled. Exits 77 (skipped) without groff.
#   check_manual_page.sh MAN_PAGE
set -euo pipefail
page=${1:?usage: check_manual_page.sh MAN_PAGE}
if ! command -v groff >/dev/null 2>&1; then
  echo "skipped: groff is not installed"
  exit 77
fi
messages=$(groff -ww -man -Tutf8 "$page" 2>&1 >/dev/null)
if [[ -n $messages ]]; then
  echo "groff warnings for $page:" >&2
  echo "$messages" >&2
  exit 1
fi
echo "ok: $page renders without warnings"
