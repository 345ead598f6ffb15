// The page's Web Worker, a module worker: it holds the npm package mirrorix
// (npm/index.js, the public C++ interface compiled to WebAssembly) and calls
// it off the main thread, so a large file never freezes the page. It answers
// the requests of mirrorix-api.js: `run` (the command line's arguments on
// files given by name, with progress), and `openLevels`/`viewLevel`/
// `checkLevels`/`closeLevels` (the levels of a file as the package's levels()
// reads them: titles by the core's display rule, rows and solutions, and
// whether the solutions solve them).
import { createMirrorix, encodeText, MirrorixError } from './npm/index.js';
import './board.js';

const { MirrorixBoard } = self;

// Progress is reported at most this often (fraction of the input read).
const PROGRESS_STEP = 0.01;

let loading = null;
let nextBookId = 1;
const books = new Map();

// The package's instance, loaded at the first request; a failed load (a
// fetch failing while the machine is busy) is tried again at the next.
function load() {
  if (loading === null) {
    loading = createMirrorix();
    loading.catch(() => { loading = null; });
  }
  return loading;
}

// ---------------------------------------------------------------------------
// Runs: the package's runCommandLine, the library's own walk over the
// arguments (banner, usage, options, files, messages), over the run's files.

// The run's files as a folder tree: Map of name to bytes, or to a folder
// (another Map). Names are relative paths, so a run's arguments can reach
// nothing but its own files.
function fileTree(files) {
  const root = new Map();
  for (const [name, bytes] of files) {
    const parts = name.split('/');
    if (parts.some((part) => part === '' || part === '.' || part === '..')) {
      throw new TypeError(`file names must be relative paths without "." or "..": ${JSON.stringify(name)}`);
    }
    let folder = root;
    for (const [index, part] of parts.entries()) {
      const last = index === parts.length - 1;
      const found = folder.get(part);
      // Such as "a" and "a/b", which would need "a" to be a file and a folder.
      if (found !== undefined && (last || !(found instanceof Map))) {
        throw new TypeError(`cannot place the file ${JSON.stringify(name)} beside the others`);
      }
      if (last) {
        folder.set(part, bytes);
      } else {
        if (found === undefined) folder.set(part, new Map());
        folder = folder.get(part);
      }
    }
  }
  return root;
}

// The bytes of the file that the argument `path` names, as the command line
// opens it in the run's folder; undefined for no file (a folder is none).
function lookUp(tree, path) {
  if (path === '' || path.startsWith('/')) return undefined;
  const trail = [tree];
  for (const part of path.split('/')) {
    const here = trail[trail.length - 1];
    if (part === '' || part === '.') {
      if (!(here instanceof Map)) return undefined;
    } else if (part === '..') {
      if (!(here instanceof Map) || trail.length === 1) return undefined;
      trail.pop();
    } else {
      const next = here instanceof Map ? here.get(part) : undefined;
      if (next === undefined) return undefined;
      trail.push(next);
    }
  }
  const found = trail[trail.length - 1];
  return found instanceof Map ? undefined : found;
}

function joined(chunks) {
  if (chunks.length === 1) return chunks[0];
  const bytes = new Uint8Array(chunks.reduce((size, chunk) => size + chunk.length, 0));
  let offset = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, offset);
    offset += chunk.length;
  }
  return bytes;
}

// Runs the command line with `args` (the arguments after the program name)
// on `files` ([name, bytes] pairs), each argument that names no option
// looked up in their folder tree. Returns {stdout, stderr, status,
// messages}, as the binary writes them, the messages with their kinds.
function runCommandLine(mx, args, files, reportProgress) {
  const tree = fileTree(files);
  const chunks = [];
  let reported = 0;
  const onProgress = ({ runBytesRead, runBytesExpected }) => {
    const fraction = runBytesExpected > 0 ? Math.min(1, runBytesRead / runBytesExpected) : 1;
    if (fraction - reported >= PROGRESS_STEP) {
      reported = fraction;
      reportProgress(fraction);
    }
  };
  const { status, stderr, messages } = mx.runCommandLine(args, (name) => lookUp(tree, name), {
    onOutput: (chunk) => chunks.push(chunk),
    onProgress,
  });
  return { stdout: joined(chunks), stderr, status, messages };
}

// ---------------------------------------------------------------------------
// Levels.

// A text of the package (UTF-8, a byte outside it kept as a lone surrogate)
// as the page shows text: UTF-8 where it is valid, else Windows-1252, the
// usual encoding of older level files.
const windows1252 = new TextDecoder('windows-1252');
function shown(text) {
  return /[\udc80-\udcff]/.test(text) ? windows1252.decode(encodeText(text)) : text;
}

// The levels of `bytes` kept in the worker for views, and a list of them for
// the page as columns, one entry per level: first and last board line, drawn
// width and height, and the titles joined in one string with each title's
// length. Typed arrays and one string cross to the page as a few blocks of
// memory, where an array of 180,000 small objects would take the page's
// thread a second or more to take in. A board too large for memory gives no
// levels and the failure "out of memory".
function openLevels(mx, bytes) {
  let levels = [];
  let failure = '';
  try {
    levels = mx.levels(bytes);
  } catch (error) {
    if (!(error instanceof RangeError)) throw error;
    failure = 'out of memory';
  }
  const id = nextBookId++;
  books.set(id, levels);
  const count = levels.length;
  const columns = {
    line: new Uint32Array(count),
    last: new Uint32Array(count),
    width: new Uint32Array(count),
    height: new Uint32Array(count),
    titleLength: new Uint32Array(count),
  };
  const titles = [];
  for (const [i, level] of levels.entries()) {
    const title = shown(level.title);
    columns.line[i] = level.firstLine;
    columns.last[i] = level.lastLine;
    columns.width[i] = level.width;
    columns.height[i] = level.height;
    columns.titleLength[i] = title.length;
    titles.push(title);
  }
  return { book: id, count, columns, titles: titles.join(''), failure };
}

// A level's view: its board drawn as the command line draws it, unturned
// (`before`) and under `transformation` (`after`; with 8 the first of the
// eight copies, the board as it stands), its solutions as plain moves turned
// with it (under 8 they stay as they are), and both boards read into cells
// here (`boards`), off the page's thread. {tooBig, width, height} for a board
// of more than `maxCells` cells; {outOfMemory} for one memory cannot draw.
function viewLevel(mx, id, index, transformation, maxCells) {
  const levels = books.get(id);
  if (levels === undefined) throw new RangeError('these levels were closed');
  const level = levels[index];
  if (level === undefined || !Number.isInteger(transformation) || transformation < 0 || transformation > 8) {
    throw new RangeError(`no level ${index} or transformation ${transformation}`);
  }
  const { width, height } = level;
  if (width * height > maxCells) return { tooBig: true, width, height };
  const symmetry = transformation === 8 ? mx.Symmetry.identity : transformation;
  try {
    const before = mx.transformBoard(level.rows, mx.Symmetry.identity);
    const after = mx.transformBoard(level.rows, symmetry);
    const solutions = level.solutions.map((solution) => mx.transformMoves(solution.moves, symmetry));
    const boards = { before: MirrorixBoard.parse(before), after: MirrorixBoard.parse(after) };
    return { before, after, solutions, boards };
  } catch (error) {
    if (error instanceof RangeError) return { outOfMemory: true };
    throw error;
  }
}

// Whether the stored solutions of levels `indices` solve them, replayed by
// the package on the boards as read: for each, how many solutions it has
// and how many of them solve it. A solution the replay cannot read solves
// nothing.
function checkLevels(mx, id, indices) {
  const levels = books.get(id);
  if (levels === undefined) throw new RangeError('these levels were closed');
  const solutions = new Uint32Array(indices.length);
  const solved = new Uint32Array(indices.length);
  for (const [k, index] of indices.entries()) {
    const level = levels[index];
    if (level === undefined) throw new RangeError(`no level ${index}`);
    solutions[k] = level.solutions.length;
    for (const solution of level.solutions) {
      try {
        if (mx.replay(level.rows, solution.moves).solved) solved[k]++;
      } catch (error) {
        if (!(error instanceof RangeError || error instanceof MirrorixError)) throw error;
      }
    }
  }
  return { solutions, solved };
}

// ---------------------------------------------------------------------------
// Duplicates: the levels of every file collected so far, grouped by
// Unique-Id. The page shows at most this many groups, and this many
// levels of each: a list of thousands would hold up its thread.
const SHOWN_GROUPS = 50;
const SHOWN_MEMBERS = 20;

let collected = [];  // [{name, levels, identities}] in the order the files came

function hexId(id) {
  return id.toString(16).toUpperCase().padStart(16, '0');
}

// Adds a file to the collection and returns the groups of levels that
// share a Unique-Id ({groups, files, levels, groupCount}): each group's
// levels in file order, each with its file, title, line, the symmetry that
// carries the group's first level onto it (compose(orientation(first),
// inverse(orientation(level)))) and whether that turn gives its start too.
// `onProgress(done)` hears the share of the work done; reading the levels
// takes about twice as long as identifying them.
function collect(mx, name, bytes, onProgress) {
  let levels = [];
  let identities = null;
  const share = (from, to) => ({ onProgress: (done) => onProgress(from + (to - from) * done) });
  try {
    levels = mx.levels(bytes, share(0, 0.65));
    identities = mx.identities(bytes, share(0.65, 0.97));
  } catch (error) {
    if (!(error instanceof RangeError)) throw error;
    levels = [];
  }
  collected.push({ name, levels, identities });
  return duplicateGroups(mx);
}

function duplicateGroups(mx) {
  const byId = new Map();
  let levelCount = 0;
  for (const [file, { levels, identities }] of collected.entries()) {
    levelCount += levels.length;
    if (identities === null) continue;
    for (let index = 0; index < levels.length; index++) {
      if (!identities.hasIdentity[index]) continue;
      const id = identities.uniqueIds[index];
      if (!byId.has(id)) byId.set(id, []);
      byId.get(id).push({ file, index, orientation: identities.orientations[index] });
    }
  }
  const all = [...byId].filter(([, members]) => members.length > 1);
  const groups = all.slice(0, SHOWN_GROUPS).map(([id, members]) => {
    const first = members[0];
    const firstStart = mx.identify(collected[first.file].levels[first.index].rows)?.orientedStart;
    return {
      uniqueId: hexId(id),
      size: members.length,
      members: members.slice(0, SHOWN_MEMBERS).map(({ file, index, orientation }) => {
        const level = collected[file].levels[index];
        return {
          file,
          fileName: collected[file].name,
          index,
          title: shown(level.title),
          line: level.firstLine,
          symmetry: mx.compose(first.orientation, mx.inverse(orientation)),
          sameStart: mx.identify(level.rows)?.orientedStart === firstStart,
        };
      }),
    };
  });
  return { groups, groupCount: all.length, files: collected.length, levels: levelCount };
}

// The group's first level as drawn, and level `index` of file `file` turned
// back by `symmetry` (the symmetry that carries the first onto it), so
// that the two stand alike; both read into cells for the page.
function duplicatePair(mx, first, member, symmetry) {
  const firstLevel = collected[first.file]?.levels[first.index];
  const memberLevel = collected[member.file]?.levels[member.index];
  if (firstLevel === undefined || memberLevel === undefined) throw new RangeError('no such collected level');
  return {
    first: MirrorixBoard.parse(mx.transformBoard(firstLevel.rows, mx.Symmetry.identity)),
    member: MirrorixBoard.parse(mx.transformBoard(memberLevel.rows, mx.inverse(symmetry))),
  };
}

// ---------------------------------------------------------------------------
// Requests.

// Bytes from the page: a Uint8Array, or a Blob (a File) read here.
async function bytesOf(data) {
  return data instanceof Blob ? new Uint8Array(await data.arrayBuffer()) : data;
}

async function handle(request, reply) {
  const mx = await load();
  switch (request.kind) {
    case 'run': {
      const files = await Promise.all(request.files.map(async ([name, data]) => [name, await bytesOf(data)]));
      const result = runCommandLine(mx, request.args, files, (fraction) => reply({ progress: fraction }));
      // The page's download: a Blob made here, since making one of many
      // megabytes would hold up the page's thread.
      result.blob = new Blob([result.stdout], { type: 'text/plain' });
      reply({ result }, [result.stdout.buffer]);
      return;
    }
    case 'openLevels': {
      const result = openLevels(mx, await bytesOf(request.bytes));
      reply({ result }, Object.values(result.columns).map((column) => column.buffer));
      return;
    }
    case 'viewLevel': {
      const result = viewLevel(mx, request.book, request.index, request.transformation, request.maxCells ?? 1e6);
      const boards = result.boards === undefined ? [] : [result.boards.before, result.boards.after];
      reply({ result }, boards.map((board) => board.cells.buffer));
      return;
    }
    case 'checkLevels': {
      const result = checkLevels(mx, request.book, request.indices);
      reply({ result }, [result.solutions.buffer, result.solved.buffer]);
      return;
    }
    case 'collect':
      reply({ result: collect(mx, request.name, await bytesOf(request.bytes), (done) => reply({ progress: done })) });
      return;
    case 'forgetCollected':
      collected = [];
      reply({ result: null });
      return;
    case 'duplicatePair': {
      const result = duplicatePair(mx, request.first, request.member, request.symmetry);
      reply({ result }, [result.first.cells.buffer, result.member.cells.buffer]);
      return;
    }
    case 'closeLevels':
      books.delete(request.book);
      reply({ result: null });
      return;
    default:
      throw new Error(`unknown request ${request.kind}`);
  }
}

// Requests are handled one at a time in the order they came, each waiting
// for the one before to end, reading of a File included: a request never
// overtakes an earlier one (Start again after a file of the duplicates
// forgets that file too). A run holds the thread until it ends; the page
// keeps runs, level views and duplicates in workers of their own. The
// handler is set at once, before the WebAssembly is loaded, so that no early
// request finds none.
let queue = Promise.resolve();
self.onmessage = (event) => {
  queue = queue.then(() => answer(event.data));
};

async function answer(request) {
  const reply = (message, transfer = []) => self.postMessage({ id: request.id, ...message }, transfer);
  try {
    await handle(request, reply);
  } catch (error) {
    // Bad requests are TypeError or RangeError. Anything else came out of the
    // package or its WebAssembly (a trap) and may have left it in any state:
    // the next request starts a fresh instance.
    if (!(error instanceof TypeError || error instanceof RangeError)) {
      loading = null;
      books.clear();
      collected = [];
    }
    const fromModule = typeof WebAssembly.Exception === 'function' && error instanceof WebAssembly.Exception;
    const message = fromModule ? 'the tool stopped on an unexpected C++ exception' : error.message || String(error);
    reply({ error: { name: error.name || 'Error', message } });
  }
}
