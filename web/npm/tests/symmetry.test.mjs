// Symmetry, compose, inverse, transformBoard and transformMoves: the C++
// interface's, checked against drawn boards and the command line's rules.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { MirrorixError, Symmetry } from 'mirrorix';

import { bytes, mx, symmetryTable } from './support.mjs';

const board = ['#####', '#@$.#', '# * #', '#####'];
const all = Object.values(Symmetry);

describe('symmetries', () => {
  test('named by the option numbers', () => {
    assert.deepEqual(Object.entries(Symmetry), [
      ['identity', 0], ['flipTopBottom', 1], ['flipLeftRight', 2], ['rotate180', 3],
      ['transpose', 4], ['rotateLeft', 5], ['rotateRight', 6], ['antiTranspose', 7],
    ]);
    assert.ok(Object.isFrozen(Symmetry));
    assert.equal(mx.Symmetry, Symmetry);
  });

  test('compose is "a, then b" and inverse undoes', () => {
    for (const a of all) {
      assert.equal(mx.compose(a, mx.inverse(a)), Symmetry.identity);
      for (const b of all) {
        const composed = mx.transformBoard(mx.transformBoard(board, a), b);
        assert.deepEqual(mx.transformBoard(board, mx.compose(a, b)), composed, `${a} then ${b}`);
      }
    }
    assert.equal(mx.compose(Symmetry.transpose, Symmetry.rotateLeft), Symmetry.flipTopBottom);
    assert.equal(mx.compose(Symmetry.rotateLeft, Symmetry.transpose), Symmetry.flipLeftRight);
    assert.equal(mx.inverse(Symmetry.rotateLeft), Symmetry.rotateRight);
  });

  test('transformBoard draws as the command line and rewrite draw', () => {
    for (const s of all) {
      const out = Buffer.from(mx.rewrite(bytes(`${board.join('\n')}\n`), [`-${s}`])).toString('latin1');
      assert.deepEqual(mx.transformBoard(board, s), out.split('\r\n').slice(0, -1), `-${s}`);
    }
    assert.deepEqual(mx.transformBoard(board, Symmetry.rotateLeft), ['####', '#. #', '#$*#', '#@ #', '####']);
    // One string of lines, any line ends, indentation and trailing floor as the command line reads them.
    assert.deepEqual(mx.transformBoard('  #####\r\n  #@$.#  \n  #####\n', Symmetry.identity), ['#####', '#@$.#', '#####']);
    assert.deepEqual(mx.transformBoard([], Symmetry.rotateLeft), []);
  });

  test('transformMoves turns each move with the board', () => {
    const table = symmetryTable();
    assert.deepEqual(table.map((row) => row.number), all);
    for (const { number, name, lurd, then } of table) {
      assert.equal(Symmetry[name], number);
      assert.equal(mx.transformMoves('lurdLURD', number), lurd + lurd.toUpperCase(), `-${number}`);
      assert.deepEqual(all.map((b) => mx.compose(number, b)), then, `-${number} then each`);
    }
    // Counts, brackets and other bytes stay; no byte is lost.
    assert.equal(mx.transformMoves('3(lU)2r x\udcff', Symmetry.rotateLeft), '3(dL)2u x\udcff');
  });

  test('a symmetry out of range or of the wrong type', () => {
    for (const bad of [8, -1, 2 ** 40]) {
      assert.throws(() => mx.inverse(bad), new MirrorixError(`invalid symmetry: ${bad}`));
      assert.throws(() => mx.transformMoves('l', bad), MirrorixError);
    }
    for (const bad of ['5', 5.5, null, undefined]) {
      assert.throws(() => mx.compose(bad, 0), TypeError);
      assert.throws(() => mx.transformBoard(board, bad), TypeError);
    }
    assert.throws(() => mx.transformBoard([1], 0), TypeError);
    assert.throws(() => mx.transformMoves(['l'], 0), TypeError);
  });
});
