// Size and speed of the npm package mirrorix. Prints figures; it is no test.
//
//   node bench/node_bench.mjs [--runs N] [--mirrorix PATH] [--identities | --rewrite]
//
// Needs scripts/web to have built the package (build/web/npm) and its tarball
// (build/mirrorix-VERSION.tgz). Prints
//   - the tarball's size (npm's tarballs are gzip-compressed), and the
//     WebAssembly's size as it is and gzip-compressed;
//   - the time of a rewrite of build/bench-data/collection.txt (the corpus's
//     files repeated to at least 64 MB, made when missing, as
//     bench/throughput.sh makes it) against the command line on the same
//     file with its output to /dev/null, as the ratio of their times, best
//     and median of N runs (default 5), the contenders alternating:
//       rewrite        the file's bytes already in memory, the output a Uint8Array;
//       rewriteChunks  the file read in 1 MiB pieces with fs.readSync, each
//                      piece of output written to /dev/null as it comes, as
//                      the command line does;
//     then, against the command line writing to a file (build/bench-data/
//     out-*.txt, emptied each run as a shell's > does):
//       rewrite fd     the bytes in memory, the output written into a file
//                      descriptor with fs.writeSync as it is made;
//       chunks fd      the file read in 1 MiB pieces, the output likewise.
//     The WebAssembly is compiled and started before the clock starts; the
//     command line's own start is in its time;
//   - identities() over build/bench-data/boxoban-100k.txt (the corpus's
//     boxoban-hard files repeated to at least 100,000 levels, made when
//     missing, as bench/python_bench.py makes it) in levels per second,
//     beside mirrorix-id on the same file (its table to /dev/null). With
//     --identities only this part runs; with --rewrite it is left out.
// The command line is --mirrorix PATH (mirrorix-id is taken from beside it),
// else the Release build of bench/throughput.sh (build/bench), which is made
// when missing.
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const corpus = path.join(root, '../shared/corpus');
const data = path.join(root, 'build/bench-data');
const packageDir = path.join(root, 'build/web/npm');

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at >= 0 ? process.argv[at + 1] : fallback;
}
const runs = Number(option('--runs', '5'));

function commandLine() {
  const given = option('--mirrorix');
  if (given) return path.resolve(given);
  const build = path.join(root, 'build/bench');
  execFileSync('cmake', ['-S', root, '-B', build, '-G', 'Ninja', '-DCMAKE_BUILD_TYPE=Release', '-DMIRRORIX_TESTS=OFF'],
    { stdio: 'ignore' });
  execFileSync('cmake', ['--build', build, '--target', 'mirrorix', 'mirrorix-id'], { stdio: 'ignore' });
  return path.join(build, 'src/app/mirrorix');
}

// The corpus's files repeated to at least 64 MB, as bench/throughput.sh makes them.
function collection() {
  const target = path.join(data, 'collection.txt');
  const minimum = 64 * 1024 * 1024;
  if (fs.existsSync(target) && fs.statSync(target).size >= minimum) return target;
  if (!fs.existsSync(corpus)) throw new Error(`no corpus at ${corpus}`);
  const files = execFileSync('find', [corpus, '-name', '*.txt', '-print0']).toString().split('\0').filter(Boolean).sort();
  const cycle = Buffer.concat(files.map((file) => fs.readFileSync(file)));
  fs.mkdirSync(data, { recursive: true });
  const partial = `${target}.tmp`;
  const out = fs.openSync(partial, 'w');
  for (let size = 0; size < minimum; size += cycle.length) fs.writeSync(out, cycle);
  fs.closeSync(out);
  fs.renameSync(partial, target);
  return target;
}

// The corpus's boxoban-hard files repeated to at least `minimum` levels, as
// bench/python_bench.py makes them.
function boxobanLevels(mx, minimum) {
  const target = path.join(data, 'boxoban-100k.txt');
  if (fs.existsSync(target)) return target;
  const folder = path.join(corpus, 'boxoban-hard');
  if (!fs.existsSync(folder)) throw new Error(`no corpus at ${corpus}`);
  const files = fs.readdirSync(folder).filter((name) => name.endsWith('.txt')).sort();
  const cycle = Buffer.concat(files.map((name) => fs.readFileSync(path.join(folder, name))));
  const perCycle = mx.levels(cycle).length;
  fs.mkdirSync(data, { recursive: true });
  const partial = `${target}.tmp`;
  const out = fs.openSync(partial, 'w');
  for (let count = 0; count < minimum; count += perCycle) fs.writeSync(out, cycle);
  fs.closeSync(out);
  fs.renameSync(partial, target);
  return target;
}

const seconds = (start) => Number(process.hrtime.bigint() - start) / 1e9;
const best = (times) => Math.min(...times);
const median = (times) => [...times].sort((a, b) => a - b)[Math.floor(times.length / 2)];

// ---------------------------------------------------------------------------
const version = JSON.parse(fs.readFileSync(path.join(packageDir, 'package.json'), 'utf8')).version;
const tarball = path.join(root, `build/mirrorix-${version}.tgz`);
const wasm = fs.readFileSync(path.join(packageDir, 'mirrorix-wasm.wasm'));
const kb = (bytes) => `${(bytes / 1000).toFixed(1)} KB`;
console.log(`tarball ${path.basename(tarball)}: ${kb(fs.statSync(tarball).size)} (limit 150 KB)`);
console.log(`mirrorix-wasm.wasm: ${kb(wasm.length)}, ${kb(gzipSync(wasm, { level: 9 }).length)} gzip-compressed`);

const binary = commandLine();
const { createMirrorix } = await import(pathToFileURL(path.join(packageDir, 'index.js')));
const mx = await createMirrorix();

// identities() against mirrorix-id, in levels per second.
function identitiesPart() {
  const file = boxobanLevels(mx, 100000);
  const input = fs.readFileSync(file);
  const identityCommand = path.join(path.dirname(binary), 'mirrorix-id');
  const ids = mx.identities(input);
  const count = ids.uniqueIds.length;
  if (ids.hasIdentity.includes(0)) throw new Error('a Boxoban level without an identity');
  const table = execFileSync(identityCommand, [file], { maxBuffer: 1 << 30 }).toString().split('\n').slice(1, 1001);
  table.forEach((row, i) => {
    if (row.split('\t')[4] !== ids.uniqueIds[i].toString(16).toUpperCase().padStart(16, '0')) {
      throw new Error(`identities() and mirrorix-id disagree on level ${i}`);
    }
  });
  const nullFd = fs.openSync('/dev/null', 'w');
  const times = { command: [], identities: [] };
  for (let run = 0; run < runs; run++) {
    let start = process.hrtime.bigint();
    if (spawnSync(identityCommand, [file], { stdio: ['ignore', nullFd, 'ignore'] }).status !== 0) {
      throw new Error(`${identityCommand} failed`);
    }
    times.command.push(seconds(start));
    start = process.hrtime.bigint();
    mx.identities(input);
    times.identities.push(seconds(start));
  }
  fs.closeSync(nullFd);
  console.log(`\nidentities of ${path.basename(file)}: ${(input.length / 1e6).toFixed(1)} MB, ${count} levels; best and median of ${runs} runs`);
  const line = (name, list) =>
    `  ${name.padEnd(14)} ${best(list).toFixed(3)} s / ${median(list).toFixed(3)} s   ${Math.round(count / best(list))} levels/s`;
  console.log(line('mirrorix-id', times.command));
  console.log(`${line('identities', times.identities)}   x ${(best(times.identities) / best(times.command)).toFixed(2)} the time of mirrorix-id`);
}
if (process.argv.includes('--identities')) {
  identitiesPart();
  process.exit(0);
}

const file = collection();
const input = fs.readFileSync(file);
console.log(`\n${path.relative(root, file)}: ${(input.length / 1e6).toFixed(1)} MB; best and median of ${runs} runs`);

const nullFd = fs.openSync('/dev/null', 'w');
function timeCommandLine(options) {
  const start = process.hrtime.bigint();
  const done = spawnSync(binary, [...options, file], { stdio: ['ignore', nullFd, 'ignore'] });
  if (done.status !== 0) throw new Error(`${binary} failed`);
  return seconds(start);
}
function timeRewrite(options) {
  const start = process.hrtime.bigint();
  mx.rewrite(input, options);
  return seconds(start);
}
const commandOut = path.join(data, 'out-command.txt');
const packageOut = path.join(data, 'out-package.txt');
function timeCommandLineToFile(options) {
  const start = process.hrtime.bigint();
  const out = fs.openSync(commandOut, 'w');
  const done = spawnSync(binary, [...options, file], { stdio: ['ignore', out, 'ignore'] });
  fs.closeSync(out);
  if (done.status !== 0) throw new Error(`${binary} failed`);
  return seconds(start);
}
function timeRewriteToFile(options) {
  const start = process.hrtime.bigint();
  const out = fs.openSync(packageOut, 'w');
  try {
    mx.rewrite(input, options, { fd: out });
  } finally {
    fs.closeSync(out);
  }
  return seconds(start);
}
function timeChunksToFile(options) {
  const start = process.hrtime.bigint();
  const out = fs.openSync(packageOut, 'w');
  try {
    return timeChunks(options, out, start);
  } finally {
    fs.closeSync(out);
  }
}
function timeChunks(options, out, start = process.hrtime.bigint()) {
  const fd = fs.openSync(file, 'r');
  const piece = Buffer.allocUnsafe(1 << 20);
  function* pieces() {
    for (;;) {
      const count = fs.readSync(fd, piece, 0, piece.length, null);
      if (count === 0) return;
      yield piece.subarray(0, count);
    }
  }
  try {
    if (out === undefined) {
      mx.rewriteChunks(pieces(), options, { onOutput: (chunk) => fs.writeSync(nullFd, chunk) });
    } else {
      mx.rewriteChunks(pieces(), options, { fd: out });
    }
  } finally {
    fs.closeSync(fd);
  }
  return seconds(start);
}

// What fresh memory costs here: the output of a rewrite is new memory, whose
// pages the kernel clears when they are first touched.
const fresh = [];
for (let run = 0; run < runs; run++) {
  const start = process.hrtime.bigint();
  new Uint8Array(input.length + input.length / 8).fill(1);
  fresh.push(seconds(start));
}
console.log(`a new Uint8Array of the output's size, filled: ${best(fresh).toFixed(3)} s / ${median(fresh).toFixed(3)} s`);

for (const options of [['-0'], ['-7'], ['-7', '-rle', '-sol'], ['-3', '-SOL', '-70']]) {
  const times = { command: [], rewrite: [], chunks: [], commandFile: [], rewriteFd: [], chunksFd: [] };
  for (let run = 0; run < runs; run++) {
    times.command.push(timeCommandLine(options));
    times.rewrite.push(timeRewrite(options));
    times.chunks.push(timeChunks(options));
    times.commandFile.push(timeCommandLineToFile(options));
    times.rewriteFd.push(timeRewriteToFile(options));
    times.chunksFd.push(timeChunksToFile(options));
  }
  if (!fs.readFileSync(packageOut).equals(fs.readFileSync(commandOut))) {
    throw new Error(`the package's file and the command line's differ under ${options.join(' ')}`);
  }
  const line = (name, list, against) => {
    const ratio = `${(best(list) / best(against)).toFixed(2)} / ${(median(list) / median(against)).toFixed(2)}`;
    return `  ${name.padEnd(14)} ${best(list).toFixed(3)} s / ${median(list).toFixed(3)} s   ${list === against ? '' : `x ${ratio}`}`;
  };
  console.log(`${options.join(' ')}:`);
  console.log(line('command line', times.command, times.command));
  console.log(line('rewrite', times.rewrite, times.command));
  console.log(line('rewriteChunks', times.chunks, times.command));
  console.log(line('command > file', times.commandFile, times.commandFile));
  console.log(line('rewrite fd', times.rewriteFd, times.commandFile));
  console.log(line('chunks fd', times.chunksFd, times.commandFile));
}
fs.rmSync(commandOut);
fs.rmSync(packageOut);

if (!process.argv.includes('--rewrite')) identitiesPart();
