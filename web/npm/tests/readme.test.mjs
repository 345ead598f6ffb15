// The Node examples of the package's README and of the project's README
// ("From JavaScript") run as written, beside a copy of examples/sample.txt
// named levels.txt, and write what the command line writes.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { binarySkip, example, mx, runBinary, sourceDir } from './support.mjs';

// The first ```js block after `heading` in `file`.
function example_(file, heading) {
  const text = fs.readFileSync(file, 'utf8');
  const start = text.indexOf(heading);
  assert.ok(start >= 0, `${file} has no "${heading}"`);
  const block = /```js\n([\s\S]*?)```/.exec(text.slice(start));
  assert.ok(block, `${file} has no js example after "${heading}"`);
  return block[1];
}

const here = path.dirname(fileURLToPath(import.meta.url));
const readmes = [
  [path.join(sourceDir, 'web/npm/README.md'), '# mirrorix'],
  [path.join(sourceDir, 'README.md'), '## From JavaScript'],
];

for (const [file, heading] of readmes) {
  test(`the example of ${path.relative(sourceDir, file)}`, () => {
    const code = example_(file, heading);
    assert.ok(code.trim().split('\n').length <= 10, 'more than ten lines');
    // Beside the installed package, so that `import 'mirrorix'` finds it.
    const dir = fs.mkdtempSync(path.join(here, '..', 'readme-'));
    try {
      fs.writeFileSync(path.join(dir, 'example.mjs'), code);
      fs.copyFileSync(example, path.join(dir, 'levels.txt'));
      const printed = execFileSync(process.execPath, ['example.mjs'], { cwd: dir }).toString();
      const titles = mx.levels(fs.readFileSync(example)).map((level) => level.title);
      for (const title of titles) assert.ok(printed.includes(title), `${title} not in ${printed}`);
      if (!binarySkip) {
        const written = fs.readdirSync(dir).filter((name) => !['example.mjs', 'levels.txt'].includes(name));
        assert.equal(written.length, 1, `written: ${written}`);
        const spelled = /as `mirrorix ([^`]*) levels\.txt`/.exec(code);
        assert.ok(spelled, 'the example names its command line');
        assert.deepEqual(fs.readFileSync(path.join(dir, written[0])), runBinary([...spelled[1].split(' '), example]).stdout);
      }
    } finally {
      fs.rmSync(dir, { recursive: true });
    }
  });
}
