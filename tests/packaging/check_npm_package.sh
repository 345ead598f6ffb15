#!/usr/bin/env bash
# The npm package mirrorix as a user gets it: scripts/web builds and packs
# it (build/mirrorix-VERSION.tgz), the tarball is installed with npm, offline,
# into an empty folder, and there
#   - the package's tests (web/npm/tests, Node's test runner) import it by
#     its name, comparing with the built command line and with the C++ level
#     range as level_dump prints it;
#   - the TypeScript compiler of web/node_modules checks a typed example
#     against its declarations;
#   - Chromium imports it through an import map (tests/web/package_import_map_test.mjs).
# Exits 77 (skipped) without em++ or node; the type check and the browser
# check are skipped with a message without web/node_modules or chromium.
# With MIRRORIX_REQUIRE_NPM_TESTS=1 (scripts/test --ci) every skip fails.
#   check_npm_package.sh SOURCE_DIR BUILD_DIR MIRRORIX_BINARY LEVEL_DUMP CORPUS_DIR
set -euo pipefail
usage="usage: check_npm_package.sh SOURCE_DIR BUILD_DIR MIRRORIX_BINARY LEVEL_DUMP CORPUS_DIR"
source_dir=$(cd "${1:?$usage}" && pwd)
build=$(cd "${2:?$usage}" && pwd)
binary=${3:?$usage}
level_dump=${4:?$usage}
corpus=${5:?$usage}

source "$(dirname "${BASH_SOURCE[0]}")/install_workspace.sh"

required() { [[ ${MIRRORIX_REQUIRE_NPM_TESTS:-} == 1 ]]; }
skip() {
  if required; then fail "$* (MIRRORIX_REQUIRE_NPM_TESTS=1)"; fi
  echo "skipped: $*"
  exit 77
}
# A part of the check that cannot run here: a message, or a failure when required.
skip_part() {
  if required; then fail "$* (MIRRORIX_REQUIRE_NPM_TESTS=1)"; fi
  echo "SKIPPED: $*"
}
command -v em++ >/dev/null 2>&1 || skip "em++ is not installed (Debian package emscripten)"
command -v node >/dev/null 2>&1 || skip "node is not installed"
command -v npm >/dev/null 2>&1 || skip "npm is not installed"
open_workspace "$build"

# Built and packed as the README says.
if ! "$source_dir/scripts/web" >"$work/web.log" 2>&1; then
  cat "$work/web.log" >&2
  fail "scripts/web failed"
fi
version=$(sed -n 's/.*kVersion = "\(.*\)";/\1/p' "$source_dir/include/mirrorix/version.h")
tarball=$source_dir/build/mirrorix-$version.tgz
[[ -f $tarball ]] || fail "scripts/web did not make $tarball"
echo "ok: $(basename "$tarball"), $(stat -c %s "$tarball") bytes"

# Installed into an empty folder without the registry.
app=$work/app
mkdir -p "$app"
echo '{"name": "mirrorix-check", "private": true, "type": "module"}' >"$app/package.json"
if ! (cd "$app" && npm install --offline --no-audit --no-fund "$tarball") >"$work/npm.log" 2>&1; then
  cat "$work/npm.log" >&2
  fail "npm install of $tarball failed"
fi
[[ -f $app/node_modules/mirrorix/mirrorix-wasm.wasm ]] || fail "the installed package lacks mirrorix-wasm.wasm"

# The tests, copied beside the installed package so that `import 'mirrorix'`
# finds it and nothing else.
cp -r "$source_dir/web/npm/tests" "$app/tests"
(cd "$app" && MIRRORIX_SOURCE_DIR=$source_dir MIRRORIX_BINARY=$binary MIRRORIX_LEVEL_DUMP=$level_dump \
  MIRRORIX_CORPUS_DIR=$corpus node --test --test-reporter=dot tests/)
echo "ok: the package's tests pass on the installed package"

# The type declarations against a typed example.
tsc=$source_dir/web/node_modules/typescript/bin/tsc
if [[ -f $tsc ]]; then
  cat >"$app/tsconfig.json" <<'EOF'
{
  "compilerOptions": {
    "strict": true, "noEmit": true, "module": "nodenext", "moduleResolution": "nodenext",
    "target": "es2022", "lib": ["es2022", "dom"], "types": [], "skipLibCheck": false
  },
  "files": ["tests/typed_example.ts"]
}
EOF
  (cd "$app" && node "$tsc" -p tsconfig.json) || fail "the typed example does not compile against index.d.ts"
  # A misuse the declarations must refuse.
  printf "import { createMirrorix } from 'mirrorix';\nconst mx = await createMirrorix();\nmx.rewrite('text', '-5');\n" \
    >"$app/tests/typed_misuse.ts"
  if (cd "$app" && node "$tsc" --strict --noEmit --module nodenext --moduleResolution nodenext --target es2022 \
      --types '' tests/typed_misuse.ts) >/dev/null 2>&1; then
    fail "index.d.ts accepts a string as the input of rewrite"
  fi
  echo "ok: index.d.ts checks the typed example (TypeScript $(node "$tsc" --version | cut -d' ' -f2))"
else
  skip_part "the type check: web/node_modules lacks typescript (run npm ci in web/)"
fi

# In Chromium, through an import map.
chromium=${CHROMIUM:-/usr/bin/chromium}
if [[ -x $chromium && -d $source_dir/web/node_modules/puppeteer-core ]]; then
  node "$source_dir/tests/web/package_import_map_test.mjs" "$app"
else
  skip_part "the browser check: chromium or web/node_modules/puppeteer-core is missing"
fi
