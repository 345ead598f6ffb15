// The npm package mirrorix in Chromium, installed as a user installs it
// (tests/packaging/check_npm_package.sh installs the tarball into APP_DIR):
// a page maps the name `mirrorix` to node_modules/mirrorix/index.js with an
// import map and imports it by name, and a module worker imports it by path.
// Both give the bytes and levels the same package gives in Node, and the
// page fetches the WebAssembly from beside the entry.
//   node package_import_map_test.mjs APP_DIR
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const app = process.argv[2] && path.resolve(process.argv[2]);
assert.ok(app && fs.existsSync(path.join(app, 'node_modules/mirrorix/package.json')), 'usage: node package_import_map_test.mjs APP_DIR');
const chromium = process.env.CHROMIUM ?? '/usr/bin/chromium';
const puppeteer = createRequire(path.join(root, 'web/package.json'))('puppeteer-core');
const { serve } = await import(pathToFileURL(path.join(root, 'web/serve.mjs')));
const { launchChromium } = await import(pathToFileURL(path.join(root, 'tests/web/headless_chromium.mjs')));
const { createMirrorix } = await import(pathToFileURL(path.join(app, 'node_modules/mirrorix/index.js')));

const page = `<!doctype html>
<meta charset="utf-8">
<title>mirrorix through an import map</title>
<link rel="icon" href="data:,">
<script type="importmap">{"imports": {"mirrorix": "./node_modules/mirrorix/index.js"}}</script>
<script type="module">
import { createMirrorix, MirrorixError, Symmetry } from 'mirrorix';
window.check = async (input) => {
  const mx = await createMirrorix();
  let message;
  try { mx.rewrite(input, '-9'); } catch (error) { message = error instanceof MirrorixError && error.message; }
  const worker = new Worker('./worker.mjs', { type: 'module' });
  const fromWorker = await new Promise((resolve, reject) => {
    worker.onmessage = (event) => resolve(event.data);
    worker.onerror = (event) => reject(new Error(event.message));
    worker.postMessage(input);
  });
  return {
    turned: Array.from(mx.rewrite(input, { symmetry: Symmetry.rotateLeft, boards: 'packedDash' })),
    titles: mx.levels(input).map((level) => level.title),
    message,
    fromWorker: Array.from(fromWorker),
  };
};
</script>
`;
// The handler is set at once: a message that comes while the module waits
// for the WebAssembly would find none.
const worker = `import { createMirrorix } from './node_modules/mirrorix/index.js';
const loading = createMirrorix();
self.onmessage = async (event) => self.postMessage((await loading).rewriteChunks([event.data], '-7 -sol'));
`;

let browser;
let server;
let url;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'mirrorix-chromium-'));

before(async () => {
  fs.writeFileSync(path.join(app, 'index.html'), page);
  fs.writeFileSync(path.join(app, 'worker.mjs'), worker);
  ({ server, url } = await serve(app));
  browser = await launchChromium(puppeteer, chromium, profile, { protocolTimeout: 60000 });
});

after(async () => {
  await browser?.close();
  server?.close();
  fs.rmSync(profile, { recursive: true, force: true });
});

test('the package imported by name through an import map, and in a module worker', async () => {
  const tab = await browser.newPage();
  const problems = [];
  const requests = [];
  tab.on('pageerror', (error) => problems.push(error.message));
  tab.on('console', (message) => message.type() === 'error' && problems.push(message.text()));
  tab.on('request', (request) => requests.push(new URL(request.url()).pathname));
  await tab.goto(url);
  await tab.waitForFunction(() => typeof window.check === 'function');
  const input = fs.readFileSync(path.join(root, 'examples/sample.txt'));
  const result = await tab.evaluate((bytes) => window.check(new Uint8Array(bytes)), Array.from(input));
  await tab.close();

  const mx = await createMirrorix();
  assert.deepEqual(Uint8Array.from(result.turned), mx.rewrite(input, '-5 -rle'));
  assert.deepEqual(Uint8Array.from(result.fromWorker), mx.rewrite(input, '-7 -sol'));
  assert.deepEqual(result.titles, mx.levels(input).map((level) => level.title));
  assert.equal(result.message, 'invalid parameter: -9');
  assert.ok(requests.includes('/node_modules/mirrorix/mirrorix-wasm.wasm'), requests.join(' '));
  assert.deepEqual(problems, []);
});
