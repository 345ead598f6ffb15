// A bad option throws MirrorixError with the command line's message; misuse
// of the interface throws TypeError.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { describe, test } from 'node:test';

import { createMirrorix, MirrorixError } from 'mirrorix';

import { binarySkip, example, fatalMessage, mx, runBinary } from './support.mjs';

const data = fs.readFileSync(example);

const badOptions = [
  ['-9', 'invalid parameter: -9'],
  ['-x', 'invalid parameter: -x'],
  ['-Rle', 'invalid parameter: -Rle'],
  ['-Sol', 'invalid parameter: -Sol'],
  ['-', 'invalid parameter: -'],
  ['-00', 'invalid solution size: -00'],
  ['-12x', 'invalid solution size: -12x'],
  ['levels.txt', 'invalid parameter: levels.txt'],
  ['-caf\u00e9', 'invalid parameter: -caf\u00e9'],
];

describe('errors', () => {
  for (const [option, message] of badOptions) {
    test(`'${option}'`, () => {
      for (const options of [option, ['-5', option], `-rle ${option} -sol`, { args: option, symmetry: 2 }]) {
        assert.throws(() => mx.rewrite(data, options), (error) => {
          assert.ok(error instanceof MirrorixError && error instanceof Error);
          assert.equal(error.name, 'MirrorixError');
          assert.equal(error.message, message);
          return true;
        });
        assert.throws(() => mx.rewriteChunks([data], options), new MirrorixError(message));
      }
    });
  }

  test('the messages are the command line\'s', { skip: binarySkip }, () => {
    for (const [option, message] of badOptions.filter(([option]) => option.startsWith('-'))) {
      const { status, stderr } = runBinary([option, example]);
      assert.equal(status, 1);
      assert.equal(fatalMessage(stderr), Buffer.from(message).toString('latin1'));
    }
  });

  const badFields = [
    [{ symmetry: 8 }, MirrorixError, 'invalid symmetry: 8'],
    [{ symmetry: -1 }, MirrorixError, 'invalid symmetry: -1'],
    [{ symmetry: 2 ** 70 }, MirrorixError, `invalid symmetry: ${2 ** 70}`],
    [{ boards: 'rle' }, MirrorixError, 'invalid boards: "rle" (drawn, packedDash or packedUnderscore)'],
    [{ solutions: 'SOL' }, MirrorixError, 'invalid solutions: "SOL" (asWritten, packed or packedLowerCase)'],
    [{ width: -1 }, MirrorixError, 'invalid width: -1'],
    [{ symmetry: '5' }, TypeError],
    [{ symmetry: 5.5 }, TypeError],
    [{ width: 10.5 }, TypeError],
    [{ width: '10' }, TypeError],
    [{ boards: 1 }, TypeError],
    [{ allEight: 1 }, TypeError],
    [{ groups: 'yes' }, TypeError],
    [{ symetry: 5 }, TypeError], // a misspelt field is no silent default
    [{ args: 5 }, TypeError],
    [['-5', 5], TypeError],
    [5, TypeError],
  ];
  for (const [options, type, message] of badFields) {
    test(`options ${JSON.stringify(options)}`, () => {
      assert.throws(() => mx.rewrite(data, options), (error) => {
        assert.ok(error instanceof type, `${error}`);
        if (message) assert.equal(error.message, message);
        return true;
      });
    });
  }

  test('input that is no bytes', () => {
    for (const input of ['Title: x\n', [35, 35], null, undefined, 5]) {
      assert.throws(() => mx.rewrite(input), TypeError);
      assert.throws(() => mx.levels(input), TypeError);
    }
    assert.throws(() => mx.rewriteChunks(5), TypeError);
    assert.throws(() => mx.rewriteChunks([data], '-5', { onOutput: 'no' }), TypeError);
    assert.throws(() => mx.rewrite(data, '-5', { onProgress: 5 }), TypeError);
  });

  test('a board too large for memory is a RangeError; the instance works on', () => {
    // A row of 70,000 cells and 70,000 rows: 4.9 billion cells, more than 32-bit memory holds.
    const wide = `#${' '.repeat(69998)}#\n`;
    const text = `${wide}${'#\n'.repeat(69998)}${wide}`;
    assert.throws(() => mx.rewrite(Buffer.from(text), '-5'), RangeError);
    assert.deepEqual(mx.rewrite(data, '-5'), mx.rewrite(data, ['-5']));
  });

  test('an instance that cannot be made rejects createMirrorix, and a later call succeeds', async () => {
    const instantiate = WebAssembly.instantiate;
    WebAssembly.instantiate = () => Promise.reject(new RangeError('WebAssembly.Memory(): could not allocate memory'));
    try {
      await assert.rejects(createMirrorix(), RangeError);
    } finally {
      WebAssembly.instantiate = instantiate;
    }
    const again = await createMirrorix();
    assert.deepEqual(again.rewrite(data, '-5'), mx.rewrite(data, '-5'));
  });
});
