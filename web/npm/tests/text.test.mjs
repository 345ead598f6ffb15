// decodeText and encodeText: UTF-8 with the bytes of no valid UTF-8 kept as
// lone surrogates, as Python's surrogateescape keeps them.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { decodeText, encodeText } from 'mirrorix';

const cases = [
  // [bytes as hex, the string]
  ['', ''],
  ['41626320', 'Abc '],
  ['efbbbf41', '\ufeffA'], // a byte-order mark is kept
  ['636166c3a9', 'caf\u00e9'],
  ['e697a5f09f9880', '\u65e5\u{1f600}'],
  ['636166e9', 'caf\udce9'], // Latin-1
  ['ff00fe', '\udcff\u0000\udcfe'],
  ['e28241', '\udce2\udc82A'], // a sequence cut short
  ['c0af', '\udcc0\udcaf'], // overlong
  ['eda080', '\udced\udca0\udc80'], // an encoded surrogate
  ['f4908080', '\udcf4\udc90\udc80\udc80'], // beyond U+10FFFF
  ['80', '\udc80'],
];

test('decoded as surrogateescape decodes, and encoded back', () => {
  for (const [hex, text] of cases) {
    const bytes = Uint8Array.from(Buffer.from(hex, 'hex'));
    assert.equal(decodeText(bytes), text, hex);
    assert.deepEqual(encodeText(text), bytes, hex);
  }
  // Long texts take another path.
  const long = Buffer.from(`${'x'.repeat(100)}\xe9${'\u00e9'.repeat(50)}`, 'latin1');
  assert.deepEqual(encodeText(decodeText(long)), Uint8Array.from(long));
});

test('every byte survives the round trip', () => {
  const all = Uint8Array.from({ length: 256 * 3 }, (_, i) => (i * 37) % 256);
  assert.deepEqual(encodeText(decodeText(all)), all);
});

test('other lone surrogates are written as U+FFFD, as TextEncoder writes them', () => {
  assert.deepEqual(encodeText('a\ud800b\udc80'), Uint8Array.of(0x61, 0xef, 0xbf, 0xbd, 0x62, 0x80));
  assert.deepEqual(encodeText('\ud83d\ude00'), new TextEncoder().encode('\u{1f600}'));
  assert.throws(() => encodeText(5), TypeError);
});
