// Mirrorix for JavaScript: Sokoban level files with every board turned by one
// of the eight symmetries of the square and its solutions turned with it, as
// the mirrorix command writes them. The rules are the C++ library's public
// interface compiled to WebAssembly (mirrorix-wasm.js and .wasm); this entry
// loads it in Node and in browsers and gives it a JavaScript shape:
//
//   import { createMirrorix } from 'mirrorix';
//   const mx = await createMirrorix();
//   const turned = mx.rewrite(bytes, '-5 -rle');   // Uint8Array in, Uint8Array out
//   for (const level of mx.levels(bytes)) console.log(level.title, level.width, level.height);
//   const { uniqueIds } = mx.identities(bytes);    // a BigUint64Array, one id per level
//   const { status, stdout, messages } = mx.runCommandLine(['-5', 'a.txt'], { 'a.txt': bytes });  // the whole command line
//
// Bytes go in and come out as Uint8Array, byte for byte the command line's.
// Texts (titles, rows, moves) are strings decoded from UTF-8, each byte that
// is not part of valid UTF-8 kept as a lone surrogate U+DC80 to U+DCFF (as
// Python's "surrogateescape" does); encodeText gives the bytes back.
import createMirrorixModule from './mirrorix-wasm.js';

// The eight symmetries of the square, valued by their option numbers (-0 to -7).
export const Symmetry = Object.freeze({
  identity: 0, // -0: unchanged
  flipTopBottom: 1, // -1: rows in reverse order ("Horizontal flip")
  flipLeftRight: 2, // -2: each row reversed ("Vertical flip")
  rotate180: 3, // -3: a half turn
  transpose: 4, // -4: mirrored on the diagonal from the top left
  rotateLeft: 5, // -5: a quarter turn counter-clockwise
  rotateRight: 6, // -6: a quarter turn clockwise
  antiTranspose: 7, // -7: mirrored on the diagonal from the top right
});

// A bad option; the message is the command line's (the text after "Fatal
// Error: "), such as "invalid parameter: -9".
export class MirrorixError extends Error {
  constructor(message) {
    super(message);
    this.name = 'MirrorixError';
  }
}

// ---------------------------------------------------------------------------
// Text: UTF-8 with the bytes that are not UTF-8 kept as lone surrogates.

const strictUtf8 = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true });
const utf8Encoder = new TextEncoder();

// `bytes` as a string: UTF-8, a byte of no valid UTF-8 sequence as U+DC00 + byte.
export function decodeText(bytes) {
  if (bytes.length <= 64) {
    let ascii = true;
    for (let i = 0; i < bytes.length; i++) {
      if (bytes[i] >= 0x80) {
        ascii = false;
        break;
      }
    }
    if (ascii) return String.fromCharCode.apply(null, bytes);
  }
  try {
    return strictUtf8.decode(bytes);
  } catch {
    return decodeEscaped(bytes);
  }
}

// The length of the valid UTF-8 sequence at `bytes[i]`, or 0.
function sequenceLength(bytes, i) {
  const b0 = bytes[i];
  const trail = (k, low = 0x80, high = 0xbf) => i + k < bytes.length && bytes[i + k] >= low && bytes[i + k] <= high;
  if (b0 < 0x80) return 1;
  if (b0 >= 0xc2 && b0 <= 0xdf) return trail(1) ? 2 : 0;
  if (b0 >= 0xe0 && b0 <= 0xef) {
    // No overlong forms (E0 needs A0..BF), no surrogates (ED needs 80..9F).
    const low = b0 === 0xe0 ? 0xa0 : 0x80;
    const high = b0 === 0xed ? 0x9f : 0xbf;
    return trail(1, low, high) && trail(2) ? 3 : 0;
  }
  if (b0 >= 0xf0 && b0 <= 0xf4) {
    const low = b0 === 0xf0 ? 0x90 : 0x80;
    const high = b0 === 0xf4 ? 0x8f : 0xbf;
    return trail(1, low, high) && trail(2) && trail(3) ? 4 : 0;
  }
  return 0;
}

function decodeEscaped(bytes) {
  const parts = [];
  let start = 0; // the valid stretch not yet decoded
  let i = 0;
  while (i < bytes.length) {
    const length = sequenceLength(bytes, i);
    if (length > 0) {
      i += length;
      continue;
    }
    if (start < i) parts.push(strictUtf8.decode(bytes.subarray(start, i)));
    parts.push(String.fromCharCode(0xdc00 + bytes[i]));
    i += 1;
    start = i;
  }
  if (start < bytes.length) parts.push(strictUtf8.decode(bytes.subarray(start)));
  return parts.join('');
}

// The bytes of `text` as UTF-8, a lone surrogate U+DC80 to U+DCFF as its
// byte: encodeText(decodeText(bytes)) gives `bytes` back. Other lone
// surrogates become U+FFFD, as TextEncoder writes them.
export function encodeText(text) {
  if (typeof text !== 'string') throw new TypeError(`expected a string, not ${describe(text)}`);
  if (!/[\udc80-\udcff]/.test(text)) return utf8Encoder.encode(text);
  const parts = [];
  let size = 0;
  let start = 0;
  const flush = (end) => {
    if (start < end) {
      const part = utf8Encoder.encode(text.slice(start, end));
      parts.push(part);
      size += part.length;
    }
  };
  for (let i = 0; i < text.length; i++) {
    const unit = text.charCodeAt(i);
    if (unit >= 0xdc80 && unit <= 0xdcff && !(i > 0 && isHighSurrogate(text.charCodeAt(i - 1)))) {
      flush(i);
      parts.push(Uint8Array.of(unit & 0xff));
      size += 1;
      start = i + 1;
    }
  }
  flush(text.length);
  const bytes = new Uint8Array(size);
  let offset = 0;
  for (const part of parts) {
    bytes.set(part, offset);
    offset += part.length;
  }
  return bytes;
}

function isHighSurrogate(unit) {
  return unit >= 0xd800 && unit <= 0xdbff;
}

function describe(value) {
  if (value === null) return 'null';
  if (typeof value === 'object') return value.constructor?.name ?? 'object';
  return typeof value;
}

// ---------------------------------------------------------------------------
// Loading the WebAssembly.

const wasmUrl = new URL('./mirrorix-wasm.wasm', import.meta.url);
let compiled; // the promise of the compiled WebAssembly.Module, shared by every createMirrorix

function isNode() {
  return typeof process === 'object' && typeof process.versions?.node === 'string';
}

async function compileWasm() {
  if (isNode() && wasmUrl.protocol === 'file:') {
    const { readFile } = await import('node:fs/promises');
    return WebAssembly.compile(await readFile(wasmUrl));
  }
  const response = fetch(wasmUrl);
  if (typeof WebAssembly.compileStreaming === 'function') {
    try {
      return await WebAssembly.compileStreaming(response);
    } catch (error) {
      // A server that sends the file without the type application/wasm:
      // compiled from its bytes below. Other failures stand.
      if (!(error instanceof TypeError)) throw error;
    }
  }
  const answer = await response;
  if (!answer.ok) throw new Error(`cannot load ${wasmUrl}: ${answer.status} ${answer.statusText}`);
  return WebAssembly.compile(await answer.arrayBuffer());
}

// Loads the WebAssembly (compiled once, however often this is called) and
// resolves to a Mirrorix: an instance with memory of its own.
export async function createMirrorix() {
  compiled ??= compileWasm();
  compiled.catch(() => {
    compiled = undefined; // a later call tries again
  });
  const wasm = await compiled;
  // The module glue waits for receiveInstance alone: an instance that cannot
  // be made (its memory refused, say) must end the wait with the error.
  let instantiationFailed;
  const failure = new Promise((_, reject) => {
    instantiationFailed = reject;
  });
  const core = await Promise.race([
    createMirrorixModule({
      instantiateWasm(imports, receiveInstance) {
        WebAssembly.instantiate(wasm, imports).then((instance) => receiveInstance(instance, wasm), instantiationFailed);
        return {};
      },
    }),
    failure,
  ]);
  // Node's fs writes the output of rewrites into file descriptors.
  const fs = isNode() ? await import('node:fs') : undefined;
  return new Mirrorix(core, fs);
}

// ---------------------------------------------------------------------------
// The interface.

const optionFields = new Set(['args', 'symmetry', 'allEight', 'boards', 'solutions', 'groups', 'width']);
// Bytes of level records handed over at a time.
const levelBatchBytes = 1 << 20;

// null without `onProgress`, else a function of the last line read (from 1)
// that hands `onProgress` the share of the lines of `bytes` read, at most 1.
function lineProgress(bytes, onProgress) {
  if (onProgress === undefined) return null;
  if (typeof onProgress !== 'function') throw new TypeError('onProgress is a function');
  // Lines end as the reader ends them: at LF, CR LF or a lone CR.
  let lines = 1;
  for (let i = 0; i < bytes.length; i++) {
    if (bytes[i] === 10 || (bytes[i] === 13 && bytes[i + 1] !== 10)) lines++;
  }
  return (line) => onProgress(Math.min(1, line / lines));
}

function toBytes(input, name) {
  if (input instanceof Uint8Array) return input;
  if (input instanceof ArrayBuffer) return new Uint8Array(input);
  if (ArrayBuffer.isView(input)) return new Uint8Array(input.buffer, input.byteOffset, input.byteLength);
  const hint = typeof input === 'string' ? ' (encode text first: encodeText(text) or new TextEncoder().encode(text))' : '';
  throw new TypeError(`${name} is a Uint8Array, not ${describe(input)}${hint}`);
}

// A growing output. It is handed out as a view of its first `size` bytes
// rather than copied to its exact size: fresh memory costs most of all where
// the kernel must clear each page first, and the pages of the unused tail
// were never touched.
class Output {
  constructor(expected) {
    this.bytes = new Uint8Array(expected);
    this.size = 0;
  }
  add(chunk) {
    if (chunk.length > this.bytes.length - this.size) {
      const larger = new Uint8Array(Math.max(this.size + chunk.length, this.bytes.length * 2));
      larger.set(this.bytes.subarray(0, this.size));
      this.bytes = larger;
    }
    this.bytes.set(chunk, this.size);
    this.size += chunk.length;
  }
  take() {
    return this.bytes.subarray(0, this.size);
  }
}

class Mirrorix {
  #core;
  #fs;

  // The names of the choices by their values, the message kinds and the
  // largest width, as the C++ library holds them (mirrorix/options.h,
  // symmetry.h, command_line.h).
  #names;

  constructor(core, fs) {
    this.#core = core;
    this.#fs = fs;
    this.#names = core.choiceNames();
    // Symmetry is exported before any WebAssembly is loaded, so it is
    // written out above; the library's names are the ones that count.
    const symmetryNames = Object.keys(Symmetry);
    if (this.#names.symmetries.some((name, number) => symmetryNames[number] !== name || Symmetry[name] !== number)) {
      throw new Error(`the package's Symmetry (${symmetryNames}) is not the library's (${this.#names.symmetries})`);
    }
    this.Symmetry = Symmetry;
    this.MirrorixError = MirrorixError;
    this.version = core.version;
  }

  // The value of a call's outcome, or the error it stands for; `callbackError`
  // is what a callback of the caller threw.
  #unwrap(outcome, callbackError) {
    if (outcome.kind === undefined) return outcome.value;
    if (outcome.kind === 'mirrorix') throw new MirrorixError(outcome.error);
    if (outcome.kind === 'memory') throw new RangeError('out of memory');
    throw callbackError;
  }

  #symmetry(value, name = 'symmetry') {
    if (!Number.isInteger(value)) {
      throw new TypeError(`${name} is an integer 0 to 7 (such as Symmetry.rotateLeft), not ${describe(value)}`);
    }
    // Beyond the range of a C++ int: out of range all the same.
    if (Math.abs(value) >= 2 ** 31) throw new MirrorixError(`invalid symmetry: ${value}`);
    return this.#unwrap(this.#core.symmetry(value));
  }

  #applyArguments(fields, args) {
    let list;
    if (typeof args === 'string') {
      list = args.split(/\s+/).filter((argument) => argument !== '');
    } else if (Array.isArray(args)) {
      list = args;
      for (const argument of list) {
        if (typeof argument !== 'string') throw new TypeError(`an argument is a string, not ${describe(argument)}`);
      }
    } else {
      throw new TypeError(`args is a string or an array of strings, not ${describe(args)}`);
    }
    return this.#unwrap(this.#core.applyArguments(fields, list));
  }

  // mirrorix::Options as plain numbers from what a caller gives: the command
  // line's spellings (a string split at blanks, or an array), or an object
  // of named fields, its `args` read first.
  #options(options) {
    let fields = this.#core.defaultOptions();
    if (options === undefined || options === null) return fields;
    if (typeof options === 'string' || Array.isArray(options)) return this.#applyArguments(fields, options);
    if (typeof options !== 'object') {
      throw new TypeError(`options are a string, an array of strings or an object, not ${describe(options)}`);
    }
    for (const key of Object.keys(options)) {
      if (!optionFields.has(key)) throw new TypeError(`unknown option field: ${key}`);
    }
    const { args, symmetry, allEight, boards, solutions, groups, width } = options;
    if (args !== undefined) fields = this.#applyArguments(fields, args);
    if (symmetry !== undefined) fields.symmetry = this.#symmetry(symmetry);
    for (const [name, value] of [['allEight', allEight], ['groups', groups]]) {
      if (value === undefined) continue;
      if (typeof value !== 'boolean') throw new TypeError(`${name} is a boolean, not ${describe(value)}`);
      fields[name] = value;
    }
    for (const [name, value, names] of [['boards', boards, this.#names.boards], ['solutions', solutions, this.#names.solutions]]) {
      if (value === undefined) continue;
      if (typeof value !== 'string') throw new TypeError(`${name} is a string, not ${describe(value)}`);
      const index = names.indexOf(value);
      if (index < 0) {
        throw new MirrorixError(`invalid ${name}: ${JSON.stringify(value)} (${names.slice(0, -1).join(', ')} or ${names.at(-1)})`);
      }
      fields[name] = index;
    }
    if (width !== undefined) {
      if (!Number.isInteger(width)) throw new TypeError(`width is an integer, not ${describe(width)}`);
      if (width < 0) throw new MirrorixError(`invalid width: ${width}`);
      fields.width = Math.min(width, this.#names.maxWidth);
    }
    return fields;
  }

  // Runs the streaming rewrite: `next()` gives the next input chunk
  // (undefined at the end), `onChunk(view)` takes each output chunk (a view
  // valid only during the call), `onProgress(bytesRead)` hears of each read.
  #run(options, next, onChunk, onProgress) {
    const fields = this.#options(options);
    const core = this.#core;
    let failure;
    let pending = new Uint8Array(0);
    let ended = false;
    const pull = (address, capacity) => {
      try {
        let filled = 0;
        while (filled < capacity) {
          if (pending.length === 0) {
            if (ended) break;
            const chunk = next();
            if (chunk === undefined) {
              ended = true;
              break;
            }
            pending = chunk;
            continue;
          }
          const count = Math.min(capacity - filled, pending.length);
          // The memory may have grown while next() ran: its view is taken now.
          core.HEAPU8.set(pending.subarray(0, count), address + filled);
          pending = pending.subarray(count);
          filled += count;
        }
        return filled;
      } catch (error) {
        failure = error;
        return -1;
      }
    };
    const push = (view) => {
      try {
        onChunk(view);
        return true;
      } catch (error) {
        failure = error;
        return false;
      }
    };
    const progress =
      onProgress &&
      ((bytesRead) => {
        try {
          onProgress(bytesRead);
          return true;
        } catch (error) {
          failure = error;
          return false;
        }
      });
    this.#unwrap(core.rewriteStream(fields, pull, push, progress), failure);
  }

  // A function writing each chunk of output into the file descriptor `fd`
  // with fs.writeSync straight from the WebAssembly memory, which counts in
  // `counter.size` the bytes written.
  #descriptorWriter(fd, counter) {
    if (!Number.isInteger(fd) || fd < 0) throw new TypeError(`fd is a file descriptor (an integer), not ${describe(fd)}`);
    if (this.#fs === undefined) throw new TypeError('fd needs Node\'s fs: there is no file descriptor here');
    const { writeSync } = this.#fs;
    return (view) => {
      // writeSync may write less than it is given (a pipe, a signal).
      for (let at = 0; at < view.length;) at += writeSync(fd, view, at, view.length - at);
      counter.size += view.length;
    };
  }

  // What `mirrorix OPTIONS FILE` writes for a file of the bytes `input`; with
  // `fd`, written into that file descriptor as it is made (no output array
  // is built) and the count of bytes written returned.
  rewrite(input, options, { onProgress, fd } = {}) {
    const bytes = toBytes(input, 'input');
    if (onProgress !== undefined && typeof onProgress !== 'function') throw new TypeError('onProgress is a function');
    let given = false;
    const next = () => {
      if (given) return undefined;
      given = true;
      return bytes;
    };
    if (fd !== undefined) {
      const counter = { size: 0 };
      this.#run(options, next, this.#descriptorWriter(fd, counter), onProgress);
      return counter.size;
    }
    const output = new Output(this.#core.expectedOutputSize(bytes.length));
    this.#run(options, next, (view) => output.add(view), onProgress);
    return output.take();
  }

  // The same rewrite of input given in pieces: `chunks` is an iterable of
  // Uint8Array (an array, a generator reading a file), pulled as the rewrite
  // needs more. With `onOutput`, each piece of output is handed to it as it
  // is made (a Uint8Array of its own) and the count of output bytes is
  // returned; with `fd`, the output is written into that file descriptor as
  // rewrite() writes it and the count is returned; with neither, the whole
  // output is returned.
  rewriteChunks(chunks, options, { onOutput, onProgress, fd } = {}) {
    if (chunks instanceof Uint8Array || chunks instanceof ArrayBuffer) chunks = [chunks];
    if (chunks === null || typeof chunks?.[Symbol.iterator] !== 'function') {
      throw new TypeError(`chunks is an iterable of Uint8Array, not ${describe(chunks)}`);
    }
    if (onOutput !== undefined && typeof onOutput !== 'function') throw new TypeError('onOutput is a function');
    if (onProgress !== undefined && typeof onProgress !== 'function') throw new TypeError('onProgress is a function');
    if (onOutput !== undefined && fd !== undefined) throw new TypeError('onOutput and fd exclude each other');
    const counter = { size: 0 };
    const toDescriptor = fd === undefined ? undefined : this.#descriptorWriter(fd, counter);
    const iterator = chunks[Symbol.iterator]();
    const next = () => {
      const step = iterator.next();
      return step.done ? undefined : toBytes(step.value, 'a chunk');
    };
    let done = false;
    try {
      if (toDescriptor) {
        this.#run(options, next, toDescriptor, onProgress);
        done = true;
        return counter.size;
      }
      if (onOutput) {
        let size = 0;
        this.#run(options, next, (view) => {
          size += view.length;
          onOutput(view.slice());
        }, onProgress);
        done = true;
        return size;
      }
      const output = new Output(1 << 16);
      this.#run(options, next, (view) => output.add(view), onProgress);
      done = true;
      return output.take();
    } finally {
      // An iterator left before its end (an error) is closed, as for...of does.
      if (!done) iterator.return?.();
    }
  }

  // The command line run on `args` (the arguments after the program's name)
  // as the mirrorix command runs it: banner, usage, options left to right,
  // each file rewritten with the options before it, the messages and the
  // exit status. `files(name, position)` gives the bytes of the file that
  // argument `position` names (undefined or null for none: "can't open
  // file:"), or `files` is a Map or an object of name to bytes. Returns
  // {status, stdout, stderr, messages}: the output (its byte count when
  // `onOutput` takes it piece by piece), the messages as standard error's
  // text, and as [{kind, text}] with kind "banner", "usage" or "fatal".
  // `onMessage` hears of each message as it comes, `onProgress` of each read
  // ({position, fileBytesRead, runBytesRead, runBytesExpected}, the last the
  // sum of the sizes of the files the arguments name).
  runCommandLine(args, files, { onMessage, onProgress, onOutput } = {}) {
    if (!Array.isArray(args)) throw new TypeError(`args is an array of strings, not ${describe(args)}`);
    for (const argument of args) {
      if (typeof argument !== 'string') throw new TypeError(`an argument is a string, not ${describe(argument)}`);
    }
    const fileOf = fileLookUp(files);
    for (const [name, handler] of [['onMessage', onMessage], ['onProgress', onProgress], ['onOutput', onOutput]]) {
      if (handler !== undefined && typeof handler !== 'function') throw new TypeError(`${name} is a function`);
    }
    const core = this.#core;
    const kinds = this.#names.messageKinds;
    const found = new Map(); // position: bytes, or null for no file
    const bytesAt = (position) => {
      if (!found.has(position)) {
        const bytes = fileOf(args[position], position);
        found.set(position, bytes === undefined || bytes === null ? null : toBytes(bytes, `the file ${args[position]}`));
      }
      return found.get(position);
    };
    const output = onOutput ? null : new Output(1 << 16);
    let outputSize = 0;
    const messages = [];
    let reading = new Uint8Array(0);
    let failure;
    // Each callback answers with a number, -1 when it failed (see bindings.cpp).
    const guard = (work) => (...values) => {
      try {
        return work(...values) ?? 0;
      } catch (error) {
        failure = error;
        return -1;
      }
    };
    const host = {
      open: guard((position) => {
        const bytes = bytesAt(position);
        found.delete(position);
        if (bytes === null) return 0;
        reading = bytes;
        return 1;
      }),
      read: guard((address, capacity) => {
        const count = Math.min(capacity, reading.length);
        // The memory may have grown since the last call: its view is taken now.
        core.HEAPU8.set(reading.subarray(0, count), address);
        reading = reading.subarray(count);
        return count;
      }),
      size: guard((position) => (onProgress ? bytesAt(position)?.length ?? 0 : 0)),
      message: guard((kind, line) => {
        const message = { kind: kinds[kind], text: decodeText(line) };
        messages.push(message);
        onMessage?.(message);
      }),
      output: guard((view) => {
        outputSize += view.length;
        if (onOutput) onOutput(view.slice());
        else output.add(view);
      }),
      progress: guard((position, fileBytesRead, runBytesRead, runBytesExpected) => {
        onProgress?.({ position, fileBytesRead, runBytesRead, runBytesExpected });
      }),
    };
    const status = this.#unwrap(core.runCommandLine(args.map(encodeText), host), failure);
    return {
      status,
      stdout: onOutput ? outputSize : output.take(),
      stderr: messages.map(({ text }) => `${text}\n`).join(''),
      messages,
    };
  }

  // The levels of the file `input`: records with a board, in file order.
  // `onProgress(done)` hears, after every batch of levels, the share (0 to 1)
  // of the file's lines read so far.
  levels(input, { onProgress } = {}) {
    const bytes = toBytes(input, 'input');
    const progress = lineProgress(bytes, onProgress);
    const reading = new this.#core.LevelReading();
    const levels = [];
    try {
      this.#unwrap(reading.open(bytes));
      for (;;) {
        const batch = this.#unwrap(reading.next(levelBatchBytes));
        if (batch.length === 0) break;
        readLevels(batch, levels);
        progress?.(levels.at(-1).lastLine);
      }
    } finally {
      reading.delete();
    }
    progress?.(Infinity);
    return levels;
  }

  // "`a`, then `b`": turning by compose(a, b) is turning by `a` and the result by `b`.
  compose(a, b) {
    return this.#unwrap(this.#core.compose(this.#symmetry(a, 'a'), this.#symmetry(b, 'b')));
  }

  // The symmetry that undoes `s`.
  inverse(s) {
    return this.#unwrap(this.#core.inverse(this.#symmetry(s, 's')));
  }

  // The rows of the board `rows` (an array of strings, or one string of
  // lines) turned by `symmetry`, as the command line draws them.
  transformBoard(rows, symmetry) {
    const encoded = encodeRows(rows);
    const turn = this.#symmetry(symmetry);
    return this.#unwrap(this.#core.transformBoard(encoded, turn)).map(decodeText);
  }

  // The identity of the board `rows` (as transformBoard takes them):
  // {exactId, uniqueId (16 upper-case hex digits, as mirrorix-id writes
  // them), orientation (0 to 7), orientedStart}, or null for a board without
  // exactly one player.
  identify(rows) {
    return this.#unwrap(this.#core.identify(encodeRows(rows)));
  }

  // Plays the plain moves `moves` (a string, as a solution's `moves`) from
  // the board `rows`: {solved, moves, pushes, stoppedAt}, stoppedAt the index
  // of the move that stopped the replay or null when none did.
  replay(rows, moves) {
    const encoded = encodeRows(rows);
    if (typeof moves !== 'string') throw new TypeError(`moves are a string, not ${describe(moves)}`);
    return this.#unwrap(this.#core.replay(encoded, encodeText(moves)));
  }

  // The identities of every level of the file `input`, one entry per level
  // of levels(input), in order: {uniqueIds, exactIds} as BigUint64Array,
  // {orientations, hasIdentity} as Uint8Array, each of memory of its own. A
  // level without an identity has zeros and hasIdentity 0.
  // `onProgress(done)` hears, every few thousand levels, the share (0 to 1)
  // of the file's lines read so far.
  identities(input, { onProgress } = {}) {
    const bytes = toBytes(input, 'input');
    const progress = lineProgress(bytes, onProgress);
    const columns = this.#unwrap(this.#core.identities(bytes, progress ?? undefined));
    progress?.(Infinity);
    // Each column is a fresh copy starting its own buffer, so the numbers
    // are read in place; typed arrays and WebAssembly are both little endian
    // wherever Node and the browsers run.
    const numbers = (copy) => new BigUint64Array(copy.buffer, copy.byteOffset, copy.length / 8);
    return {
      uniqueIds: numbers(columns.uniqueIds),
      exactIds: numbers(columns.exactIds),
      orientations: columns.orientations,
      hasIdentity: columns.hasIdentity,
    };
  }

  // The moves that solve the board turned by `symmetry`, if `moves` solve it unturned.
  transformMoves(moves, symmetry) {
    if (typeof moves !== 'string') throw new TypeError(`moves are a string, not ${describe(moves)}`);
    const turn = this.#symmetry(symmetry);
    return decodeText(this.#unwrap(this.#core.transformMoves(encodeText(moves), turn)));
  }
}

// runCommandLine's `files` as a function of name and position.
function fileLookUp(files) {
  if (typeof files === 'function') return files;
  if (files instanceof Map) return (name) => files.get(name);
  if (typeof files === 'object' && files !== null) return (name) => (Object.hasOwn(files, name) ? files[name] : undefined);
  throw new TypeError(`files is a function, a Map or an object, not ${describe(files)}`);
}

// The rows of a board (an array of strings, or one string of lines, any
// line ends) as an array of UTF-8 bytes.
function encodeRows(rows) {
  let list;
  if (typeof rows === 'string') {
    list = rows.split(/\r\n|\r|\n/);
    if (list.length > 0 && list.at(-1) === '') list.pop();
  } else if (Array.isArray(rows)) {
    list = rows;
  } else {
    throw new TypeError(`rows are an array of strings or a string, not ${describe(rows)}`);
  }
  return list.map((row) => {
    if (typeof row !== 'string') throw new TypeError(`a row is a string, not ${describe(row)}`);
    return encodeText(row);
  });
}

// Appends the levels packed in `batch` (see LevelReading in bindings.cpp).
function readLevels(batch, levels) {
  const data = new DataView(batch.buffer, batch.byteOffset, batch.byteLength);
  let at = 0;
  const number = () => {
    const value = data.getUint32(at, true);
    at += 4;
    return value;
  };
  const text = () => {
    const length = number();
    const value = decodeText(batch.subarray(at, at + length));
    at += length;
    return value;
  };
  while (at < batch.length) {
    const firstLine = number();
    const lastLine = number();
    const width = number();
    const height = number();
    const rowCount = number();
    const solutionCount = number();
    const title = text();
    const modelTitle = text();
    const rows = [];
    for (let i = 0; i < rowCount; i++) rows.push(text());
    const solutions = [];
    for (let i = 0; i < solutionCount; i++) {
      const solutionLine = number();
      solutions.push({ text: text(), moves: text(), firstLine: solutionLine });
    }
    levels.push({ title, modelTitle, rows, width, height, solutions, firstLine, lastLine });
  }
}
