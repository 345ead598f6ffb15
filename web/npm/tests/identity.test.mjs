// identify, replay and identities: the C++ library's level identities, equal
// to what mirrorix-id (beside the built mirrorix) writes, and the columns of
// a whole file copied out of the WebAssembly memory.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';

import { Symmetry } from 'mirrorix';

import { binary, bytes, corpusFiles, example, mx } from './support.mjs';

// The published worked example and its two ids.
const workedExample = [
  '###########',
  '##### *. ##',
  '####  @# ##',
  '#  $.$#####',
  '#   #  $ .#',
  '##### $  .#',
  '###########',
];
const workedExactId = '4C58C6973860C790';
const workedUniqueId = '1674E2D1AC70B61C';

const noPlayer = ['#####', '# $.#', '#####'];
const twoPlayers = ['######', '#@$.@#', '######'];
const all = Object.values(Symmetry);

const digits = (id) => id.toString(16).toUpperCase().padStart(16, '0');
const fileOf = (boards) => bytes(`${boards.map((rows) => rows.join('\n')).join('\n\n')}\n`);

describe('identify', () => {
  test('the worked example', () => {
    const identity = mx.identify(workedExample);
    assert.equal(identity.exactId, workedExactId);
    assert.equal(identity.uniqueId, workedUniqueId);
    assert.ok(all.includes(identity.orientation));
    assert.deepEqual(mx.identify(`${workedExample.join('\r\n')}\r\n`), identity);
    const ids = mx.identities(fileOf([workedExample]));
    assert.deepEqual([digits(ids.exactIds[0]), digits(ids.uniqueIds[0])], [workedExactId, workedUniqueId]);
    assert.deepEqual([ids.orientations[0], ids.hasIdentity[0]], [identity.orientation, 1]);
  });

  test('a turned board is the same level, and the orientations carry one onto the other', () => {
    const board = mx.identify(workedExample);
    for (const s of all) {
      const turned = mx.identify(mx.transformBoard(workedExample, s));
      assert.equal(turned.uniqueId, board.uniqueId, `-${s}`);
      assert.equal(turned.orientedStart, board.orientedStart, `-${s}`);
      const carry = mx.compose(board.orientation, mx.inverse(turned.orientation));
      assert.equal(mx.identify(mx.transformBoard(workedExample, carry)).exactId, turned.exactId, `-${s}`);
    }
  });

  test('no identity without exactly one player', () => {
    for (const rows of [noPlayer, twoPlayers, [], '', ['####']]) assert.equal(mx.identify(rows), null);
  });

  test('the wrong types', () => {
    assert.throws(() => mx.identify([1]), TypeError);
    assert.throws(() => mx.identify(null), TypeError);
    assert.throws(() => mx.replay(noPlayer, ['l']), TypeError);
    assert.throws(() => mx.identities('#@$.#'), TypeError);
  });
});

describe('identities', () => {
  test('levels without an identity are there, with zeros', () => {
    const ids = mx.identities(fileOf([noPlayer, workedExample, twoPlayers]));
    assert.deepEqual(Object.keys(ids), ['uniqueIds', 'exactIds', 'orientations', 'hasIdentity']);
    assert.ok(ids.uniqueIds instanceof BigUint64Array && ids.exactIds instanceof BigUint64Array);
    assert.ok(ids.orientations instanceof Uint8Array && ids.hasIdentity instanceof Uint8Array);
    assert.deepEqual([...ids.hasIdentity], [0, 1, 0]);
    assert.deepEqual([ids.uniqueIds[0], ids.uniqueIds[2], ids.exactIds[0], ids.exactIds[2]], [0n, 0n, 0n, 0n]);
    assert.deepEqual([ids.orientations[0], ids.orientations[2]], [0, 0]);
    assert.equal(digits(ids.uniqueIds[1]), workedUniqueId);
  });

  test('an empty file and a file without boards', () => {
    for (const text of ['', 'text only\n']) {
      const ids = mx.identities(bytes(text));
      for (const column of Object.values(ids)) assert.equal(column.length, 0);
    }
  });

  test('levels and identities hear of their progress: rising shares of the lines, 1 at the end', () => {
    // 20,000 small boards over lone-CR line ends, so that several batches
    // of levels and several progress calls of identities come.
    const board = ['#####', '#@$.#', '#####'];
    const input = bytes(`; a file\r${Array.from({ length: 20000 }, () => board.join('\r')).join('\r\r')}\r`);
    for (const call of ['levels', 'identities']) {
      const heard = [];
      mx[call](input, { onProgress: (done) => heard.push(done) });
      assert.ok(heard.length > 2, `${call}: ${heard.length} calls`);
      assert.ok(heard.every((done, i) => done > 0 && done <= 1 && (i === 0 || done >= heard[i - 1])), call);
      assert.ok(heard.at(-2) > 0.5 && heard.at(-2) < 1, `${call}: the shares follow the lines (${heard.at(-2)})`);
      assert.equal(heard.at(-1), 1, call);
      assert.throws(() => mx[call](input, { onProgress: 1 }), TypeError);
    }
  });

  test('the columns are copies that outlive the growth of the WebAssembly memory', () => {
    const input = fs.readFileSync(example);
    const ids = mx.identities(input);
    const before = [...ids.uniqueIds];
    assert.equal(before.length, 3);
    // 64 MB of text copied in makes the memory grow, which detaches any view of it.
    assert.equal(mx.identities(new Uint8Array(64 << 20).fill(0x78)).uniqueIds.length, 0);
    assert.deepEqual([...ids.uniqueIds], before);
    assert.deepEqual(before.map(digits), mx.levels(input).map((level) => mx.identify(level.rows).uniqueId));
  });
});

describe('replay', () => {
  const boxRow = ['#######', '#@ $ .#', '#######'];
  const cases = [
    // [rows, moves, {solved, moves, pushes, stoppedAt}]
    [boxRow, 'rRR', [true, 3, 2, null]],
    [boxRow, 'rrr', [true, 3, 2, null]], // lower case pushes as well
    [boxRow, 'rR', [false, 2, 1, null]],
    [boxRow, '', [false, 0, 0, null]],
    [boxRow, 'l', [false, 0, 0, 0]], // into a wall
    [boxRow, 'rRRR', [false, 3, 2, 3]], // a push into a wall
    [boxRow, 'rRx', [false, 2, 1, 2]], // no move letter
    [['#######', '#@$$ .#', '#######'], 'r', [false, 0, 0, 0]], // a push into a box
    [['@ $.'], 'l', [false, 0, 0, 0]], // off the board's edge
    [['@ $.'], 'rRR', [false, 2, 1, 2]], // a push off the board's edge
    [['#####', '#@  #', '#####'], 'rr', [true, 2, 0, null]], // no boxes: solved by running to its end
    [noPlayer, 'r', [false, 0, 0, 0]],
    [noPlayer, '', [false, 0, 0, null]],
  ];
  test('stops at a wall, a blocked push and a foreign byte', () => {
    for (const [rows, moves, [solved, count, pushes, stoppedAt]] of cases) {
      assert.deepEqual(mx.replay(rows, moves), { solved, moves: count, pushes, stoppedAt }, `${rows.join('|')} ${moves}`);
    }
  });
});

// mirrorix-id's lines for `file` as objects of its columns.
function identityTable(command, file) {
  const done = spawnSync(command, [file], { maxBuffer: 1 << 30 });
  assert.equal(done.status, 0, done.stderr.toString());
  const [header, ...lines] = done.stdout.toString('latin1').split('\n').filter((line) => line !== '');
  const names = header.split('\t');
  return lines.map((line) => Object.fromEntries(line.split('\t').map((value, i) => [names[i], value])));
}

const identityCommand = binary && path.join(path.dirname(binary), 'mirrorix-id');
const identitySkip = (!(identityCommand && fs.existsSync(identityCommand)) && 'no built mirrorix-id beside MIRRORIX_BINARY');

test('the corpus identities are those mirrorix-id writes', { skip: identitySkip }, () => {
  for (const file of corpusFiles()) {
    const input = fs.readFileSync(file);
    const table = identityTable(identityCommand, file);
    const levels = mx.levels(input);
    const ids = mx.identities(input);
    assert.equal(table.length, levels.length, file);
    assert.equal(ids.uniqueIds.length, levels.length, file);
    table.forEach((row, i) => {
      const level = levels[i];
      const where = `${path.basename(file)}:${level.firstLine}`;
      assert.equal(Number(row.line), level.firstLine, where);
      const identity = mx.identify(level.rows);
      if (row.unique_id === '') {
        assert.equal(identity, null, where);
        assert.equal(ids.hasIdentity[i], 0, where);
        return;
      }
      assert.deepEqual([identity.exactId, identity.uniqueId], [row.exact_id, row.unique_id], where);
      assert.deepEqual([digits(ids.exactIds[i]), digits(ids.uniqueIds[i])], [row.exact_id, row.unique_id], where);
      assert.deepEqual([ids.orientations[i], ids.hasIdentity[i]], [identity.orientation, 1], where);
      const solved = level.solutions.filter((solution) => mx.replay(level.rows, solution.moves).solved).length;
      assert.equal(solved, Number(row.solved), where);
    });
  }
});
