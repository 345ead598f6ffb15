// rewrite() and rewriteChunks() give the command line's bytes: the golden
// cases, the corpus under a table of option sets, every form of input and of
// options, input cut anywhere.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';

import { MirrorixError, Symmetry } from 'mirrorix';

import {
  assertSameBytes, binarySkip, bytes, corpusFiles, example, fatalMessage, goldenCases, mx, runBinary,
} from './support.mjs';

// Option sets as the command line spells them; each covers another writer.
const optionSets = [
  '', '-1', '-2', '-3', '-4', '-5', '-6', '-7', '-8', '-rle', '-7 -RLE -group', '-5 -rle -group -sol',
  '-3 -SOL -70', '-8 -SOL -10', '-6 -sol -group -20',
];

describe('golden cases', () => {
  // Every case with arguments (without any, the command line prints its
  // usage text, in which the package has no part), read as the command line
  // reads them: an option joins the options so far, a file is rewritten
  // under them, the first error ends the run.
  const cases = fs.readdirSync(goldenCases).sort().filter((name) => {
    const args = path.join(goldenCases, name, 'args');
    return fs.existsSync(args) && fs.readFileSync(args, 'utf8').trim() !== '';
  });
  for (const name of cases) {
    test(name, () => {
      const dir = path.join(goldenCases, name);
      const args = fs.readFileSync(path.join(dir, 'args'), 'utf8').split(/\s+/).filter(Boolean);
      const options = [];
      const parts = [];
      let message;
      try {
        for (const argument of args) {
          if (argument.startsWith('-')) {
            mx.rewrite(new Uint8Array(0), [...options, argument]); // a bad option fails here
            options.push(argument);
            continue;
          }
          const file = path.join(dir, argument);
          if (!fs.existsSync(file) || fs.statSync(file).isDirectory()) {
            message = `can't open file:${argument}`; // the package takes bytes, not names
            break;
          }
          parts.push(mx.rewrite(fs.readFileSync(file), options));
        }
      } catch (error) {
        assert.ok(error instanceof MirrorixError, String(error));
        message = error.message;
      }
      assertSameBytes(assert, Buffer.concat(parts), fs.readFileSync(path.join(dir, 'expected.out')), name);
      const expectedError = path.join(dir, 'expected.err');
      assert.equal(message, fs.existsSync(expectedError) ? fatalMessage(fs.readFileSync(expectedError, 'latin1')) : undefined);
    });
  }
});

describe('the corpus against the command line', { skip: binarySkip }, () => {
  for (const options of optionSets) {
    test(`'${options}'`, () => {
      for (const file of corpusFiles()) {
        const { status, stdout } = runBinary([...options.split(' ').filter(Boolean), file]);
        assert.equal(status, 0);
        const data = fs.readFileSync(file);
        assertSameBytes(assert, mx.rewrite(data, options), stdout, `${path.basename(file)} under '${options}'`);
        // Streamed in uneven pieces, the same bytes.
        const pieces = [];
        for (let at = 0, size = 1; at < data.length; at += size, size = (size * 7 + 3) % 70001) {
          pieces.push(data.subarray(at, at + size));
        }
        assertSameBytes(assert, mx.rewriteChunks(pieces, options), stdout, `${path.basename(file)} in pieces`);
      }
    });
  }
});

describe('options', () => {
  const data = fs.readFileSync(example);
  // Named fields of Options against the command line's spellings.
  const fieldCases = [
    ['-5', { symmetry: Symmetry.rotateLeft }],
    ['-7', { symmetry: 7 }],
    ['-8', { allEight: true }],
    ['-rle', { boards: 'packedDash' }],
    ['-RLE', { boards: 'packedUnderscore' }],
    ['-SOL', { solutions: 'packed' }],
    ['-sol', { solutions: 'packedLowerCase' }],
    ['-rle -group', { boards: 'packedDash', groups: true }],
    ['-30', { width: 30 }],
    ['-3 -rle -group -sol -40', { symmetry: 3, boards: 'packedDash', groups: true, solutions: 'packedLowerCase', width: 40 }],
    // Fields come after args and set only their own.
    ['-2 -sol', { args: '-5 -sol', symmetry: 2 }],
    ['-8', { args: ['-8'], symmetry: 3 }],
    ['-rle', { args: '-rle -SOL', solutions: 'asWritten' }],
    ['-sol', { args: '-sol -30', width: 0 }],
    ['', { args: '-rle', boards: 'drawn' }],
    ['-99999999999', { width: 1e30 }],
  ];
  for (const [spelling, fields] of fieldCases) {
    test(`${JSON.stringify(fields)} is '${spelling}'`, () => {
      assert.deepEqual(mx.rewrite(data, fields), mx.rewrite(data, spelling));
    });
  }

  test('a string split at blanks, an array, or nothing', () => {
    const asText = mx.rewrite(data, '  -5\t -rle -sol ');
    assert.deepEqual(mx.rewrite(data, ['-5', '-rle', '-sol']), asText);
    assert.notDeepEqual(mx.rewrite(data), asText);
    for (const none of [undefined, null, '', [], {}]) assert.deepEqual(mx.rewrite(data, none), mx.rewrite(data, '-0'));
  });
});

describe('input and output', () => {
  const data = fs.readFileSync(example);

  test('every form of input gives the same bytes', () => {
    const expected = mx.rewrite(data, '-6 -SOL');
    const padded = new Uint8Array(data.length + 3);
    padded.set(data, 3);
    const forms = [new Uint8Array(data), data.buffer.slice(data.byteOffset, data.byteOffset + data.length),
      padded.subarray(3), new DataView(padded.buffer, 3), new Int8Array(padded.buffer, 3)];
    for (const form of forms) assert.deepEqual(mx.rewrite(form, '-6 -SOL'), expected, form.constructor.name);
    assert.deepEqual(mx.rewriteChunks(data, '-6 -SOL'), expected);
    assert.deepEqual(mx.rewriteChunks([], '-6 -SOL'), new Uint8Array(0));
  });

  test('the output is a Uint8Array of its own, the input untouched', () => {
    const copy = Buffer.from(data);
    const out = mx.rewrite(data, '-5');
    assert.equal(Object.getPrototypeOf(out), Uint8Array.prototype);
    assert.notEqual(out.buffer, data.buffer);
    mx.rewrite(data, '-7'); // a later call leaves it alone
    assert.deepEqual(out, mx.rewrite(data, '-5'));
    assert.deepEqual(data, copy);
  });

  test('empty and boardless text, with bytes that are no text', () => {
    assert.deepEqual(mx.rewrite(new Uint8Array(0)), new Uint8Array(0));
    const out = mx.rewrite(bytes('no level here\nbut \xff\x00 bytes\n'), '-5');
    assert.deepEqual(Buffer.from(out), bytes('no level here\r\nbut \xff\x00 bytes\r\n'));
  });

  test('output many times the input (-8) equals the command line', { skip: binarySkip }, () => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'mirrorix-npm-'));
    try {
      const file = path.join(dir, 'many.txt');
      fs.writeFileSync(file, Array.from({ length: 20000 }, (_, i) => `; ${i}\n#####\n#@$.#\n#####\n\n`).join(''));
      const { status, stdout } = runBinary(['-8', file]);
      assert.equal(status, 0);
      assert.ok(stdout.length > 5 * fs.statSync(file).size);
      assertSameBytes(assert, mx.rewrite(fs.readFileSync(file), '-8'), stdout, '-8');
    } finally {
      fs.rmSync(dir, { recursive: true });
    }
  });

  test('streamed: output handed on in pieces, progress in bytes read', () => {
    // Large enough for several blocks of input and chunks of output.
    const big = Buffer.concat(Array.from({ length: 200 }, () => data));
    const expected = mx.rewrite(big, '-7 -rle');
    const pieces = [];
    const reads = [];
    const size = mx.rewriteChunks([big.subarray(0, 100), big.subarray(100)], '-7 -rle', {
      onOutput: (chunk) => pieces.push(chunk),
      onProgress: (bytesRead) => reads.push(bytesRead),
    });
    assert.equal(size, expected.length);
    assert.ok(pieces.length > 1, 'one piece of output');
    assert.deepEqual(Buffer.concat(pieces), Buffer.from(expected));
    assert.ok(reads.length > 1 && reads.at(-1) === big.length, `reads ${reads}`);
    assert.deepEqual(reads, [...reads].sort((a, b) => a - b));
    const oneShot = [];
    mx.rewrite(big, '-7', { onProgress: (bytesRead) => oneShot.push(bytesRead) });
    assert.equal(oneShot.at(-1), big.length);
  });

  test('into a file descriptor: the bytes of the returned form, from the position, the count returned', () => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'mirrorix-npm-'));
    try {
      // Several chunks of output.
      const big = Buffer.concat(Array.from({ length: 200 }, () => data));
      const expected = Buffer.from(mx.rewrite(big, '-7 -rle -sol'));
      const file = path.join(dir, 'out.txt');
      const cases = [
        ['rewrite', (fd) => mx.rewrite(big, '-7 -rle -sol', { fd })],
        ['rewriteChunks', (fd) => mx.rewriteChunks([big.subarray(0, 1000), big.subarray(1000)], '-7 -rle -sol', { fd })],
      ];
      for (const [name, call] of cases) {
        const fd = fs.openSync(file, 'w');
        try {
          fs.writeSync(fd, 'before\n');
          assert.equal(call(fd), expected.length, name);
          fs.writeSync(fd, 'after\n');
        } finally {
          fs.closeSync(fd);
        }
        assert.deepEqual(fs.readFileSync(file), Buffer.concat([Buffer.from('before\n'), expected, Buffer.from('after\n')]), name);
      }
      const readOnly = fs.openSync(file, 'r');
      try {
        assert.throws(() => mx.rewrite(data, '-5', { fd: readOnly }), (error) => error.code === 'EBADF');
      } finally {
        fs.closeSync(readOnly);
      }
      for (const fd of [-1, 1.5, '3', null]) assert.throws(() => mx.rewrite(data, '-5', { fd }), TypeError, String(fd));
      assert.throws(() => mx.rewriteChunks(data, '-5', { fd: 1, onOutput: () => {} }), TypeError);
      assert.throws(() => mx.rewrite(data, '-9', { fd: 1 }), MirrorixError);
      assert.deepEqual(mx.rewrite(data, '-5'), mx.rewriteChunks([data], '-5'));
    } finally {
      fs.rmSync(dir, { recursive: true });
    }
  });

  test('a generator as the input is pulled as needed and closed', () => {
    let pulled = 0;
    let closed = false;
    function* pieces() {
      try {
        for (let at = 0; at < data.length; at += 1000) {
          pulled++;
          yield data.subarray(at, at + 1000);
        }
      } finally {
        closed = true;
      }
    }
    assert.deepEqual(mx.rewriteChunks(pieces(), '-4'), mx.rewrite(data, '-4'));
    assert.equal(pulled, Math.ceil(data.length / 1000));
    assert.ok(closed);
  });

  test('an error of a callback or of the input passes through; the next call works', () => {
    const failing = new Error('from the caller');
    const throwers = [
      () => mx.rewriteChunks(data, '-5', { onOutput: () => { throw failing; } }),
      () => mx.rewrite(data, '-5', { onProgress: () => { throw failing; } }),
      () => mx.rewriteChunks((function* () { yield data.subarray(0, 10); throw failing; })(), '-5'),
    ];
    for (const thrower of throwers) assert.throws(thrower, (error) => error === failing);
    assert.throws(() => mx.rewriteChunks([data, 'text'], '-5'), TypeError);
    assert.deepEqual(mx.rewrite(data, '-5'), mx.rewriteChunks([data], '-5'));
  });

  test('instances are independent and one may be used from a callback of another', async () => {
    const { createMirrorix } = await import('mirrorix');
    const other = await createMirrorix();
    const inner = [];
    mx.rewriteChunks(data, '-3', { onOutput: () => inner.push(other.rewrite(data, '-2')) });
    assert.ok(inner.length > 0);
    for (const output of inner) assert.deepEqual(output, mx.rewrite(data, '-2'));
  });
});
