// window.mirrorix: the tool's command line for scripts, run by the npm
// package mirrorix (the tool's WebAssembly build) in module workers
// (mirrorix-worker.js). The page uses it, and so can anyone from the browser
// console or a test:
//
//   const {stdout, stderr, status, messages} = await mirrorix.run(['-5', 'a.txt'], {'a.txt': bytes});
//
// `stdout` holds exactly the bytes the binary writes for the same arguments
// and files, `stderr` its text and `status` its exit status.
//
// Runs and level views have a worker each, so a long run never holds up a
// board. A run in progress cannot be interrupted inside the module: stopping
// one (an AbortSignal) ends its worker, and the next request starts another.
'use strict';

(() => {
  const workerUrl = new URL('mirrorix-worker.js', document.currentScript.src);

  function abortError() {
    return new DOMException('the request was cancelled', 'AbortError');
  }

  // One worker and the requests sent to it. `stop` ends the worker with
  // every request it holds (they reject with AbortError); the next request
  // starts a fresh worker.
  class Lane {
    constructor() {
      this.worker = null;
      this.pending = new Map();
      this.nextId = 1;
      this.generation = 0;  // counts the workers started; state lives in one
      this.answered = false;  // whether the current worker has answered yet
      this.restarts = 0;
    }

    start() {
      const worker = new Worker(workerUrl, { type: 'module' });
      this.generation++;
      worker.onmessage = (event) => {
        if (worker !== this.worker) return;
        this.answered = true;
        this.restarts = 0;
        const message = event.data;
        const call = this.pending.get(message.id);
        if (call === undefined) return;
        if ('progress' in message) {
          if (call.onProgress) call.onProgress(message.progress);
          return;
        }
        this.pending.delete(message.id);
        if ('error' in message) {
          const error = new Error(message.error.message);
          error.name = message.error.name;
          call.reject(error);
        } else {
          call.resolve(message.result);
        }
      };
      worker.onerror = (event) => {
        event.preventDefault();
        if (worker !== this.worker) return;
        // A worker that fails before it answers anything failed to load (a
        // script fetch can fail while the machine is busy): a fresh one gets
        // the same requests, twice at most in a row.
        if (!this.answered && this.restarts < 2) {
          this.restarts++;
          worker.terminate();
          this.start();
          for (const call of this.pending.values()) this.worker.postMessage(call.message);
          return;
        }
        this.fail(new Error(`the worker failed: ${event.message}`));
      };
      this.worker = worker;
      this.answered = false;
    }

    fail(error) {
      this.worker?.terminate();
      this.worker = null;
      const calls = [...this.pending.values()];
      this.pending.clear();
      for (const call of calls) call.reject(error);
    }

    stop() { this.fail(abortError()); }

    request(kind, payload, { onProgress, signal } = {}) {
      return new Promise((resolve, reject) => {
        if (signal?.aborted) {
          reject(abortError());
          return;
        }
        if (this.worker === null) this.start();
        const id = this.nextId++;
        const onAbort = () => { if (this.pending.has(id)) this.stop(); };
        const settle = (done) => (value) => {
          signal?.removeEventListener('abort', onAbort);
          done(value);
        };
        const message = { ...payload, id, kind };
        this.pending.set(id, { resolve: settle(resolve), reject: settle(reject), onProgress, message });
        signal?.addEventListener('abort', onAbort);
        this.worker.postMessage(message);
      });
    }
  }

  // The level list is built on the page's thread this many levels at a
  // time, each piece a task of its own, so a file of 180,000 levels never
  // holds the page for long.
  const LIST_PIECE = 10000;

  const nextTask = () => new Promise((resolve) => setTimeout(resolve, 0));

  // The list of levels from the worker's columns (openLevels there), built
  // piece by piece.
  async function levelList({ count, columns, titles }, signal) {
    const list = [];
    let offset = 0;
    for (let start = 0; start < count; start += LIST_PIECE) {
      if (start > 0) await nextTask();
      if (signal?.aborted) throw abortError();
      const end = Math.min(count, start + LIST_PIECE);
      for (let i = start; i < end; i++) {
        const length = columns.titleLength[i];
        list.push({
          line: columns.line[i],
          last: columns.last[i],
          title: titles.slice(offset, offset + length),
          width: columns.width[i],
          height: columns.height[i],
        });
        offset += length;
      }
    }
    return list;
  }

  const runs = new Lane();
  const levels = new Lane();
  const duplicates = new Lane();

  // The duplicates view: files collected one by one (name and bytes, a
  // Uint8Array or a Blob), each adding to the ones before; resolves to
  // {groups, groupCount, files, levels}: the groups of levels with one
  // Unique-Id over every file collected (the first 50 groups and 20 levels
  // of each; groupCount counts them all), each level as {file, fileName,
  // index, title, line, symmetry, sameStart}: `symmetry` carries the group's
  // first level onto it, `sameStart` says whether it gives its start too.
  // `onProgress(done)`, if given, hears the share of the file's work done.
  function collect(name, bytes, { onProgress } = {}) {
    return duplicates.request('collect', { name: String(name), bytes: asBytes(bytes, 'bytes') }, { onProgress });
  }

  // Forgets every file collected.
  function forgetCollected() {
    return duplicates.worker === null ? Promise.resolve(null) : duplicates.request('forgetCollected', {});
  }

  // The boards of a group's first level and of one member turned back by
  // its `symmetry`, read as MirrorixBoard.parse reads rows: {first, member}.
  function duplicatePair(first, member) {
    return duplicates.request('duplicatePair', {
      first: { file: first.file, index: first.index },
      member: { file: member.file, index: member.index },
      symmetry: member.symmetry,
    });
  }

  // Bytes as the worker takes them: a Uint8Array, or a Blob (a File), which
  // crosses to the worker as a handle and is read there, off the page's thread.
  function asBytes(value, what) {
    if (value instanceof Uint8Array || value instanceof Blob) return value;
    if (value instanceof ArrayBuffer) return new Uint8Array(value);
    throw new TypeError(`${what} must be a Uint8Array or a Blob`);
  }

  function fileEntries(files) {
    const entries = files instanceof Map ? [...files] : Object.entries(files ?? {});
    return entries.map(([name, bytes]) => [String(name), asBytes(bytes, `file ${name}`)]);
  }

  // Runs the tool with `args` (the arguments after the program name, exactly
  // as on a command line) on `files` (file name to Uint8Array, an object or a
  // Map; names are relative paths in the run's working folder; a Blob or File
  // is read in the worker). Resolves to {stdout: Uint8Array, stderr: string,
  // status: number, messages, blob}, `messages` the lines of stderr as
  // [{kind, text}] (kind "banner", "usage" or "fatal", as the package's
  // runCommandLine gives them), `blob` holding stdout's bytes as a Blob made in the
  // worker (making one of many megabytes would hold up the page's thread). `onProgress`, if
  // given, receives the fraction of the input read so far. `signal` (an
  // AbortSignal) cancels the run, and every other run not yet finished, with
  // an AbortError. Rejects on bad arguments and should the module fail.
  async function run(args = [], files = {}, { onProgress, signal } = {}) {
    if (!Array.isArray(args) || !args.every((arg) => typeof arg === 'string')) {
      throw new TypeError('args must be an array of strings');
    }
    return runs.request('run', { args, files: fileEntries(files) }, { onProgress, signal });
  }

  // Reads the levels of one file with the package's levels(). Resolves to
  // {levels: [{line, last, title, width, height}], failure, view(index,
  // transformation, {maxCells}), close()}: each level's first and last board
  // line, its title by the core's display rule, and its drawn size;
  // `failure` is "" or why no level could be read ("out of memory"). view
  // resolves to {before, after, solutions}: the board rows as the tool draws
  // them untransformed and under `transformation` (0 to 8; 8 shows the first
  // of the eight copies), and the level's solutions as plain moves turned
  // with it, with `boards` {before, after} read as MirrorixBoard.parse
  // reads rows; or {tooBig, width, height} for a board of more than
  // `maxCells` cells (default 1,000,000), or {outOfMemory}. check(indices)
  // resolves to {solutions, solved} (Uint32Arrays, one entry per index): how
  // many stored solutions each level has, and how many of them solve it. A view asked for
  // while another waits replaces it: the one replaced rejects with
  // AbortError, so the newest view comes next. `signal` cancels the reading:
  // that ends the levels' worker, closing every other open file too.
  // `bytes` is a Uint8Array or a Blob.
  async function openLevels(bytes, { signal } = {}) {
    const payload = { bytes: asBytes(bytes, 'bytes') };
    const answer = await levels.request('openLevels', payload, { signal });
    const generation = levels.generation;
    const { book, failure } = answer;
    let list;
    try {
      list = await levelList(answer, signal);
    } catch (error) {
      // Cancelled while the list was built: the worker lets its levels go.
      if (levels.worker !== null && levels.generation === generation) levels.request('closeLevels', { book }).catch(() => null);
      throw error;
    }
    let inFlight = null;
    let waiting = null;  // {args, resolve, reject}
    const next = () => {
      if (waiting === null) return;
      const { args, resolve, reject } = waiting;
      waiting = null;
      inFlight = levels.request('viewLevel', args).then(resolve, reject).finally(() => {
        inFlight = null;
        next();
      });
    };
    const view = (index, transformation, { maxCells = 1e6 } = {}) => new Promise((resolve, reject) => {
      waiting?.reject(abortError());
      waiting = { args: { book, index, transformation, maxCells }, resolve, reject };
      if (inFlight === null) next();
    });
    // Whether the stored solutions of levels `indices` solve them:
    // {solutions, solved}, two Uint32Arrays, one entry per index.
    const check = (indices) => levels.request('checkLevels', { book, indices: Array.from(indices) });
    return {
      levels: list,
      failure,
      view,
      check,
      // Levels whose worker has ended are gone already.
      close: async () => {
        if (levels.worker === null || levels.generation !== generation) return null;
        return levels.request('closeLevels', { book }).catch(() => null);
      },
    };
  }

  window.mirrorix = Object.freeze({ run, openLevels, collect, forgetCollected, duplicatePair });
})();
