#!/usr/bin/env bash
# CTest entry of the browser tests: builds the page into build/web
# (scripts/web) and runs browser_test.mjs against it in Chromium. Exits 77
# (skipped) when em++, chromium, node or the tests' npm packages are missing,
# and fails then if MIRRORIX_REQUIRE_BROWSER_TESTS is set, as `scripts/test
# --ci` does after installing them all.
#   run_browser_tests.sh MIRRORIX_BINARY
set -euo pipefail
binary=${1:?usage: run_browser_tests.sh MIRRORIX_BINARY}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

skip() {
  if [[ -n ${MIRRORIX_REQUIRE_BROWSER_TESTS:-} ]]; then
    echo "cannot run the browser tests: $*" >&2
    exit 1
  fi
  echo "skipped: $*"
  exit 77
}
command -v em++ >/dev/null 2>&1 || skip "em++ is not installed (Debian package emscripten)"
[[ -x ${CHROMIUM:-/usr/bin/chromium} ]] || skip "chromium is not installed (Debian package chromium)"
command -v node >/dev/null 2>&1 || skip "node is not installed"
[[ -d $root/web/node_modules/puppeteer-core && -d $root/web/node_modules/axe-core ]] || skip "web/node_modules is missing (run npm ci in web/)"

mkdir -p "$root/build/web-test"
log=$root/build/web-test/build.log
if ! "$root/scripts/web" >"$log" 2>&1; then
  cat "$log"
  echo "building the page failed" >&2
  exit 1
fi
exec node "$root/tests/web/browser_test.mjs" "$binary"
