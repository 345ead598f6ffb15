// The page's Web Worker: holds the WebAssembly build of the tool and runs it
// off the main thread, so a large file never freezes the page. It answers the
// requests of mirrorix-api.js: `run` (the command line on in-memory files,
// with progress), and `openLevels`/`viewLevel`/`closeLevels` (the levels of a
// file as the tool's level model reads them).
'use strict';

importScripts('mirrorix-core.js', 'board.js');

// Standard output of a run is written to this in-memory file.
const STDOUT_PATH = '/mirrorix-stdout';
// Progress is reported at most this often (fraction of the input read).
const PROGRESS_STEP = 0.01;

let modulePromise = null;
let runNumber = 0;
let nextBookId = 1;
const books = new Map();

function loadModule() {
  if (modulePromise === null) modulePromise = createMirrorixModule();
  return modulePromise;
}

// A file name of `files` as a path inside the run's folder; names are
// relative paths, so one run's files can never replace anything else.
function checkedParts(name) {
  const parts = name.split('/');
  if (parts.some((part) => part === '' || part === '.' || part === '..')) {
    throw new TypeError(`file names must be relative paths without "." or "..": ${JSON.stringify(name)}`);
  }
  return parts;
}

function writeInputFile(FS, folder, name, bytes) {
  const parts = checkedParts(name);
  let path = folder;
  try {
    for (const part of parts.slice(0, -1)) {
      path += '/' + part;
      if (!FS.analyzePath(path).exists) FS.mkdir(path);
    }
    path += '/' + parts[parts.length - 1];
    FS.writeFile(path, bytes);
  } catch {
    // Such as "a" and "a/b", which would need "a" to be a file and a folder.
    throw new TypeError(`cannot place the file ${JSON.stringify(name)} beside the others`);
  }
  return path;
}

// Counts every byte the tool reads from the file at `path`, by wrapping the
// read operation of that one file node of the in-memory file system.
function countReads(FS, path, onRead) {
  const node = FS.lookupPath(path).node;
  const plain = node.stream_ops;
  node.stream_ops = Object.assign({}, plain, {
    read(stream, buffer, offset, length, position) {
      const count = plain.read(stream, buffer, offset, length, position);
      onRead(count);
      return count;
    },
  });
}

function removeTree(FS, path) {
  for (const name of FS.readdir(path)) {
    if (name === '.' || name === '..') continue;
    const child = path + '/' + name;
    if (FS.isDir(FS.stat(child).mode)) {
      removeTree(FS, child);
    } else {
      FS.unlink(child);
    }
  }
  FS.rmdir(path);
}

// The bytes the run will read: the size of every file argument that names
// one of the files (a file named twice is read twice).
function bytesToRead(FS, args) {
  let total = 0;
  for (const arg of args) {
    if (arg.startsWith('-')) continue;
    const found = FS.analyzePath(arg);
    if (found.exists && FS.isFile(found.object.mode)) total += found.object.usedBytes;
  }
  return total;
}

function runTool(Module, args, files, reportProgress) {
  const FS = Module.FS;
  const folder = `/run${++runNumber}`;
  FS.mkdir(folder);
  try {
    let read = 0;
    let total = 0;
    let reported = 0;
    const onRead = (count) => {
      read += count;
      const fraction = total > 0 ? Math.min(1, read / total) : 1;
      if (fraction - reported >= PROGRESS_STEP) {
        reported = fraction;
        reportProgress(fraction);
      }
    };
    for (const [name, bytes] of files) countReads(FS, writeInputFile(FS, folder, name, bytes), onRead);
    FS.chdir(folder);
    total = bytesToRead(FS, args);
    const outcome = Module.runTool(args, STDOUT_PATH);
    const stdout = FS.readFile(STDOUT_PATH);
    return { stdout, stderr: outcome.stderr, status: outcome.status };
  } finally {
    FS.chdir('/');
    removeTree(FS, folder);
    if (FS.analyzePath(STDOUT_PATH).exists) FS.truncate(STDOUT_PATH, 0);
  }
}

// The title a person reads for each level. Files put "Title:" lines either
// above each board or below it; the level model gives a level the lines
// below its board. A file whose first board has a "Title:" line above it
// puts them above: each level then takes the one between the previous board
// and its own. Otherwise the model's title holds, or else the nearest plain
// text line above the board (such as "; 12").
function levelTitles(bytes, levels) {
  const lines = new TextDecoder('windows-1252').decode(bytes).split('\n');
  const looksLikeMoves = /^[lurdLURD0-9()\s]+$/;
  const above = (from, to) => {
    let plain = '';
    for (let line = to - 1; line > from; line--) {
      const text = (lines[line - 1] ?? '').trim();
      const titled = /^title\s*:\s*(.*)$/i.exec(text);
      if (titled) return { title: titled[1], plain };
      if (plain === '' && text !== '' && !looksLikeMoves.test(text) && !/^[A-Za-z ]+:/.test(text)) {
        plain = text.replace(/^[;'#\s]+/, '');
      }
    }
    return { title: '', plain };
  };
  const found = levels.map((level, index) => above(index === 0 ? 0 : levels[index - 1].last, level.line));
  const titlesAbove = found.length > 0 && found[0].title !== '';
  return levels.map((level, index) => (titlesAbove ? found[index].title : level.title) || found[index].plain);
}

function openLevels(Module, bytes) {
  const book = new Module.LevelBook(bytes);
  const id = nextBookId++;
  books.set(id, book);
  const levels = book.list();
  const titles = levelTitles(bytes, levels);
  levels.forEach((level, index) => { level.title = titles[index]; });
  return { book: id, levels, failure: book.failure() };
}

// A level's view, with its boards read into cells here (`boards.before`,
// `boards.after`), off the page's thread.
function viewLevel(id, index, transformation, maxCells) {
  const book = books.get(id);
  if (book === undefined) throw new RangeError('these levels were closed');
  const view = book.view(index, transformation, maxCells);
  if (view === null) throw new RangeError(`no level ${index} or transformation ${transformation}`);
  if (view.before !== undefined) {
    view.boards = { before: MirrorixBoard.parse(view.before), after: MirrorixBoard.parse(view.after) };
  }
  return view;
}

function closeLevels(id) {
  const book = books.get(id);
  if (book !== undefined) book.delete();
  books.delete(id);
}

async function handle(request, reply) {
  const Module = await loadModule();
  switch (request.kind) {
    case 'run': {
      const result = runTool(Module, request.args, request.files, (fraction) => reply({ progress: fraction }));
      reply({ result }, [result.stdout.buffer]);
      return;
    }
    case 'openLevels':
      reply({ result: openLevels(Module, request.bytes) });
      return;
    case 'viewLevel': {
      const result = viewLevel(request.book, request.index, request.transformation, request.maxCells ?? 1e6);
      const boards = result.boards === undefined ? [] : [result.boards.before, result.boards.after];
      reply({ result }, boards.map((board) => board.cells.buffer));
      return;
    }
    case 'closeLevels':
      closeLevels(request.book);
      reply({ result: null });
      return;
    default:
      throw new Error(`unknown request ${request.kind}`);
  }
}

// Requests are handled one at a time in the order they came: a run holds the
// thread until it ends, and the module's file system is shared by all. The
// page keeps runs and level views in workers of their own.
self.onmessage = async (event) => {
  const request = event.data;
  const reply = (message, transfer = []) => self.postMessage({ id: request.id, ...message }, transfer);
  try {
    await handle(request, reply);
  } catch (error) {
    // Bad requests are TypeError or RangeError. Anything else came out of the
    // module (a trap, an uncaught C++ exception) and may have left it in any
    // state: the next request starts a fresh one.
    if (!(error instanceof TypeError || error instanceof RangeError)) {
      modulePromise = null;
      books.clear();
    }
    const fromModule = typeof WebAssembly.Exception === 'function' && error instanceof WebAssembly.Exception;
    const message = fromModule ? 'the tool stopped on an unexpected C++ exception' : error.message || String(error);
    reply({ error: { name: error.name || 'Error', message } });
  }
};
