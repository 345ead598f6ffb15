// Shared by the package's tests: the installed package, the source tree's
// fixtures, the corpus, and the built command line to compare with. The
// tests run beside an installed copy of the package (tests/packaging/
// check_npm_package.sh, which CTest runs as npm_package):
//
//   MIRRORIX_SOURCE_DIR=. MIRRORIX_BINARY=build/dev/src/app/mirrorix node --test DIR/tests
//
// MIRRORIX_BINARY names the command line, MIRRORIX_LEVEL_DUMP the C++ level
// range's printer (tests/npm/level_dump.cpp), MIRRORIX_CORPUS_DIR the shared
// corpus (default ../shared/corpus beside the source tree). The corpus tests
// run on the project's own fixtures (tests/corpus) and add the shared
// collections when they are there; tests that need a command are skipped
// without it.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

import { createMirrorix } from 'mirrorix';

export const sourceDir = process.env.MIRRORIX_SOURCE_DIR ?? process.cwd();
export const example = path.join(sourceDir, 'examples/sample.txt');
export const goldenCases = path.join(sourceDir, 'tests/e2e/cases');
export const binary = process.env.MIRRORIX_BINARY;
export const levelDump = process.env.MIRRORIX_LEVEL_DUMP;
export const corpusDir = process.env.MIRRORIX_CORPUS_DIR ?? path.join(sourceDir, '../shared/corpus');

export const mx = await createMirrorix();

export const bytes = (text) => Buffer.from(text, 'latin1');

// tests/data/symmetries.tsv, the table the C++, Python and npm tests share:
// [{number, name, lurd (what l u r d become), then (compose(number, b) for b = 0..7)}].
export function symmetryTable() {
  const text = fs.readFileSync(path.join(sourceDir, 'tests/data/symmetries.tsv'), 'latin1');
  return text.split('\n').filter((line) => line && !line.startsWith('#')).map((line) => {
    const [number, name, lurd, ...then] = line.split('\t');
    return { number: Number(number), name, lurd, then: then.map(Number) };
  });
}

// The fixtures (tests/corpus), then the shared corpus's collections when it
// is there, each Boxoban file but the first left out (they are alike).
export function corpusFiles() {
  const fixtures = path.join(sourceDir, 'tests/corpus');
  const files = fs.readdirSync(fixtures, { recursive: true }).filter((name) => name.endsWith('.txt')).sort()
    .map((name) => path.join(fixtures, name));
  if (!fs.existsSync(corpusDir)) return files;
  const names = fs.readdirSync(corpusDir).filter((name) => name.endsWith('.txt')).sort();
  const boxoban = path.join(corpusDir, 'boxoban-hard');
  files.push(...names.map((name) => path.join(corpusDir, name)));
  if (fs.existsSync(boxoban)) files.push(path.join(boxoban, fs.readdirSync(boxoban).sort()[0]));
  return files;
}
export const binarySkip = !(binary && fs.existsSync(binary)) && 'MIRRORIX_BINARY names no built mirrorix command';

// Runs the built command line: {status, stdout (Buffer), stderr (string)}.
export function runBinary(args, { cwd, input } = {}) {
  const done = spawnSync(binary, args, { cwd, input, maxBuffer: 1 << 30 });
  return { status: done.status, stdout: done.stdout, stderr: done.stderr.toString('latin1') };
}

// The message of the "Fatal Error: " line in `stderr`, or undefined.
export function fatalMessage(stderr) {
  const line = stderr.split(/\r?\n/).find((text) => text.startsWith('Fatal Error: '));
  return line?.slice('Fatal Error: '.length);
}

// Where two byte arrays first differ, for a readable failure.
export function firstDifference(actual, expected) {
  const length = Math.min(actual.length, expected.length);
  let at = 0;
  while (at < length && actual[at] === expected[at]) at++;
  if (at === length && actual.length === expected.length) return undefined;
  const show = (data) => JSON.stringify(Buffer.from(data.subarray(Math.max(0, at - 40), at + 40)).toString('latin1'));
  return `first difference at byte ${at} of ${actual.length} (expected ${expected.length}): ${show(actual)} vs ${show(expected)}`;
}

export function assertSameBytes(assert, actual, expected, what) {
  assert.ok(actual instanceof Uint8Array, `${what}: not a Uint8Array`);
  const difference = firstDifference(actual, expected);
  assert.equal(difference, undefined, `${what}: ${difference}`);
}
