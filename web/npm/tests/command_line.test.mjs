// runCommandLine: the library's walk over the arguments, against the built
// command line byte for byte, with the messages' kinds, files by position,
// progress and the callbacks' own errors.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';

import { binarySkip, bytes, example, mx, runBinary } from './support.mjs';

const levelA = bytes('#####\n#@$.#\n#####\nSolution: RR\n');
const levelB = bytes('Title: b\n####\n#@.#\n#$ #\n####\n');
const sample = fs.readFileSync(example);

describe('runCommandLine', () => {
  test('the command line\'s bytes, messages and status', { skip: binarySkip }, () => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'mirrorix-run-'));
    try {
      fs.writeFileSync(path.join(dir, 'a.txt'), levelA);
      fs.writeFileSync(path.join(dir, 'sample.txt'), sample);
      const files = { 'a.txt': levelA, 'sample.txt': sample };
      for (const args of [
        [],
        ['-5', 'sample.txt', '-rle', '-sol', 'a.txt'],
        ['-8', '-RLE', '-group', 'sample.txt'],
        ['a.txt', '-x', 'sample.txt'],
        ['a.txt', '-00'],
        ['a.txt', 'missing.txt', 'sample.txt'],
        ['-3'],
      ]) {
        const expected = runBinary(args, { cwd: dir });
        const got = mx.runCommandLine(args, files);
        assert.equal(got.status, expected.status, args.join(' '));
        assert.equal(got.stderr, expected.stderr, args.join(' '));
        assert.ok(Buffer.from(got.stdout).equals(expected.stdout), args.join(' '));
      }
    } finally {
      fs.rmSync(dir, { recursive: true, force: true });
    }
  });

  test('messages have kinds: banner, usage, fatal', () => {
    const heard = [];
    const usage = mx.runCommandLine([], {}, { onMessage: (message) => heard.push(message) });
    assert.equal(usage.status, 1);
    assert.deepEqual(heard, usage.messages);
    assert.deepEqual([...new Set(usage.messages.map(({ kind }) => kind))], ['banner', 'usage']);
    assert.equal(usage.messages.filter(({ kind }) => kind === 'banner').length, 1);
    assert.match(usage.messages[1].text, /^usage: /);
    assert.equal(usage.stderr, usage.messages.map(({ text }) => `${text}\n`).join(''));

    const failed = mx.runCommandLine(['a.txt', '-q'], { 'a.txt': levelA });
    assert.equal(failed.status, 1);
    assert.deepEqual(failed.messages.map(({ kind }) => kind), ['banner', 'fatal']);
    assert.equal(failed.messages[1].text, 'Fatal Error: invalid parameter: -q');
    assert.ok(Buffer.from(failed.stdout).equals(Buffer.from(mx.rewrite(levelA))), 'the file before the bad option stays written');
  });

  test('two files of one name stay two: each opened by its position', () => {
    const asked = [];
    const byPosition = new Map([[1, levelA], [3, levelB]]);
    const chunks = [];
    const result = mx.runCommandLine(['-2', 'level.txt', '-sol', 'level.txt'], (name, position) => {
      asked.push([name, position]);
      return byPosition.get(position);
    }, { onOutput: (chunk) => chunks.push(chunk) });
    assert.equal(result.status, 0);
    assert.deepEqual(asked, [['level.txt', 1], ['level.txt', 3]]);
    const expected = Buffer.concat([mx.rewrite(levelA, '-2'), mx.rewrite(levelB, '-2 -sol')]);
    assert.equal(result.stdout, expected.length);
    assert.ok(Buffer.concat(chunks).equals(expected));
    assert.deepEqual(result.messages.map(({ kind }) => kind), ['banner']);
  });

  test('progress counts the run\'s bytes against the files\' sizes', () => {
    const seen = [];
    const result = mx.runCommandLine(['sample.txt', '-5', 'a.txt'], new Map([['sample.txt', sample], ['a.txt', levelA]]), {
      onProgress: (progress) => seen.push(progress),
    });
    assert.equal(result.status, 0);
    const total = sample.length + levelA.length;
    assert.ok(seen.length >= 2);
    assert.ok(seen.every(({ runBytesExpected }) => runBytesExpected === total));
    assert.ok(seen.every((p, i) => i === 0 || p.runBytesRead >= seen[i - 1].runBytesRead));
    assert.deepEqual(seen.at(-1), { position: 2, fileBytesRead: levelA.length, runBytesRead: total, runBytesExpected: total });
  });

  test('a callback\'s error comes out of the call; bad arguments are TypeErrors', () => {
    const oops = new Error('oops');
    assert.throws(() => mx.runCommandLine(['a.txt'], () => { throw oops; }), oops);
    assert.throws(() => mx.runCommandLine(['a.txt'], { 'a.txt': levelA }, { onOutput: () => { throw oops; } }), oops);
    assert.throws(() => mx.runCommandLine('-5 a.txt', {}), TypeError);
    assert.throws(() => mx.runCommandLine([5], {}), TypeError);
    assert.throws(() => mx.runCommandLine(['a.txt'], 'a.txt'), TypeError);
    assert.throws(() => mx.runCommandLine(['a.txt'], { 'a.txt': 'text' }), TypeError);
    // The instance is whole after the failures.
    assert.equal(mx.runCommandLine(['a.txt'], { 'a.txt': levelA }).status, 0);
  });
});
