// Browser tests of the page in build/web, in Debian's Chromium driven by
// puppeteer-core, the page served on 127.0.0.1 by web/serve.mjs:
// - window.mirrorix.run gives exactly the binary's output, status and
//   messages: every golden case of tests/e2e/cases, and inputs that stress
//   the WebAssembly build (memory limits, raw bytes) against the binary;
// - a person's flow: open examples/sample.txt, choose -5 and -rle, compare the
//   output with the binary's bytes, count the shapes of level 2's boards and
//   play its solution to the end;
// - a 10 MB collection runs in the worker with progress while the page's
//   main thread keeps running, and its level list is walked end to end;
// - big boards, lower-case solutions, failed reads, cancelled runs, the
//   address, accessibility (axe-core) and the page's looks (screenshots at
//   phone width and in dark mode under build/web-test);
// - level titles by the core's display rule (lone CR, a byte-order mark, a
//   .sok collection's header);
// - duplicates over every file opened: the groups mirrorix-id gives for the
//   corpus, and 100,000 levels with a progress bar and the page not frozen.
// Run by run_browser_tests.sh:  node browser_test.mjs MIRRORIX_BINARY
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const binary = process.argv[2] && path.resolve(process.argv[2]);
const pageDir = process.env.MIRRORIX_PAGE_DIR ?? path.join(root, 'build/web');
const outDir = path.join(root, 'build/web-test');
const chromium = process.env.CHROMIUM ?? '/usr/bin/chromium';
const casesDir = path.join(root, 'tests/e2e/cases');
const sample = path.join(root, 'examples/sample.txt');

const puppeteer = createRequire(path.join(root, 'web/package.json'))('puppeteer-core');
const { serve } = await import(pathToFileURL(path.join(root, 'web/serve.mjs')));
const { launchChromium } = await import(pathToFileURL(path.join(root, 'tests/web/headless_chromium.mjs')));

assert.ok(binary && fs.existsSync(binary), 'usage: node browser_test.mjs MIRRORIX_BINARY');
fs.mkdirSync(outDir, { recursive: true });

let browser;
let server;
let pageUrl;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'mirrorix-chromium-'));

before(async () => {
  ({ server, url: pageUrl } = await serve(pageDir));
  browser = await launchChromium(puppeteer, chromium, profile);
});

after(async () => {
  await browser?.close();
  server?.close();
  fs.rmSync(profile, { recursive: true, force: true });
});

async function openPage({ width = 1200, height = 1000 } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width, height });
  const requests = [];
  page.on('request', (request) => requests.push(request.url()));
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(pageUrl);
  await page.waitForFunction(() => window.mirrorix !== undefined);
  return { page, requests, problems };
}

// Runs window.mirrorix.run in `page`; bytes cross as base64.
async function runInPage(page, args, files) {
  const encoded = Object.fromEntries(Object.entries(files).map(([name, bytes]) => [name, bytes.toString('base64')]));
  const result = await page.evaluate(async (args, encoded) => {
    const fromBase64 = (text) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
    const files = Object.fromEntries(Object.entries(encoded).map(([name, text]) => [name, fromBase64(text)]));
    const { stdout, stderr, status } = await window.mirrorix.run(args, files);
    let binaryText = '';
    for (let i = 0; i < stdout.length; i += 0x8000) binaryText += String.fromCharCode(...stdout.subarray(i, i + 0x8000));
    return { stdout: btoa(binaryText), stderr, status };
  }, args, encoded);
  return { ...result, stdout: Buffer.from(result.stdout, 'base64') };
}

function runBinary(args, cwd) {
  try {
    return { stdout: execFileSync(binary, args, { cwd, stdio: ['ignore', 'pipe', 'pipe'], maxBuffer: 1 << 30 }), status: 0 };
  } catch (error) {
    if (typeof error.status !== 'number') throw error;
    return { stdout: error.stdout, stderr: error.stderr.toString('latin1'), status: error.status };
  }
}

// The first differing line of two outputs, for a readable failure.
function firstDifference(expected, actual) {
  const want = expected.toString('latin1').split('\n');
  const got = actual.toString('latin1').split('\n');
  for (let i = 0; i < Math.max(want.length, got.length); i++) {
    if (want[i] !== got[i]) return `line ${i + 1}: expected ${JSON.stringify(want[i])}, got ${JSON.stringify(got[i])}`;
  }
  return 'same lines';
}

function assertSameBytes(actual, expected, what) {
  assert.ok(actual.equals(expected), `${what}: ${firstDifference(expected, actual)}`);
}

// A level list's entry without the mark of whether its solutions solve it,
// which comes from the worker a moment after the entry.
const withoutSolves = (entry) => entry.replace(/ [✓✗] \d+\/\d+ solve$/, '');

// The files of a folder, read as they are, by name.
function folderFiles(dir) {
  const files = {};
  for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
    if (entry.isFile()) files[entry.name] = fs.readFileSync(path.join(dir, entry.name));
  }
  return files;
}

// Arguments of a golden case: one per line of `args`, empty lines skipped.
function caseArgs(dir) {
  return fs.readFileSync(path.join(dir, 'args'), 'latin1').split('\n')
    .map((line) => line.replace(/\r$/, '')).filter((line) => line !== '');
}

describe('window.mirrorix.run', () => {
  let page;
  before(async () => { ({ page } = await openPage()); });
  after(async () => { await page.close(); });

  for (const name of fs.readdirSync(casesDir).sort()) {
    const dir = path.join(casesDir, name);
    if (!fs.statSync(dir).isDirectory()) continue;
    test(`golden case ${name}`, async () => {
      // A case that reads the input of another (../other/level.txt) runs in
      // the cases' folder, the file arguments taken from there.
      let args = caseArgs(dir);
      let files = folderFiles(dir);
      const others = args.filter((arg) => arg.startsWith('../')).map((arg) => arg.split('/')[1]);
      if (others.length > 0) {
        files = {};
        for (const folder of [name, ...others]) {
          for (const [file, bytes] of Object.entries(folderFiles(path.join(casesDir, folder)))) files[`${folder}/${file}`] = bytes;
        }
        args = args.map((arg) => arg.startsWith('-') ? arg : path.posix.join(name, arg));
      }
      const result = await runInPage(page, args, files);
      // Messages name a file as the case's own args do.
      const asTyped = caseArgs(dir);
      args.forEach((arg, i) => { result.stderr = result.stderr.split(`file:${arg}\n`).join(`file:${asTyped[i]}\n`); });
      assertSameBytes(result.stdout, fs.readFileSync(path.join(dir, 'expected.out')), 'standard output');
      const statusFile = path.join(dir, 'expected.status');
      const status = fs.existsSync(statusFile) ? Number(fs.readFileSync(statusFile, 'latin1').trim()) : 0;
      assert.equal(result.status, status, 'exit status');
      const errFile = path.join(dir, 'expected.err');
      if (fs.existsSync(errFile)) assert.equal(result.stderr, fs.readFileSync(errFile, 'latin1'), 'standard error');
    });
  }

  // Inputs where a 32-bit WebAssembly build could part from the binary.
  const stressCases = [
    {
      name: 'a board of 200,000 by 200,000 cells is out of memory after the files before it',
      args: ['small.txt', 'huge.txt'],
      files: () => ({
        'small.txt': Buffer.from('#####\n#@$.#\n#####\n'),
        'huge.txt': Buffer.from('#'.repeat(200000) + '\n' + '#\n'.repeat(199999)),
      }),
    },
    {
      name: 'raw bytes with NUL, 0x1A and high bytes come out as the binary writes them',
      args: ['-3', '-rle', 'bytes.bin'],
      files: () => ({ 'bytes.bin': Buffer.from(Array.from({ length: 70000 }, (_, i) => (i * 7919 + (i >> 8)) % 256)) }),
    },
    {
      name: 'names with a space, a leading dash and a folder',
      args: ['-sol', 'my levels.txt', './-x.txt', 'sub/a.txt'],
      files: () => ({
        'my levels.txt': fs.readFileSync(sample),
        '-x.txt': Buffer.from('Title: x\n####\n#@$.#\n####\nRR\n'),
        'sub/a.txt': Buffer.from('#####\n#.$@#\n#####\nSolution: LL\n'),
      }),
    },
  ];
  for (const { name, args, files } of stressCases) {
    test(name, async () => {
      const inputs = files();
      const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'mirrorix-web-case-'));
      try {
        for (const [file, bytes] of Object.entries(inputs)) {
          fs.mkdirSync(path.dirname(path.join(dir, file)), { recursive: true });
          fs.writeFileSync(path.join(dir, file), bytes);
        }
        const expected = runBinary(args, dir);
        const result = await runInPage(page, args, inputs);
        assertSameBytes(result.stdout, expected.stdout, 'standard output');
        assert.equal(result.status, expected.status, 'exit status');
        if (expected.stderr !== undefined) assert.equal(result.stderr, expected.stderr, 'standard error');
      } finally {
        fs.rmSync(dir, { recursive: true, force: true });
      }
    });
  }

  test('openLevels: under every transformation each solution of sample.txt solves its drawn board', async () => {
    const outcomes = await page.evaluate(async (text) => {
      const book = await window.mirrorix.openLevels(new TextEncoder().encode(text));
      const outcomes = [];
      for (let index = 0; index < book.levels.length; index++) {
        for (let t = 0; t <= 8; t++) {
          const view = await book.view(index, t);
          const board = MirrorixBoard.parse(view.after);
          for (const solution of view.solutions) {
            const player = new MirrorixBoard.Player(board, solution);
            player.toEnd();
            outcomes.push(`level ${index + 1} -${t}: ${player.blocked ? 'blocked' : player.solved ? 'solved' : 'unsolved'}`);
          }
        }
      }
      await book.close();
      return { lines: book.levels.map((level) => level.line), outcomes };
    }, fs.readFileSync(sample, 'latin1'));
    assert.deepEqual(outcomes.lines, [7, 24, 42]);
    assert.equal(outcomes.outcomes.length, 27);
    assert.deepEqual(outcomes.outcomes.filter((outcome) => !outcome.endsWith('solved') || outcome.endsWith('unsolved')), []);
  });

  test('arguments that are not strings and names outside the folder are refused', async () => {
    const refusals = await page.evaluate(async () => {
      const bytes = new Uint8Array([35]);
      const calls = [[[5], {}], [['/a'], { '/a': bytes }], [['../a'], { '../a': bytes }], [['a', 'a/b'], { a: bytes, 'a/b': bytes }]];
      const messages = [];
      for (const [args, files] of calls) {
        messages.push(await window.mirrorix.run(args, files).then(() => 'resolved', (error) => `${error.name}: ${error.message}`));
      }
      const after = await window.mirrorix.run([]);
      return { messages, statusAfter: after.status };
    });
    assert.match(refusals.messages[0], /^TypeError: args must be an array of strings/);
    assert.match(refusals.messages[1], /^TypeError: file names must be relative/);
    assert.match(refusals.messages[2], /^TypeError: file names must be relative/);
    assert.match(refusals.messages[3], /^TypeError: cannot place the file/);
    assert.equal(refusals.statusAfter, 1, 'the usage text after the refusals');
  });
});

// The boards of `text` (the tool's plain output): runs of lines made of
// board characters that hold a wall.
function boardsOf(text) {
  const boards = [];
  let rows = [];
  for (const line of text.split('\r\n')) {
    if (/^[-#$.@*+ ]+$/.test(line) && line.includes('#')) {
      rows.push(line);
    } else if (rows.length > 0) {
      boards.push(rows);
      rows = [];
    }
  }
  return boards;
}

function count(rows, characters) {
  return [...rows.join('')].filter((c) => characters.includes(c)).length;
}

// What the page shows of its state, for a failure message.
async function pageState(page) {
  return page.evaluate(() => ['run-message', 'level-count', 'level-message', 'counter', 'after-caption']
    .map((id) => `${id}: ${JSON.stringify(document.getElementById(id).textContent)}`).join(', '));
}

// Waits for `condition` in the page; on a timeout, says what the page shows.
async function waitForPage(page, condition, timeout, ...args) {
  try {
    await page.waitForFunction(condition, { timeout }, ...args);
  } catch (error) {
    error.message += ` (${await pageState(page)})`;
    throw error;
  }
}

async function waitForRun(page) {
  await waitForPage(page, () => !document.getElementById('result').hasAttribute('aria-busy') &&
    /^(Done|Failed)/.test(document.getElementById('run-message').textContent), 120000);
}

// What the canvas of a board says of itself: size, boxes and goals.
async function boardLabel(page, id) {
  return page.$eval(`#${id}`, (element) => element.getAttribute('aria-label'));
}

function describedBoard(label, rows) {
  const width = Math.max(...rows.map((row) => row.length));
  const boxes = count(rows, '$*');
  const goals = count(rows, '.*+');
  return `${label}: ${width} by ${rows.length} cells, ${boxes} ${boxes === 1 ? 'box' : 'boxes'} ` +
    `(${count(rows, '*')} on goals), ${goals} ${goals === 1 ? 'goal' : 'goals'}`;
}

describe('the page as a person uses it', () => {
  test('sample.txt under -5 -rle: output, boards and the solution played to the end', async () => {
    const { page, requests, problems } = await openPage();
    const input = await page.$('#file-input');
    await input.uploadFile(sample);
    await waitForRun(page);
    await page.click('#transformation-5');
    await page.click('#packing-rle');
    await page.waitForFunction(() => document.getElementById('command-line').value === 'mirrorix -5 -rle sample.txt');
    await waitForRun(page);

    const expected = runBinary(['-5', '-rle', 'sample.txt'], path.dirname(sample)).stdout;
    const shown = await page.$eval('#output', (element) => element.textContent);
    assert.equal(shown, expected.toString('utf8'), 'output text on the page');
    const download = await page.evaluate(async () => {
      const link = document.getElementById('download');
      const bytes = new Uint8Array(await (await fetch(link.href)).arrayBuffer());
      return { name: link.download, bytes: Array.from(bytes) };
    });
    assert.equal(download.name, 'sample.t5.rle.txt');
    assertSameBytes(Buffer.from(download.bytes), expected, 'downloaded output');

    // Level 2 before and after: as many box and goal shapes as the boards have.
    const before = boardsOf(runBinary(['sample.txt'], path.dirname(sample)).stdout.toString('latin1'))[1];
    const after = boardsOf(runBinary(['-5', 'sample.txt'], path.dirname(sample)).stdout.toString('latin1'))[1];
    const boxes = count(after, '$*');
    assert.equal(count(before, '$*'), boxes);
    await page.select('#levels', '1');
    await page.waitForFunction(() => document.getElementById('counter').textContent.startsWith('Move 0 of')
      && document.getElementById('after-caption').textContent.startsWith('After -5'));
    assert.equal(await boardLabel(page, 'board-before'), describedBoard('Board before', before));
    assert.equal(await boardLabel(page, 'board-after'), describedBoard('Board after', after));

    // Step by button, then jump to the end by keyboard.
    for (let i = 0; i < 3; i++) await page.click('#player-step');
    assert.match(await page.$eval('#counter', (element) => element.textContent), /^Move 3 of \d+/);
    await page.focus('#player');
    await page.keyboard.press('End');
    const counter = await page.$eval('#counter', (element) => element.textContent);
    assert.match(counter, /Solved: every box is on a goal/);
    assert.match(await boardLabel(page, 'board-after'), new RegExp(`${boxes} boxes \\(${boxes} on goals\\)`));
    // The status, its progress and the download are in sight without scrolling.
    const bottom = await page.$eval('#download', (element) => element.getBoundingClientRect().bottom);
    assert.ok(bottom > 0 && bottom <= 1000, `the download link ends at ${bottom} px`);
    await page.screenshot({ path: path.join(outDir, 'page.png'), fullPage: true });
    // The README's picture of the page (web/screenshot.png is a copy).
    await page.screenshot({ path: path.join(outDir, 'screenshot.png') });

    // Phone width: nothing sticks out sideways.
    await page.setViewport({ width: 390, height: 844 });
    await page.screenshot({ path: path.join(outDir, 'page-phone.png'), fullPage: true });
    const wide = await page.evaluate(() => [...document.querySelectorAll('body *')]
      .filter((element) => element.getBoundingClientRect().right > window.innerWidth + 0.5)
      .map((element) => element.id || element.tagName));
    assert.deepEqual(wide, [], 'elements wider than a phone screen');

    const foreign = requests.filter((url) => !url.startsWith(pageUrl) && !url.startsWith('blob:') && !url.startsWith('data:'));
    assert.deepEqual(foreign, [], 'requests beyond the page\'s own files');
    assert.deepEqual(problems, [], 'errors on the page');
    await page.close();
  });
});

describe('other ways in', () => {
  test('pasted text and a dropped file are run like opened ones', async () => {
    const { page, problems } = await openPage();
    const level = '#####\n#@$.#\n#####\nSolution: R\n';
    await page.click('#paste summary');
    await page.type('#paste-text', level);
    await page.click('#paste-use');
    await waitForRun(page);
    assert.equal(await page.$eval('#command-line', (element) => element.value), 'mirrorix pasted.txt');
    assert.equal(await page.$eval('#output', (element) => element.textContent), level.replaceAll('\n', '\r\n'));

    await page.evaluate((text) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([text.replace('R', 'RR').replace('@$.', '@$ .')], '-dropped.txt'));
      document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }, level);
    await page.waitForFunction(() => document.getElementById('command-line').value === "mirrorix ./-dropped.txt");
    await waitForRun(page);
    assert.equal(await page.$eval('#output', (element) => element.textContent), '##### \r\n#@$ .#\r\n##### \r\nSolution: RR\r\n');

    // Dropped text and Ctrl+V on the page (not in a text field) open the text.
    for (const [kind, name] of [['drop', 'dropped.txt'], ['paste', 'pasted.txt']]) {
      await page.evaluate((kind, text) => {
        const transfer = new DataTransfer();
        transfer.setData('text/plain', text);
        const event = kind === 'drop' ? new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true })
          : new ClipboardEvent('paste', { clipboardData: transfer, bubbles: true, cancelable: true });
        document.getElementById('levels-view').dispatchEvent(event);
      }, kind, `Title: ${kind}\n${level}`);
      await page.waitForFunction((name) => document.getElementById('command-line').value === `mirrorix ${name}`, {}, name);
      await waitForRun(page);
      assert.equal(await page.$eval('#output', (element) => element.textContent), `Title: ${kind}\r\n${level.replaceAll('\n', '\r\n')}`);
    }
    assert.deepEqual(problems, []);
    await page.close();
  });
});

describe('a 10 MB collection', () => {
  test('runs in the worker with progress while the main thread keeps running', { timeout: 300000 }, async () => {
    const unit = fs.readFileSync(sample);
    const copies = Math.ceil(10 * 1024 * 1024 / unit.length);
    const collection = path.join(outDir, 'collection-10mb.txt');
    fs.writeFileSync(collection, Buffer.concat(Array.from({ length: copies }, () => unit)));

    const { page, problems } = await openPage();
    for (const option of ['#transformation-6', '#packing-RLE', '#solutions-sol', '#group']) await page.click(option);
    // A timer on the main thread notes its longest wait; the progress bar's
    // values are sampled as it goes.
    await page.evaluate(() => {
      const probe = { longestGap: 0, progress: new Set(), last: performance.now() };
      window.probe = probe;
      probe.timer = setInterval(() => {
        const now = performance.now();
        probe.longestGap = Math.max(probe.longestGap, now - probe.last);
        probe.last = now;
        const bar = document.getElementById('progress');
        if (!bar.hidden) probe.progress.add(bar.value);
      }, 10);
    });
    const started = Date.now();
    await (await page.$('#file-input')).uploadFile(collection);
    await waitForRun(page);
    const seconds = (Date.now() - started) / 1000;
    const probe = await page.evaluate(() => {
      clearInterval(window.probe.timer);
      return { longestGap: window.probe.longestGap, progress: [...window.probe.progress] };
    });
    const between = probe.progress.filter((value) => value > 0 && value < 1);
    console.log(`# 10 MB run: ${seconds.toFixed(1)} s, longest main-thread gap ${probe.longestGap.toFixed(0)} ms, ` +
      `${between.length} progress values`);
    assert.ok(between.length >= 3, `progress shown: ${probe.progress.join(', ')}`);
    assert.ok(probe.longestGap < 1000, `the main thread stood still for ${probe.longestGap.toFixed(0)} ms`);
    assert.match(await page.$eval('#run-message', (element) => element.textContent), /^Done/);

    const expected = runBinary(['-6', '-RLE', '-sol', '-group', path.basename(collection)], outDir).stdout;
    const digest = await page.evaluate(async () => {
      const bytes = await (await fetch(document.getElementById('download').href)).arrayBuffer();
      return Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', bytes)), (b) => b.toString(16).padStart(2, '0')).join('');
    });
    assert.equal(digest, createHash('sha256').update(expected).digest('hex'), 'the download is the binary\'s output');
    await page.waitForFunction((text) => document.getElementById('level-count').textContent === text,
      { timeout: 60000 }, `of ${copies * 3}`);

    // The level list walks every level from the keyboard, though it holds
    // only those around the chosen one; entries are named by title.
    const chosen = () => page.$eval('#level-number', (element) => Number(element.value));
    await page.focus('#levels');
    await page.keyboard.press('End');
    assert.equal(await chosen(), copies * 3);
    await page.keyboard.press('ArrowDown');
    assert.equal(await chosen(), copies * 3);
    await page.keyboard.press('PageUp');
    await page.keyboard.press('ArrowUp');
    assert.equal(await chosen(), copies * 3 - 7);
    await page.keyboard.press('Home');
    assert.equal(await chosen(), 1);
    for (let i = 0; i < 250; i++) await page.keyboard.press('PageDown');
    assert.equal(await chosen(), 1 + 250 * 6);
    const linesPerCopy = unit.toString('latin1').split('\n').length - 1;
    assert.equal(withoutSolves(await page.$eval('#levels', (element) => element.selectedOptions[0].textContent)),
      `1501. xsokoban 1 (line ${500 * linesPerCopy + 7})`);
    assert.deepEqual(problems, []);
    await page.close();
  });
});

// A board of `size` by `size` cells: walls around, a box beside the player
// on the top row and its goal at the far end; the solution walks it there
// in lower case, then back and forth below.
function bigBoard(size) {
  const rows = ['#'.repeat(size)];
  rows.push('#@$' + ' '.repeat(size - 5) + '.#');
  for (let y = 2; y < size - 1; y++) rows.push('#' + ' '.repeat(size - 2) + '#');
  rows.push('#'.repeat(size));
  const solution = 'r'.repeat(size - 4) + 'd'.repeat(size - 3) + 'u'.repeat(size - 3);
  return `Title: big ${size}\n\n${rows.join('\n')}\n\nSolution: ${solution}\n`;
}

// Records the main thread's long tasks (50 ms and more) from now on.
async function watchLongTasks(page) {
  await page.evaluate(() => {
    window.longTasks = [];
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) window.longTasks.push(Math.round(entry.duration));
    }).observe({ type: 'longtask' });
  });
}

async function longestTask(page) {
  return page.evaluate(() => Math.max(0, ...window.longTasks));
}

async function uploadText(page, name, text) {
  const file = path.join(outDir, name);
  fs.writeFileSync(file, text);
  await (await page.$('#file-input')).uploadFile(file);
}

async function waitForPlayer(page, caption) {
  await waitForPage(page, (caption) => document.getElementById('after-caption').textContent.startsWith(caption)
    && /^Move 0 of/.test(document.getElementById('counter').textContent), 60000, caption);
}

const text = (page, selector) => page.$eval(selector, (element) => element.textContent);

describe('boards and solutions as people bring them', () => {
  // Long tasks are wall-clock time, so a machine busy with other work can
  // stretch one past the bound now and then; a stall in the page shows on
  // every try. Up to three tries, each on a fresh page, and the best counts.
  test('a 300 x 300 board opens, turns and plays with no main-thread stall over 200 ms', { timeout: 600000 }, async () => {
    const longest = [];
    for (let attempt = 0; attempt < 3 && !(longest.length > 0 && Math.min(...longest) < 200); attempt++) {
      const { page, problems } = await openPage({ width: 1280, height: 900 });
      await watchLongTasks(page);
      await uploadText(page, 'board-300.txt', bigBoard(300));
      await waitForPlayer(page, 'After -0');
      await page.click('#transformation-5');
      await waitForPlayer(page, 'After -5');
      await page.click('#player-step');
      await page.focus('#player');
      await page.keyboard.press('End');
      assert.match(await text(page, '#counter'), /^Move 890 of 890, 296 pushes\. Solved/);
      await page.keyboard.press('Home');
      await page.keyboard.press('ArrowRight');
      assert.match(await text(page, '#counter'), /^Move 1 of 890, 1 push$/);
      await waitForRun(page);
      longest.push(await longestTask(page));
      assert.deepEqual(problems, []);
      await page.close();
    }
    console.log(`# 300 x 300 board: longest main-thread task per try ${longest.join(', ')} ms`);
    assert.ok(Math.min(...longest) < 200, `the main thread stood still for ${longest.join(', ')} ms`);
  });

  test('a board too big to draw is said so, and the page stays usable', { timeout: 300000 }, async () => {
    const { page, problems } = await openPage();
    await uploadText(page, 'board-1500.txt', bigBoard(1500));
    await page.waitForFunction(() => /too big to draw/.test(document.getElementById('level-message').textContent),
      { timeout: 120000 });
    assert.match(await text(page, '#level-message'), /^Level 1 is 1500 by 1500 cells: too big to draw here/);
    assert.equal(await page.$eval('#player-step', (element) => element.disabled), true);
    await waitForRun(page);
    assert.match(await text(page, '#run-message'), /^Done/);

    // A board of few cells but too long for a canvas.
    const long = 20000;
    await uploadText(page, 'board-long.txt', `${'#'.repeat(long)}\n#@$${' '.repeat(long - 5)}.#\n${'#'.repeat(long)}\n`);
    await waitForPage(page, () => /is 20000 by 3 cells: too big to draw/.test(document.getElementById('level-message').textContent), 60000);
    await waitForRun(page);
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('the lower-case solution of microban 200 plays to every box on a goal, under every transformation', async (t) => {
    const mixed = path.join(root, '../shared/corpus/mixed.txt');
    if (!fs.existsSync(mixed)) {
      t.skip('../shared/corpus is not beside this clone');
      return;
    }
    const { page, problems } = await openPage();
    const outcomes = await page.evaluate(async (text) => {
      const book = await window.mirrorix.openLevels(new TextEncoder().encode(text));
      const index = book.levels.findIndex((level) => level.title === 'microban 200');
      const outcomes = [];
      for (let t = 0; t < 8; t++) {
        const view = await book.view(index, t);
        for (const solution of view.solutions) {
          const player = new MirrorixBoard.Player(MirrorixBoard.parse(view.after), solution);
          player.toEnd();
          outcomes.push({ lower: solution === solution.toLowerCase(), solved: player.solved, blocked: player.blocked });
        }
      }
      await book.close();
      return { index, outcomes };
    }, fs.readFileSync(mixed, 'latin1'));
    assert.ok(outcomes.index >= 0, 'microban 200 is found by its title');
    assert.ok(outcomes.outcomes.some((outcome) => outcome.lower), 'a solution in lower case');
    assert.deepEqual(outcomes.outcomes.filter((outcome) => !outcome.solved), []);

    // On the page: the level chosen by number, the second solution played.
    await (await page.$('#file-input')).uploadFile(mixed);
    await page.waitForFunction(() => /^of \d+$/.test(document.getElementById('level-count').textContent), { timeout: 60000 });
    await page.$eval('#level-number', (element, value) => {
      element.value = value;
      element.dispatchEvent(new Event('change', { bubbles: true }));
    }, String(outcomes.index + 1));
    await page.waitForFunction(() => !document.getElementById('solution-row').hidden);
    await page.select('#solution-choice', '1');
    await page.focus('#player');
    await page.keyboard.press('End');
    assert.match(await text(page, '#counter'), /Solved: every box is on a goal/);
    assert.deepEqual(problems, []);
    await page.close();
  });
});

describe('one state per input, the newest request wins', () => {
  // A first row 200,000 cells wide over 20,000 rows: 4 x 10^9 cells, which
  // 32 bits can count but no WebAssembly memory can hold.
  const wideBoard = () => Buffer.from('#'.repeat(200000) + '\n' + '#\n'.repeat(19999));

  test('a board 200,000 by 20,000 cells ends in the command line\'s out-of-memory message and status', async () => {
    const { page } = await openPage();
    const small = '#####\n#@$.#\n#####\n';
    const result = await runInPage(page, ['small.txt', 'wide.txt'], { 'small.txt': Buffer.from(small), 'wide.txt': wideBoard() });
    assert.equal(result.status, 1);
    assert.equal(result.stdout.toString('latin1'), small.replaceAll('\n', '\r\n'));
    assert.match(result.stderr, /Fatal Error: out of memory in file:wide\.txt\n/);
    await page.close();
  });

  // The levels go with the failed run, those of the old file and of the new.
  test('a failed run after a good one leaves no level of the old file and no uncaught error', { timeout: 300000 }, async () => {
    const { page, problems } = await openPage();
    const consoleErrors = [];
    page.on('console', (message) => { if (message.type() === 'error') consoleErrors.push(message.text()); });
    await (await page.$('#file-input')).uploadFile(sample);
    await waitForPlayer(page, 'After -0');
    fs.writeFileSync(path.join(outDir, 'wide.txt'), wideBoard());
    await (await page.$('#file-input')).uploadFile(path.join(outDir, 'wide.txt'));
    await waitForRun(page);
    await waitForPage(page, () => /^No level is shown: the run failed/.test(document.getElementById('level-message').textContent), 120000);
    assert.match(await text(page, '#run-message'), /^Failed \(exit status 1\): out of memory in file:wide\.txt/);
    assert.equal(await page.$eval('#download', (element) => element.hidden), true, 'no download of a failed run');
    assert.deepEqual(await page.$$eval('#levels option', (options) => options.map((option) => option.textContent)), []);
    assert.equal(await text(page, '#level-count'), 'No levels.');
    assert.equal(await page.$eval('#board-after', (element) => element.width), 1, 'no board drawn');
    assert.equal(await page.$eval('#player-step', (element) => element.disabled), true);
    assert.deepEqual(problems, []);
    assert.deepEqual(consoleErrors, []);
    await page.close();
  });

  test('a run superseded by another is cancelled, and Cancel stops a long run', { timeout: 300000 }, async () => {
    const { page, problems } = await openPage();
    const unit = fs.readFileSync(sample);
    const big = Buffer.concat(Array.from({ length: Math.ceil(8 * 1024 * 1024 / unit.length) }, () => unit));
    const outcome = await page.evaluate(async (encoded) => {
      const big = Uint8Array.from(atob(encoded), (c) => c.charCodeAt(0));
      const controller = new AbortController();
      let read = 0;
      const first = window.mirrorix.run(['-group', '-8', 'big.txt'], { 'big.txt': big },
        { signal: controller.signal, onProgress: (fraction) => { read = fraction; } })
        .then(() => 'finished', (error) => error.name);
      while (read === 0) await new Promise((resolve) => setTimeout(resolve, 5));
      controller.abort();
      const started = performance.now();
      const second = await window.mirrorix.run(['-3', 'a.txt'], { 'a.txt': new TextEncoder().encode('#####\n#@$.#\n#####\n') });
      return { first: await first, readWhenAborted: read, secondMs: performance.now() - started,
        second: new TextDecoder().decode(second.stdout) };
    }, big.toString('base64'));
    assert.equal(outcome.first, 'AbortError');
    assert.ok(outcome.readWhenAborted < 1, 'the first run was still going');
    assert.equal(outcome.second, '#####\r\n#.$@#\r\n#####\r\n');

    // On the page: a change of option while a run goes starts the new one at
    // once, and Cancel ends it with nothing to download.
    fs.writeFileSync(path.join(outDir, 'big.txt'), big);
    await page.click('#group');
    await (await page.$('#file-input')).uploadFile(path.join(outDir, 'big.txt'));
    await page.waitForFunction(() => /% read/.test(document.getElementById('run-message').textContent));
    await page.click('#transformation-8');
    await page.waitForFunction(() => /% read/.test(document.getElementById('run-message').textContent)
      && document.getElementById('command-line').value === 'mirrorix -8 -group big.txt');
    await page.click('#run-cancel');
    await page.waitForFunction(() => document.getElementById('run-message').textContent === 'Run cancelled: nothing written.');
    assert.equal(await page.$eval('#download', (element) => element.hidden), true);
    assert.equal(await page.$eval('#progress', (element) => element.hidden), true);
    assert.deepEqual(problems, []);
    await page.close();
  });
});

const axeSource = path.join(root, 'web/node_modules/axe-core/axe.min.js');

// What axe-core finds wrong on `page`, which must have been opened with its
// content security policy bypassed (axe is added as a script of its own).
async function axeViolations(page) {
  await page.addScriptTag({ content: fs.readFileSync(axeSource, 'utf8') });
  return page.evaluate(async () => {
    const result = await window.axe.run(document, { resultTypes: ['violations'] });
    return result.violations.map((violation) => `${violation.id}: ${violation.nodes.map((node) => node.target.join(' ')).join(', ')}`);
  });
}

describe('what a person sees', () => {
  test('axe-core finds no violation on the empty, loaded and error pages, light and dark', { timeout: 300000 }, async () => {
    for (const scheme of ['light', 'dark']) {
      const page = await browser.newPage();
      await page.setBypassCSP(true);  // axe is added as a script of its own
      await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
      await page.setViewport({ width: 1280, height: 900 });
      await page.goto(pageUrl);
      await page.waitForFunction(() => window.mirrorix !== undefined);
      assert.deepEqual(await axeViolations(page), [], `${scheme}: the empty page`);
      await (await page.$('#file-input')).uploadFile(sample);
      await waitForPlayer(page, 'After -0');
      await waitForRun(page);
      await page.click('#player-step');
      assert.deepEqual(await axeViolations(page), [], `${scheme}: a file loaded`);
      await page.type('#width', 'abc');
      await waitForRun(page);
      assert.match(await text(page, '#run-message'), /^Failed \(exit status 1\): invalid parameter: -abc/);
      assert.equal(await page.$eval('#width', (element) => element.getAttribute('aria-invalid')), 'true');
      assert.equal(await page.$eval('#download', (element) => element.hidden), true);
      assert.deepEqual(await axeViolations(page), [], `${scheme}: a failed run`);
      if (scheme === 'dark') await page.screenshot({ path: path.join(outDir, 'page-dark.png') });
      await page.close();
    }
  });

  test('a URL with options and a level reopens that view, and follows changes', async () => {
    const { page, problems } = await openPage({ width: 1280, height: 900 });
    await page.goto(`${pageUrl}?options=${encodeURIComponent('-5 -rle -sol -40')}&level=2`);
    await page.waitForFunction(() => window.mirrorix !== undefined);
    assert.equal(await page.$eval('#command-line', (element) => element.value), 'mirrorix -5 -rle -sol -40 FILE');
    await (await page.$('#file-input')).uploadFile(sample);
    await waitForPlayer(page, 'After -5');
    assert.equal(await page.$eval('#level-number', (element) => element.value), '2');
    assert.equal(withoutSolves(await page.$eval('#levels', (element) => element.selectedOptions[0].textContent)), '2. gri 30 (line 24)');
    // At 1280 x 900 the run's status and Download are in sight, even scrolled.
    await waitForRun(page);
    await page.evaluate(() => window.scrollTo(0, document.body.scrollHeight));
    const status = await page.$eval('#download', (element) => element.getBoundingClientRect().toJSON());
    assert.ok(status.top >= 0 && status.bottom <= 900 && status.width > 0, `Download at ${JSON.stringify(status)}`);
    await page.evaluate(() => window.scrollTo(0, 0));
    await page.click('#transformation-3');
    await page.click('#level-next');
    await waitForPlayer(page, 'After -3');
    const address = new URL(page.url());
    assert.equal(address.searchParams.get('options'), '-3 -rle -sol -40');
    assert.equal(address.searchParams.get('level'), '3');
    // -8 shows the eight copies it writes.
    await page.click('#transformation-8');
    await page.waitForFunction(() => document.querySelectorAll('#eight-boards canvas').length === 8);
    assert.match(await page.$eval('#eight-boards figure:last-child canvas', (element) => element.getAttribute('aria-label')),
      /^Copy -7: \d+ by \d+ cells/);
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('the empty page, a width typed as -5, a binary file, and the screenshots', async () => {
    const { page, problems } = await openPage({ width: 390, height: 844 });
    assert.equal(await text(page, '#level-count'), 'No file open.');
    assert.equal(await page.$eval('#level-next', (element) => element.disabled), true);
    await page.type('#width', '-5');
    assert.equal(await page.$eval('#command-line', (element) => element.value), 'mirrorix -05 FILE');
    await page.$eval('#width', (element) => { element.value = ''; element.dispatchEvent(new Event('input', { bubbles: true })); });
    const png = Buffer.from('89504e470d0a1a0a0000000d4948445200000001', 'hex');
    fs.writeFileSync(path.join(outDir, 'picture.png'), png);
    await (await page.$('#file-input')).uploadFile(path.join(outDir, 'picture.png'));
    await page.waitForFunction(() => !document.getElementById('file-notice').hidden);
    assert.match(await text(page, '#file-notice'), /^picture\.png does not look like text/);
    await (await page.$('#file-input')).uploadFile(sample);
    await waitForPlayer(page, 'After -0');
    await waitForRun(page);
    await page.evaluate(() => window.scrollTo(0, 0));
    await page.screenshot({ path: path.join(outDir, 'page-phone-top.png'), fullPage: true });
    await page.click('#files-clear');
    assert.equal(await text(page, '#level-count'), 'No file open.');
    assert.equal(await page.$eval('#download', (element) => element.hidden), true);
    assert.deepEqual(problems, []);
    await page.close();
  });
});

// ---- The run's bar, focus and the files people bring: the last output
// withdrawn when a run starts, the phone layout with a long file name,
// focus never under the bar, UTF-16 files, and a Copy output too big to
// hand to the clipboard. ----

// Presses `key` (Tab or Shift+Tab) up to `presses` times from the focused
// control, until focus leaves the page: how many controls it reached, and
// those that lay under the bar at the top or below the screen.
async function controlsUnderTheBar(page, key, presses) {
  const hidden = [];
  let reached = 0;
  for (let i = 0; i < presses; i++) {
    if (key === 'Shift+Tab') {
      await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      await page.keyboard.up('Shift');
    } else {
      await page.keyboard.press(key);
    }
    const where = await page.evaluate(() => {
      const focused = document.activeElement;
      if (focused === null || focused === document.body) return null;
      const bar = document.getElementById('run-state').getBoundingClientRect();
      const box = focused.getBoundingClientRect();
      const inBar = focused.closest('#run-state') !== null;
      return { id: focused.id || `${focused.tagName} ${focused.name ?? ''}`, inBar,
        top: Math.round(box.top), bottom: Math.round(box.bottom), barBottom: Math.round(bar.bottom),
        height: window.innerHeight };
    });
    if (where === null) break;
    reached++;
    if (!where.inBar && (where.top < where.barBottom - 1 || where.top >= where.height)) hidden.push(where);
  }
  return { reached, hidden };
}

// Starts recording, each time the bar says "Running", what the page then
// offers of an output: the download, Copy output and the text shown.
async function recordRunStarts(page) {
  await page.evaluate(() => {
    window.runStarts = [];
    const message = document.getElementById('run-message');
    new MutationObserver(() => {
      if (!message.textContent.startsWith('Running')) return;
      const download = document.getElementById('download');
      window.runStarts.push({ download: !download.hidden, href: download.getAttribute('href'),
        copy: !document.getElementById('output-copy').hidden, shown: document.getElementById('output').textContent });
    }).observe(message, { childList: true, characterData: true, subtree: true });
  });
}

// Text of sample.txt as Windows editors save "Unicode" text.
function utf16(text, { bigEndian = false, mark = true } = {}) {
  const bytes = Buffer.from((mark ? '\ufeff' : '') + text, 'utf16le');
  return bigEndian ? bytes.swap16() : bytes;
}

describe('the bar, focus and the files people bring', () => {
  test('a new run withdraws the last output at once: no download, no copy, no text of it', async () => {
    const { page, problems } = await openPage();
    await (await page.$('#file-input')).uploadFile(sample);
    await waitForRun(page);
    const oldHref = await page.$eval('#download', (element) => element.href);
    await recordRunStarts(page);
    await page.click('#transformation-5');
    await page.waitForFunction(() => document.getElementById('command-line').value === 'mirrorix -5 sample.txt');
    await waitForRun(page);
    await page.click('#packing-rle');
    await page.waitForFunction(() => document.getElementById('command-line').value === 'mirrorix -5 -rle sample.txt');
    await waitForRun(page);
    const starts = await page.evaluate(() => window.runStarts);
    assert.ok(starts.length >= 2, `runs started: ${JSON.stringify(starts)}`);
    assert.deepEqual(starts.filter((start) => start.download || start.copy || start.shown !== ''), [],
      'the last run\'s output offered while the next one runs');
    // The old bytes are gone from the page, not just out of sight.
    assert.equal(await page.evaluate((href) => fetch(href).then(() => 'served', () => 'revoked'), oldHref), 'revoked');
    assert.equal(await page.$eval('#download', (element) => element.download), 'sample.t5.rle.txt');
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('at 390 x 844 with a long file name: no sideways scroll, a small bar, ellipsis on the name', async () => {
    const { page, problems } = await openPage({ width: 390, height: 844 });
    await page.setBypassCSP(true);
    await page.reload();
    await page.waitForFunction(() => window.mirrorix !== undefined);
    const name = 'Sokoban_levels_of_the_winter_holidays_revised_and_completed_by_everyone_who_played.txt';
    fs.copyFileSync(sample, path.join(outDir, name));
    const heights = [];
    await page.exposeFunction('noteBarHeight', (height) => heights.push(height));
    await page.evaluate(() => new ResizeObserver(() => window.noteBarHeight(
      document.getElementById('run-state').getBoundingClientRect().height)).observe(document.getElementById('run-state')));
    await (await page.$('#file-input')).uploadFile(path.join(outDir, name));
    await waitForPlayer(page, 'After -0');
    await waitForRun(page);
    const layout = await page.evaluate(() => {
      const link = document.getElementById('download');
      return { scrollWidth: document.documentElement.scrollWidth, width: document.documentElement.clientWidth,
        wide: [...document.querySelectorAll('body *')].filter((element) => element.getBoundingClientRect().right > window.innerWidth + 0.5)
          .map((element) => element.id || element.tagName),
        linkCut: link.scrollWidth > link.clientWidth, linkText: link.textContent };
    });
    assert.equal(layout.scrollWidth, layout.width, 'the page scrolls sideways');
    assert.deepEqual(layout.wide, [], 'elements wider than a phone screen');
    assert.ok(layout.linkCut, 'the download\'s name is cut to fit');
    assert.equal(layout.linkText, `Download ${name.replace(/\.txt$/, '.t0.txt')}`, 'the link keeps the whole name');
    await page.screenshot({ path: path.join(outDir, 'page-phone-long-name.png') });
    // Running (progress, message, Cancel) and done (message, Download, Copy
    // output) the bar takes at most a tenth of the screen.
    console.log(`# bar heights at 390 x 844: ${[...new Set(heights.map(Math.round))].join(', ')} px`);
    assert.ok(Math.max(...heights) <= 84, `bar heights ${heights.join(', ')} px`);
    // The solution and the messages scroll or wrap in ways a keyboard reaches.
    await page.click('#player-step');
    assert.deepEqual(await axeViolations(page), []);
    assert.deepEqual(problems, []);
    await page.close();
  });

  for (const { width, height } of [{ width: 390, height: 844 }, { width: 1280, height: 900 }]) {
    test(`at ${width} x ${height}, Tab and Shift+Tab never leave focus under the bar`, async () => {
      const { page, problems } = await openPage({ width, height });
      await (await page.$('#file-input')).uploadFile(sample);
      await waitForPlayer(page, 'After -0');
      await waitForRun(page);
      // From the end of the page back to the top, then down again.
      await page.evaluate(() => window.scrollTo(0, document.body.scrollHeight));
      await page.$eval('#output', (element) => element.focus({ preventScroll: true }));
      const up = await controlsUnderTheBar(page, 'Shift+Tab', 60);
      assert.deepEqual(up.hidden, [], 'Shift+Tab');
      await page.evaluate(() => window.scrollTo(0, 0));
      await page.$eval('#file-input', (element) => element.focus());
      const down = await controlsUnderTheBar(page, 'Tab', 60);
      assert.deepEqual(down.hidden, [], 'Tab');
      assert.ok(up.reached >= 20 && down.reached >= 20, `controls reached: ${up.reached} up, ${down.reached} down`);
      assert.deepEqual(problems, []);
      await page.close();
    });
  }

  test('UTF-16 files are named so, with no run, no download and no levels', async () => {
    const { page, problems } = await openPage();
    const levels = fs.readFileSync(sample, 'latin1');
    const cases = [
      { name: 'unicode-le.txt', bytes: utf16(levels), encoding: 'UTF-16LE' },
      { name: 'unicode-be.txt', bytes: utf16(levels, { bigEndian: true }), encoding: 'UTF-16BE' },
      { name: 'unmarked-le.txt', bytes: utf16(levels, { mark: false }), encoding: 'UTF-16LE' },
      { name: 'unmarked-be.txt', bytes: utf16(levels, { mark: false, bigEndian: true }), encoding: 'UTF-16BE' },
    ];
    for (const { name, bytes, encoding } of cases) {
      // After a good run, whose download must not stay on offer.
      await (await page.$('#file-input')).uploadFile(sample);
      await waitForRun(page);
      fs.writeFileSync(path.join(outDir, name), bytes);
      await (await page.$('#file-input')).uploadFile(path.join(outDir, name));
      await page.waitForFunction(() => /^Not run/.test(document.getElementById('run-message').textContent));
      assert.equal(await text(page, '#run-message'), `Not run: ${name} is UTF-16 text, which the tool does not read.`);
      assert.match(await text(page, '#file-notice'), new RegExp(`^${name} \\(${encoding}\\) is UTF-16 text`), name);
      assert.equal(await page.$eval('#download', (element) => element.hidden), true, `${name}: a download`);
      assert.equal(await page.$eval('#output-copy', (element) => element.hidden), true, `${name}: Copy output`);
      assert.equal(await page.$eval('#progress', (element) => element.hidden), true, `${name}: progress`);
      await page.waitForFunction(() => /UTF-16/.test(document.getElementById('level-message').textContent));
      assert.equal(await text(page, '#level-message'), `${name} is UTF-16 text: its levels cannot be read here.`);
    }
    // Beside a text file, the UTF-16 one alone is named; the text file's levels show.
    await page.evaluate((encoded, name) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File(['#####\n#@$.#\n#####\n'], 'a.txt'));
      transfer.items.add(new File([Uint8Array.from(atob(encoded), (c) => c.charCodeAt(0))], name));
      document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }, utf16(levels).toString('base64'), 'unicode.txt');
    await page.waitForFunction(() => /^Not run/.test(document.getElementById('run-message').textContent));
    assert.equal(await text(page, '#run-message'), 'Not run: unicode.txt is UTF-16 text, which the tool does not read.');
    assert.match(await text(page, '#file-notice'), /^unicode\.txt \(UTF-16LE\) is UTF-16 text/);
    await waitForPage(page, () => document.getElementById('level-count').textContent === 'of 1'
      && document.getElementById('board-before').width > 1, 60000);
    // A UTF-8 file with letters beyond Latin is text, and runs.
    await uploadText(page, 'utf8.txt', 'Title: Ελληνικά 日本語\n#####\n#@$.#\n#####\n');
    await waitForRun(page);
    assert.equal(await page.$eval('#file-notice', (element) => element.hidden), true);
    assert.match(await text(page, '#run-message'), /^Done/);
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('Copy output copies the text, and past 8 MB offers the download instead', { timeout: 300000 }, async () => {
    const { page, problems } = await openPage();
    // The clipboard as a recorder: what the page hands it, by length.
    await page.evaluate(() => {
      window.copied = [];
      Object.defineProperty(navigator.clipboard, 'writeText', {
        value: async (text) => { window.copied.push(text.length); },
      });
    });
    await (await page.$('#file-input')).uploadFile(sample);
    await waitForRun(page);
    await page.click('#output-copy');
    await page.waitForFunction(() => document.getElementById('output-copy').textContent === 'Copied');
    const small = runBinary(['sample.txt'], path.dirname(sample)).stdout.toString('utf8');
    assert.deepEqual(await page.evaluate(() => window.copied), [small.length]);

    // -8 writes over three times sample.txt's size: 2,000 copies make about 10 MB.
    const unit = fs.readFileSync(sample);
    fs.writeFileSync(path.join(outDir, 'copies-2000.txt'), Buffer.concat(Array.from({ length: 2000 }, () => unit)));
    await page.click('#transformation-8');
    await (await page.$('#file-input')).uploadFile(path.join(outDir, 'copies-2000.txt'));
    await page.waitForFunction(() => document.getElementById('command-line').value === 'mirrorix -8 copies-2000.txt');
    await waitForRun(page);
    const size = await page.evaluate(async () => (await (await fetch(document.getElementById('download').href)).arrayBuffer()).byteLength);
    assert.ok(size > 8 * 1024 * 1024, `the output has ${size} bytes`);
    await page.click('#output-copy');
    await page.waitForFunction(() => /too much to copy/.test(document.getElementById('run-message').textContent));
    assert.match(await text(page, '#run-message'), /^Done: \d+\.\d MB written, too much to copy .*: Download has all of it\.$/);
    assert.deepEqual(await page.evaluate(() => window.copied), [small.length], 'a clipboard write past the limit');
    assert.equal(await page.$eval('#download', (element) => element.hidden), false);
    assert.deepEqual(problems, []);
    await page.close();
  });
});

// ---- Titles in the level list come from the package's levels(), by the
// core's display rule: line ends at a lone CR, a UTF-8 byte-order mark, and
// a collection's own Title above its first board each leave every level its
// own title. ----

describe('level titles from the core', () => {
  // Three levels, each with a "Title:" line above its board (on lines 1, 6
  // and 11; the boards start on lines 2, 7 and 12).
  const titledAbove = [
    'Title: First', '#####', '#@$.#', '#####', '',
    'Title: Second', '######', '#@ $.#', '######', '',
    'Title: Third', '#######', '#@  $.#', '#######',
  ];
  const cases = [
    { name: 'lone-cr.txt', text: titledAbove.join('\r') + '\r' },
    { name: 'byte-order-mark.txt', text: '\ufeff' + titledAbove.join('\n') + '\n' },
    {
      // A collection's header names it above the first board; each level's
      // own Title stands right below its board.
      name: 'collection.sok',
      text: [
        '; A small collection', 'Title: The Collection', 'Author: Someone', '',
        '#####', '#@$.#', '#####', 'Title: First', '',
        '######', '#@ $.#', '######', 'Title: Second', 'Author: Someone', '',
        '#######', '#@  $.#', '#######', 'Title: Third', '',
      ].join('\r\n'),
      lines: [5, 10, 16],
    },
  ];

  test('each level of a file with lone CR, a byte-order mark or a .sok header has its own title', async () => {
    const { page, problems } = await openPage();
    for (const { name, text: content, lines = [2, 7, 12] } of cases) {
      fs.writeFileSync(path.join(outDir, name), content);
      await (await page.$('#file-input')).uploadFile(path.join(outDir, name));
      await waitForPage(page, (file) => document.getElementById('file-summary').textContent.startsWith(file) &&
        /^of \d+$/.test(document.getElementById('level-count').textContent), 60000, name);
      const entries = (await page.$$eval('#levels option', (options) => options.map((option) => option.textContent))).map(withoutSolves);
      assert.deepEqual(entries, ['First', 'Second', 'Third'].map((title, i) => `${i + 1}. ${title} (line ${lines[i]})`), name);
      await waitForRun(page);
      assert.match(await text(page, '#run-message'), /^Done/, name);
    }
    assert.deepEqual(problems, []);
    await page.close();
  });
});

// ---- Faults found when the page was tried as a person: files of one name,
// a failed run's levels, the tab order of Download, the download's name,
// searching titles, a file of 180,000 levels, and the banner. ----

// A small level titled `title`, in a file of its own named `name` in folder `folder` of outDir.
function levelFile(folder, name, title, row) {
  const dir = path.join(outDir, folder);
  fs.mkdirSync(dir, { recursive: true });
  const file = path.join(dir, name);
  fs.writeFileSync(file, `Title: ${title}\n#####\n${row}\n#####\nSolution: R\n`);
  return file;
}

// Drops files made in the page: [{name, text}].
async function dropFiles(page, files) {
  await page.evaluate((files) => {
    const transfer = new DataTransfer();
    for (const { name, text } of files) transfer.items.add(new File([text], name));
    document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, files);
}

const optionTexts = (page, selector) => page.$$eval(`${selector} option`, (options) => options.map((option) => option.textContent));

describe('as a person tried it', () => {
  test('files of one name are each run once, in their order, the clash is said, and the download is named for them', async () => {
    const { page, problems } = await openPage();
    const files = [levelFile('same-1', '000.txt', 'first', '#@$.#'), levelFile('same-2', '000.txt', 'second', '#.$@#'),
      levelFile('same-3', 'other.txt', 'third', '#@$ .#')];
    await (await page.$('#file-input')).uploadFile(...files);
    await waitForRun(page);
    const expected = runBinary(['same-1/000.txt', 'same-2/000.txt', 'same-3/other.txt'], outDir).stdout;
    assert.equal(await text(page, '#output'), expected.toString('latin1'));
    assert.equal(await page.$eval('#command-line', (element) => element.value), "mirrorix 000.txt '000 (2).txt' other.txt");
    assert.match(await text(page, '#file-notice'), /More than one file is named 000\.txt: .* the later one as 000 \(2\)\.txt\./);
    assert.deepEqual(await optionTexts(page, '#level-file'), ['000.txt', '000 (2).txt', 'other.txt']);
    // Each file's levels are its own.
    for (const [index, title] of [[0, 'first'], [1, 'second'], [2, 'third']]) {
      await page.select('#level-file', String(index));
      await waitForPage(page, (title) => [...document.querySelectorAll('#levels option')].some((option) => option.textContent.includes(title)), 30000, title);
    }
    assert.equal(await page.$eval('#download', (element) => element.download), 'mirrorix-3-files.t0.txt');
    await page.click('#transformation-5');
    await waitForRun(page);
    assert.equal(await page.$eval('#download', (element) => element.download), 'mirrorix-3-files.t5.txt');
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('a failed run takes its levels with it, and a good run brings them back; the banner only with a failure', { timeout: 120000 }, async () => {
    const { page, problems } = await openPage();
    const levelsGone = async (what) => {
      await waitForPage(page, () => /^No level is shown: the run failed/.test(document.getElementById('level-message').textContent), 30000);
      // The levels read for the file may come after the failure: they stay away.
      await new Promise((resolve) => setTimeout(resolve, 500));
      assert.deepEqual(await optionTexts(page, '#levels'), [], `${what}: the level list`);
      assert.equal(await text(page, '#level-count'), 'No levels.', what);
      assert.equal(await page.$eval('#board-after', (element) => element.width), 1, `${what}: no board drawn`);
      assert.equal(await page.$eval('#board-before', (element) => element.width), 1, `${what}: no board drawn`);
      assert.equal(await page.$eval('#player-step', (element) => element.disabled), true, `${what}: no player`);
    };
    await (await page.$('#file-input')).uploadFile(sample);
    await waitForPlayer(page, 'After -0');
    await waitForRun(page);
    assert.equal(await page.$eval('#stderr-heading', (element) => element.hidden), true, 'no messages after a good run');
    assert.equal(await text(page, '#stderr'), '');

    // A file name the run's folder cannot hold.
    await dropFiles(page, [{ name: '..', text: '#####\n#@$.#\n#####\n' }]);
    await waitForPage(page, () => /^The run failed/.test(document.getElementById('run-message').textContent), 30000);
    await levelsGone('a bad file name');

    // A bad width: the failure and its messages, banner and all; then the
    // width put right brings the levels back.
    await (await page.$('#file-input')).uploadFile(sample);
    await waitForPlayer(page, 'After -0');
    await page.type('#width', 'abc');
    await waitForRun(page);
    assert.match(await text(page, '#run-message'), /^Failed/);
    await levelsGone('a bad width');
    assert.equal(await page.$eval('#stderr-heading', (element) => element.hidden), false);
    assert.match(await text(page, '#stderr'), /^Sokoban transformation\..*\nFatal Error: invalid parameter: -abc\n$/);
    await page.click('#width', { clickCount: 3 });
    await page.keyboard.press('Backspace');
    await waitForRun(page);
    await waitForPlayer(page, 'After -0');
    assert.equal(await text(page, '#level-count'), 'of 3');
    assert.equal(await text(page, '#level-message'), '');
    assert.equal(await page.$eval('#stderr-heading', (element) => element.hidden), true);
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('Tab goes from the options straight to Download and Copy output', async () => {
    const { page, problems } = await openPage();
    await (await page.$('#file-input')).uploadFile(sample);
    await waitForRun(page);
    await page.focus('#command-copy');
    const reached = [];
    for (let i = 0; i < 2; i++) {
      await page.keyboard.press('Tab');
      reached.push(await page.evaluate(() => document.activeElement.id));
    }
    assert.deepEqual(reached, ['download', 'output-copy']);
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('the search box narrows the level list to the titles that hold its text, as one types', async () => {
    const { page, problems } = await openPage();
    await (await page.$('#file-input')).uploadFile(sample);
    await waitForPlayer(page, 'After -0');
    const cases = [
      { typed: 'GRI', want: ['2. gri 30 (line 24)', '3. gri 50 (line 42)'], count: '2 levels match.' },
      { typed: ' 5', want: ['3. gri 50 (line 42)'], count: '1 level matches.' },
      { typed: 'zz', want: [], count: '0 levels match.' },
    ];
    for (const { typed, want, count } of cases) {
      await page.click('#level-search', { clickCount: 3 });
      await page.keyboard.press('Backspace');
      await page.type('#level-search', typed);
      assert.deepEqual((await optionTexts(page, '#levels')).map(withoutSolves), want, typed);
      assert.equal(await text(page, '#level-search-count'), count, typed);
    }
    // The list's keys move through the levels it lists.
    await page.click('#level-search', { clickCount: 3 });
    await page.type('#level-search', 'gri');
    await page.focus('#levels');
    await page.keyboard.press('ArrowDown');
    assert.equal(await page.$eval('#level-number', (element) => element.value), '2');
    await page.keyboard.press('End');
    assert.equal(await page.$eval('#level-number', (element) => element.value), '3');
    await page.keyboard.press('Home');
    assert.equal(await page.$eval('#level-number', (element) => element.value), '2');
    await page.click('#level-search', { clickCount: 3 });
    await page.keyboard.press('Backspace');
    assert.equal((await optionTexts(page, '#levels')).length, 3);
    assert.equal(await page.$eval('#level-search', (element) => element.labels[0].textContent), 'Search titles');
    assert.deepEqual(problems, []);
    await page.close();
  });

  // Long tasks are wall-clock time, so a machine busy with other work can
  // stretch one now and then; a stall in the page shows on every try. Up to
  // three tries, each on a fresh page, and the best counts.
  test('a 21 MB file of 180,000 levels is run and listed with no main-thread task over 100 ms', { timeout: 900000 }, async () => {
    const board = ['##########', '##########', '##########', '##### ####', '##  $ . ##', '## $    ##',
      '#   .  .##', '#  # $@ ###', '##########', '##########'];
    const levels = 180000;
    const file = path.join(outDir, 'boxoban-180000.txt');
    const parts = [];
    for (let i = 0; i < levels; i++) parts.push(`; ${i}\n${board.join('\n')}\n\n`);
    fs.writeFileSync(file, parts.join(''));
    const size = fs.statSync(file).size;
    assert.ok(size > 20 * 1024 * 1024, `${size} bytes`);
    const longest = [];
    for (let attempt = 0; attempt < 3 && !(longest.length > 0 && Math.min(...longest) <= 100); attempt++) {
      const { page, problems } = await openPage();
      await watchLongTasks(page);
      await (await page.$('#file-input')).uploadFile(file);
      await waitForPage(page, (text) => document.getElementById('level-count').textContent === text, 300000, `of ${levels}`);
      await waitForRun(page);
      await waitForPage(page, () => document.getElementById('counter').textContent === 'This level has no solution.', 60000);
      longest.push(await longestTask(page));
      assert.deepEqual(await page.$eval('#levels', (element) => element.options[0].textContent), '1. 0 (line 2)');
      assert.deepEqual(problems, []);
      await page.close();
    }
    console.log(`# 180,000 levels: longest main-thread tasks ${longest.join(', ')} ms`);
    assert.ok(Math.min(...longest) <= 100, `longest tasks ${longest.join(', ')} ms`);
  });
});

describe('whether the stored solutions solve their levels', () => {
  test('each listed level shows how many of its solutions solve it, replayed in the worker; axe-core finds nothing', async () => {
    const page = await browser.newPage();
    await page.setBypassCSP(true);  // axe is added as a script of its own
    const problems = [];
    page.on('pageerror', (error) => problems.push(error.message));
    await page.setViewport({ width: 1280, height: 900 });
    await page.goto(pageUrl);
    await page.waitForFunction(() => window.mirrorix !== undefined);
    const board = '#####\n#@$.#\n#####\n';
    const levels = [
      { title: 'two good', solutions: ['R', 'RLR'], want: '✓ 2/2 solve' },
      { title: 'one of two', solutions: ['L', 'R'], want: '✗ 1/2 solve' },
      { title: 'none stored', solutions: [], want: '' },
      { title: 'blocked', solutions: ['U'], want: '✗ 0/1 solve' },
      { title: 'short', solutions: ['RL'], want: '✓ 1/1 solve' },
      { title: 'pushes past', solutions: ['LR'], want: '✗ 0/1 solve' },
    ];
    const file = levels.map(({ title, solutions }) => `Title: ${title}\n${board}${solutions.map((moves) => `Solution: ${moves}\n`).join('')}\n`).join('');
    await uploadText(page, 'solves.txt', file);
    await waitForPage(page, () => [...document.querySelectorAll('#levels option')].some((option) => option.textContent.includes('solve')), 30000);
    const entries = await optionTexts(page, '#levels');
    const lines = [2, 9, 16, 21, 27, 33];
    assert.deepEqual(entries, levels.map(({ title, want }, i) => `${i + 1}. ${title} (line ${lines[i]})${want === '' ? '' : ` ${want}`}`));
    assert.deepEqual(await axeViolations(page), []);
    assert.deepEqual(problems, []);
    await page.close();
  });
});

describe('duplicates over every file opened', () => {
  test('groups of one Unique-Id across drops, the symmetry and start of each, a pair drawn alike, Start again; axe-core at two widths', { timeout: 180000 }, async () => {
    const { createMirrorix } = await import(pathToFileURL(path.join(pageDir, 'npm/index.js')));
    const mx = await createMirrorix();
    // A board with no symmetry of its own, the same turned by -5, the same
    // with the player elsewhere in its area, and another board.
    const alpha = ['#######', '#@ $ .#', '# #   #', '#######'];
    const turned = mx.transformBoard(alpha, 5);
    const moved = ['#######', '# @$ .#', '# #   #', '#######'];
    const other = ['######', '#@$ .#', '######'];
    const file = (levels) => levels.map(([title, rows]) => `Title: ${title}\n${rows.join('\n')}\n\n`).join('');
    const ids = [alpha, turned, moved].map((rows) => mx.identify(rows));
    assert.equal(new Set(ids.map((id) => id.uniqueId)).size, 1, 'one Unique-Id');
    const symmetry = (rows) => mx.compose(ids[0].orientation, mx.inverse(mx.identify(rows).orientation));
    assert.deepEqual(mx.transformBoard(alpha, symmetry(turned)), turned, 'the symmetry carries the first onto the member');

    const page = await browser.newPage();
    await page.setBypassCSP(true);  // axe is added as a script of its own
    const problems = [];
    page.on('pageerror', (error) => problems.push(error.message));
    await page.setViewport({ width: 1280, height: 900 });
    await page.goto(pageUrl);
    await page.waitForFunction(() => window.mirrorix !== undefined);
    await page.click('#duplicates-open summary');
    await uploadText(page, 'dup-one.txt', file([['alpha', alpha], ['other', other]]));
    await waitForPage(page, () => /no two levels share/.test(document.getElementById('duplicates-summary').textContent), 30000);
    await dropFiles(page, [{ name: 'dup-two.txt', text: file([['alpha turned', turned], ['alpha moved', moved]]) }]);
    await waitForPage(page, () => /1 group of levels/.test(document.getElementById('duplicates-summary').textContent), 30000);
    assert.equal(await text(page, '#duplicates-summary'), '2 files, 4 levels: 1 group of levels with one Unique-Id.');
    assert.equal(await text(page, '#duplicate-groups h3'), `Unique-Id ${ids[0].uniqueId}: 3 levels`);
    const names = ['', 'the same way round', 'turned by -1 (horizontal flip)', 'turned by -2 (vertical flip)', 'turned by -3 (rotate 180°)',
      'turned by -4 (diagonal flip \\)', 'turned by -5 (rotate 90° left)', 'turned by -6 (rotate 90° right)', 'turned by -7 (diagonal flip /)'];
    const entries = await page.$$eval('#duplicate-groups button', (buttons) => buttons.map((button) => button.textContent));
    assert.deepEqual(entries, [
      'dup-one.txt, level 1 "alpha" (line 2): the first',
      `dup-two.txt, level 1 "alpha turned" (line 2): ${names[symmetry(turned) + 1]}, same start`,
      `dup-two.txt, level 2 "alpha moved" (line ${turned.length + 4}): ${names[symmetry(moved) + 1]}, another start`,
    ]);

    // The turned member drawn beside the first, turned back: the same picture.
    const buttons = await page.$$('#duplicate-groups button');
    await buttons[1].click();
    await waitForPage(page, () => !document.getElementById('duplicate-pair').hidden &&
      document.getElementById('duplicate-member').width > 1, 30000);
    const first = await boardLabel(page, 'duplicate-first');
    const member = await boardLabel(page, 'duplicate-member');
    assert.equal(first, describedBoard('The group\'s first level', alpha));
    assert.equal(member, describedBoard('The level picked, turned to match', alpha));
    const pixels = await page.evaluate(() => ['duplicate-first', 'duplicate-member']
      .map((id) => document.getElementById(id).toDataURL()));
    assert.equal(pixels[0], pixels[1], 'the two pictures are alike');
    for (const { width, height } of [{ width: 1280, height: 900 }, { width: 390, height: 844 }]) {
      await page.setViewport({ width, height });
      assert.deepEqual(await axeViolations(page), [], `${width} x ${height}`);
    }
    await page.setViewport({ width: 1280, height: 900 });
    const section = await page.$('#duplicates');
    await section.screenshot({ path: path.join(outDir, 'duplicates.png') });

    // Start again forgets both files; the next file starts a new collection.
    await page.click('#duplicates-restart');
    await waitForPage(page, () => document.getElementById('duplicates-summary').textContent === 'No file opened yet.', 10000);
    assert.equal(await page.$$eval('#duplicate-groups *', (elements) => elements.length), 0);
    await dropFiles(page, [{ name: 'dup-three.txt', text: file([['alpha again', alpha]]) }]);
    await waitForPage(page, () => /^1 file, 1 level: no two levels share/.test(document.getElementById('duplicates-summary').textContent), 30000);
    assert.deepEqual(problems, []);
    await page.close();
  });

  // The fixtures and, when it is beside the clone, every file of the shared corpus.
  function corpusFiles() {
    const under = (dir) => fs.readdirSync(dir, { recursive: true }).filter((name) => name.endsWith('.txt')).sort()
      .map((name) => path.join(dir, name));
    const shared = path.join(root, '../shared/corpus');
    return [...under(path.join(root, 'tests/corpus')), ...(fs.existsSync(shared) ? under(shared) : [])];
  }

  // The page with its duplicates view open, recording its long tasks and the
  // values its progress bar shows.
  async function openDuplicates() {
    const { page, problems } = await openPage({ width: 1280, height: 900 });
    await page.click('#duplicates-open summary');
    await watchLongTasks(page);
    await page.evaluate(() => {
      window.progressSeen = [];
      const watch = () => {
        const bar = document.getElementById('duplicates-progress');
        if (!bar.hidden && bar.value !== window.progressSeen.at(-1)) window.progressSeen.push(bar.value);
        requestAnimationFrame(watch);
      };
      watch();
    });
    return { page, problems };
  }

  test('every corpus file dropped at once gives the groups, symmetries and starts mirrorix-id gives', { timeout: 300000 }, async () => {
    const files = corpusFiles();
    const identityCommand = path.join(path.dirname(binary), 'mirrorix-id');
    const table = execFileSync(identityCommand, ['--duplicates', ...files], { maxBuffer: 1 << 30 }).toString('latin1')
      .split('\n').filter((line) => line !== '').slice(1).map((line) => line.split('\t'));
    // Groups as the command lists them (the first member has no `first`),
    // each member as the page ends its entry.
    const groups = [];
    for (const [, line, , , uniqueId, first, symmetry, sameStart] of table) {
      if (first === '') groups.push({ uniqueId, members: [] });
      const turn = symmetry === '0' ? 'the same way round' : `turned by -${symmetry}`;
      groups.at(-1).members.push(`(line ${line}): ${first === '' ? 'the first' : `${turn}, ${sameStart === 'yes' ? 'same' : 'another'} start`}`);
    }
    const { page, problems } = await openDuplicates();
    await (await page.$('#file-input')).uploadFile(...files);
    await waitForPage(page, (count) => new RegExp(`^${count} files, `).test(document.getElementById('duplicates-summary').textContent) &&
      document.getElementById('duplicates-progress').hidden, 240000, files.length);
    const summary = await text(page, '#duplicates-summary');
    assert.match(summary, groups.length === 0 ? /no two levels share/ : new RegExp(`: ${groups.length} groups? of levels`), summary);
    const shown = await page.$$eval('#duplicate-groups h3', (headings) => headings.map((heading) => ({
      heading: heading.textContent,
      members: [...heading.nextElementSibling.querySelectorAll('button')].map((button) =>
        button.textContent.replace(/^.*(\(line \d+\): )/, '$1').replace(/(turned by -\d) \([^)]*\)/, '$1')),
    })));
    assert.deepEqual(shown, groups.slice(0, shown.length).map(({ uniqueId, members }) => ({
      heading: `Unique-Id ${uniqueId}: ${members.length} levels${members.length > 20 ? ', the first 20 listed' : ''}`,
      members: members.slice(0, 20),
    })));
    assert.equal(shown.length, Math.min(groups.length, 50));
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('a file of 100,000 levels gives its groups in the worker, with a progress bar, the page never frozen', { timeout: 600000 }, async () => {
    // Boxoban levels repeated: the shared corpus's hard levels when they are
    // beside the clone, else the fixture's 20.
    const shared = path.join(root, '../shared/corpus/boxoban-hard');
    const sources = fs.existsSync(shared) ? fs.readdirSync(shared).sort().map((name) => path.join(shared, name))
      : [path.join(root, 'tests/corpus/boxoban/hard-000-first-20.txt')];
    const texts = sources.map((file) => fs.readFileSync(file, 'latin1'));
    const perRound = texts.reduce((sum, text) => sum + text.split('\n').filter((line) => line.startsWith(';')).length, 0);
    const rounds = Math.ceil(100000 / perRound);
    const { createMirrorix } = await import(pathToFileURL(path.join(pageDir, 'npm/index.js')));
    const mx = await createMirrorix();
    const round = Buffer.from(texts.join(''), 'latin1');
    const distinct = new Set();
    const ids = mx.identities(round);
    ids.uniqueIds.forEach((id, i) => { if (ids.hasIdentity[i]) distinct.add(id); });

    const { page, problems } = await openDuplicates();
    const started = Date.now();
    await uploadText(page, 'boxoban-100k.txt', texts.join('').repeat(rounds));
    await waitForPage(page, () => /groups? of levels/.test(document.getElementById('duplicates-summary').textContent), 540000);
    const seconds = (Date.now() - started) / 1000;
    const longest = await longestTask(page);
    console.log(`# duplicates of ${rounds * perRound} levels in the page: ${seconds.toFixed(1)} s, longest main-thread task ${longest} ms`);
    assert.equal(await text(page, '#duplicates-summary'),
      `1 file, ${rounds * perRound} levels: ${distinct.size} groups of levels with one Unique-Id, the first 50 shown.`);
    const seen = await page.evaluate(() => window.progressSeen);
    assert.ok(seen.filter((value) => value > 0 && value < 1).length >= 2, `progress shown: ${seen.join(' ')}`);
    assert.ok(seen.every((value, i) => i === 0 || value >= seen[i - 1]), `progress rises: ${seen.join(' ')}`);
    assert.equal(await page.$eval('#duplicates-progress', (bar) => bar.hidden), true, 'the bar goes when the groups come');
    // The level list and the groups (a thousand entries) are drawn on the
    // page's thread too; half a second is where a person sees it freeze.
    assert.ok(longest < 500, `longest main-thread task ${longest} ms`);
    assert.deepEqual(problems, []);
    await page.close();
  });
});
