// window.mirrorix: the tool's command line for scripts, run by the
// WebAssembly build in a Web Worker (mirrorix-worker.js). The page uses it,
// and so can anyone from the browser console or a test:
//
//   const {stdout, stderr, status} = await mirrorix.run(['-5', 'a.txt'], {'a.txt': bytes});
//
// `stdout` holds exactly the bytes the binary writes for the same arguments
// and files, `stderr` its text and `status` its exit status.
'use strict';

(() => {
  const workerUrl = new URL('mirrorix-worker.js', document.currentScript.src);
  const worker = new Worker(workerUrl);
  const pending = new Map();
  let nextId = 1;

  worker.onmessage = (event) => {
    const message = event.data;
    const call = pending.get(message.id);
    if (call === undefined) return;
    if ('progress' in message) {
      if (call.onProgress) call.onProgress(message.progress);
      return;
    }
    pending.delete(message.id);
    if ('error' in message) {
      const error = new Error(message.error.message);
      error.name = message.error.name;
      call.reject(error);
    } else {
      call.resolve(message.result);
    }
  };
  worker.onerror = (event) => {
    const error = new Error(`the worker failed: ${event.message}`);
    for (const call of pending.values()) call.reject(error);
    pending.clear();
  };

  function request(kind, payload, onProgress) {
    return new Promise((resolve, reject) => {
      const id = nextId++;
      pending.set(id, { resolve, reject, onProgress });
      worker.postMessage({ ...payload, id, kind });
    });
  }

  function asBytes(value, what) {
    if (value instanceof Uint8Array) return value;
    if (value instanceof ArrayBuffer) return new Uint8Array(value);
    throw new TypeError(`${what} must be a Uint8Array`);
  }

  function fileEntries(files) {
    const entries = files instanceof Map ? [...files] : Object.entries(files ?? {});
    return entries.map(([name, bytes]) => [String(name), asBytes(bytes, `file ${name}`)]);
  }

  // Runs the tool with `args` (the arguments after the program name, exactly
  // as on a command line) on `files` (file name to Uint8Array, an object or a
  // Map; names are relative paths in the run's working folder). Resolves to
  // {stdout: Uint8Array, stderr: string, status: number}. `onProgress`, if
  // given, receives the fraction of the input read so far. Rejects on bad
  // arguments and should the WebAssembly module itself fail.
  async function run(args = [], files = {}, { onProgress } = {}) {
    if (!Array.isArray(args) || !args.every((arg) => typeof arg === 'string')) {
      throw new TypeError('args must be an array of strings');
    }
    return request('run', { args, files: fileEntries(files) }, onProgress);
  }

  // Reads the levels of one file with the tool's level model. Resolves to
  // {levels: [{line}], view(index, transformation), close()}, where
  // view resolves to {before, after, solutions}: the board rows as the tool
  // draws them untransformed and under `transformation` (0 to 8), and the
  // level's solutions as the tool writes them then.
  async function openLevels(bytes) {
    const { book, levels } = await request('openLevels', { bytes: asBytes(bytes, 'bytes') });
    return {
      levels,
      view: (index, transformation) => request('viewLevel', { book, index, transformation }),
      close: () => request('closeLevels', { book }),
    };
  }

  window.mirrorix = Object.freeze({ run, openLevels });
})();
