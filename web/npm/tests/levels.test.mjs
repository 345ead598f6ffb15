// levels(): the C++ level range's fields as JavaScript values, byte for
// byte; titles by the library's display rule.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';

import { encodeText } from 'mirrorix';

import { bytes, corpusFiles, example, goldenCases, levelDump, mx } from './support.mjs';

const hex = (text) => Buffer.from(encodeText(text)).toString('hex');

// A level with every text field as the hex of its bytes, as level_dump prints it.
function asDumped(level) {
  return {
    title: hex(level.title),
    modelTitle: hex(level.modelTitle),
    rows: level.rows.map(hex),
    width: level.width,
    height: level.height,
    solutions: level.solutions.map((s) => ({ text: hex(s.text), moves: hex(s.moves), firstLine: s.firstLine })),
    firstLine: level.firstLine,
    lastLine: level.lastLine,
  };
}

function dumped(file) {
  const text = execFileSync(levelDump, [file], { maxBuffer: 1 << 30 }).toString();
  return text.split('\n').filter(Boolean).map((line) => JSON.parse(line));
}

// Small files for what the corpus lacks: line ends, a byte-order mark,
// bytes that are no UTF-8, titles of each kind.
const fixtures = {
  'lone CR line ends': 'Title: One\r\r#####\r#@$.#\r#####\r\rTitle: Two\r\r#####\r#.$@#\r#####\r',
  'byte-order mark': '\xef\xbb\xbfTitle: One\n\n#####\n#@$.#\n#####\n\nTitle: Two\n\n#####\n#.$@#\n#####\n',
  'titles below the boards': '; Collection\n\n#####\n#@$.#\n#####\nTitle: First\n\n#####\n#.$@#\n#####\nTitle: Second\n',
  'comment titles': '; 1\n#####\n#@$.#\n#####\n\n\' 2\n#####\n#.$@#\n#####\n',
  'bytes that are no UTF-8': 'Title: caf\xe9 \xff\xfe\n\n\t#####\n\t#@$.#\n\t#####\n\nSolution: rrR\n',
  'solutions on several lines': 'Title: x\n\n#####\n#@$.#\n#####\n\nSolution:\nrrr\n  uLuL\nSolution (2): lu\n',
};

describe('levels against the C++ range', { skip: !(levelDump && fs.existsSync(levelDump)) && 'MIRRORIX_LEVEL_DUMP names no level_dump' }, () => {
  test('fixtures, the example and the golden cases', () => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'mirrorix-npm-levels-'));
    try {
      const files = [example];
      for (const [name, text] of Object.entries(fixtures)) {
        const file = path.join(dir, `${name}.txt`);
        fs.writeFileSync(file, bytes(text));
        files.push(file);
      }
      for (const name of fs.readdirSync(goldenCases)) {
        for (const file of fs.readdirSync(path.join(goldenCases, name))) {
          if (file.endsWith('.txt') || file.endsWith('.sok')) files.push(path.join(goldenCases, name, file));
        }
      }
      for (const file of files) {
        if (!fs.statSync(file).isFile()) continue;
        assert.deepEqual(mx.levels(fs.readFileSync(file)).map(asDumped), dumped(file), file);
      }
    } finally {
      fs.rmSync(dir, { recursive: true });
    }
  });

  test('the corpus', () => {
    for (const file of corpusFiles()) {
      assert.deepEqual(mx.levels(fs.readFileSync(file)).map(asDumped), dumped(file), file);
    }
  });
});

describe('level fields', () => {
  test('of a level', () => {
    const text = 'Title: Set\n; a comment\n\n\t#####\n\t#@$.#\n\t#####\n\nSolution: rrrlulu\n  RR\nSolution (2): l\nTitle: Own\n';
    assert.deepEqual(mx.levels(bytes(text)), [{
      title: 'Set',
      modelTitle: 'Own',
      rows: ['        #####', '        #@$.#', '        #####'], // tabs expanded
      width: 5,
      height: 3,
      solutions: [{ text: 'rrrluluRR', moves: 'rrrluluRR', firstLine: 8 }, { text: 'l', moves: 'l', firstLine: 10 }],
      firstLine: 4,
      lastLine: 6,
    }]);
  });

  test('of the example', () => {
    const summary = mx.levels(fs.readFileSync(example))
      .map((l) => [l.title, l.width, l.height, l.firstLine, l.lastLine, l.solutions.map((s) => s.firstLine)]);
    assert.deepEqual(summary, [
      ['xsokoban 1', 19, 11, 7, 17, [19]],
      ['gri 30', 11, 9, 24, 32, [35]],
      ['gri 50', 9, 12, 42, 53, [55]],
    ]);
  });

  // Each level its own title, however the lines end and the file starts.
  const titleCases = [
    ['lone CR line ends', ['One', 'Two'], [3, 9]],
    ['byte-order mark', ['One', 'Two'], [3, 9]],
    ['titles below the boards', ['First', 'Second'], [3, 8]],
    ['comment titles', ['1', '2'], [2, 7]],
  ];
  for (const [name, titles, firstLines] of titleCases) {
    test(`titles: ${name}`, () => {
      const levels = mx.levels(bytes(fixtures[name]));
      assert.deepEqual(levels.map((l) => l.title), titles);
      assert.deepEqual(levels.map((l) => l.firstLine), firstLines);
    });
  }

  test('bytes that are no UTF-8 are kept as lone surrogates', () => {
    const [level] = mx.levels(bytes(fixtures['bytes that are no UTF-8']));
    assert.equal(level.title, 'caf\udce9 \udcff\udcfe');
    assert.deepEqual(Buffer.from(encodeText(level.title)), bytes('caf\xe9 \xff\xfe'));
  });

  test('solutions: continuation lines joined, each with its first line', () => {
    const [level] = mx.levels(bytes(fixtures['solutions on several lines']));
    assert.deepEqual(level.solutions, [
      { text: 'rrruLuL', moves: 'rrruLuL', firstLine: 8 },
      { text: 'lu', moves: 'lu', firstLine: 10 },
    ]);
  });

  test('packed solutions: text as written, moves unpacked', () => {
    const [level] = mx.levels(bytes('#####\n#@$.#\n#####\nSolution: 3r2(lu)R\n2(r\nl)R\n1999\n'));
    assert.deepEqual(level.solutions, [{ text: '3r2(lu)R2(rl)R', moves: 'rrrluluRrlrlR', firstLine: 4 }]);
  });

  test('no levels, and many: batches join without a seam', () => {
    assert.deepEqual(mx.levels(new Uint8Array(0)), []);
    assert.deepEqual(mx.levels(bytes('only text\n')), []);
    const count = 30000; // more than one batch of records
    const text = Array.from({ length: count }, (_, i) => `; ${i}\n#####\n#@$.#\n#####\n\nSolution: rr${'u'.repeat(i % 50)}\n\n`).join('');
    const levels = mx.levels(bytes(text));
    assert.equal(levels.length, count);
    levels.forEach((level, i) => {
      assert.equal(level.title, String(i));
      assert.equal(level.firstLine, 7 * i + 2);
      assert.equal(level.solutions[0].moves, `rr${'u'.repeat(i % 50)}`);
    });
  });
});
