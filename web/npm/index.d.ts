// Types of the package mirrorix; index.js says what each function does.

/** The eight symmetries of the square, valued by their option numbers (`-0` to `-7`). */
export declare const Symmetry: Readonly<{
  /** `-0`: unchanged. */
  identity: 0;
  /** `-1`: rows in reverse order ("Horizontal flip"). */
  flipTopBottom: 1;
  /** `-2`: each row reversed ("Vertical flip"). */
  flipLeftRight: 2;
  /** `-3`: a half turn. */
  rotate180: 3;
  /** `-4`: mirrored on the diagonal from the top left. */
  transpose: 4;
  /** `-5`: a quarter turn counter-clockwise. */
  rotateLeft: 5;
  /** `-6`: a quarter turn clockwise. */
  rotateRight: 6;
  /** `-7`: mirrored on the diagonal from the top right. */
  antiTranspose: 7;
}>;
/** A symmetry: its option number, 0 to 7. */
export type Symmetry = (typeof Symmetry)[keyof typeof Symmetry];

/** A bad option; `message` is the command line's (the text after "Fatal Error: "), such as "invalid parameter: -9". */
export declare class MirrorixError extends Error {
  constructor(message: string);
  name: 'MirrorixError';
}

/** The fields of the C++ `mirrorix::Options`, each optional; `args` (the command line's spellings) is read first. */
export interface OptionFields {
  /** Options as the command line spells them, read left to right: "-5 -rle" or ["-5", "-rle"]. */
  args?: string | readonly string[];
  /** Boards and solutions turn by it (`-0` to `-7`). */
  symmetry?: Symmetry;
  /** Every board written eight times, solutions untransformed (`-8`). */
  allEight?: boolean;
  /** "drawn" (the default), "packedDash" (`-rle`) or "packedUnderscore" (`-RLE`). */
  boards?: 'drawn' | 'packedDash' | 'packedUnderscore';
  /** "asWritten" (the default), "packed" (`-SOL`) or "packedLowerCase" (`-sol`). */
  solutions?: 'asWritten' | 'packed' | 'packedLowerCase';
  /** Bracketed groups in packed boards and packed solutions (`-group`). */
  groups?: boolean;
  /** Solutions split into lines of at most this many characters; 0 does not split (`-NUMBER`). */
  width?: number;
}

/** Options: the command line's spellings (a string split at blanks, or an array), or named fields. */
export type Options = string | readonly string[] | OptionFields;

/** A solution stored with a level. */
export interface Solution {
  /** The moves as written: counts and bracketed groups kept, blanks removed. */
  text: string;
  /** The plain moves: counts and groups expanded. */
  moves: string;
  /** The line the solution begins on, counted from 1. */
  firstLine: number;
}

/** A level of a file: a record with a board. */
export interface Level {
  /** The title a person reads: the first "Title:" in the lines right below the board, else the one title line of the nearest block of lines above it ("; 12" gives "12"); "" when there is none. */
  title: string;
  /** The value of the "Title:" line the level's record holds. */
  modelTitle: string;
  /** The board's rows as read (tabs expanded, no line ends), from its first row to its last. */
  rows: string[];
  /** Columns of the drawn board. */
  width: number;
  /** Rows of the drawn board. */
  height: number;
  solutions: Solution[];
  /** The line of the board's first row, counted from 1. */
  firstLine: number;
  /** The line of the board's last row. */
  lastLine: number;
}

/** The identity of a level, as `identify` gives it. */
export interface Identity {
  /** The Exact-Id, 16 upper-case hex digits: the first eight bytes of the MD5 of the board cut to the player's playable area; equal ids, equal start. */
  exactId: string;
  /** The Unique-Id, 16 upper-case hex digits: equal ids, the same level up to a symmetry and where the player stands in his room. */
  uniqueId: string;
  /** The lowest symmetry whose turn gives the Unique-Id; for levels a and b with one Unique-Id, compose(a.orientation, inverse(b.orientation)) turns a's board into b's. */
  orientation: Symmetry;
  /** The player's square in the cut board turned by `orientation`, counted row by row from 0; equal for two levels of one Unique-Id when that turn gives the other's start too. */
  orientedStart: number;
}

/** The outcome of `replay`. */
export interface Replay {
  /** No move stopped the replay and every box stands on a goal. */
  solved: boolean;
  /** The moves carried out. */
  moves: number;
  /** Of them, the pushes. */
  pushes: number;
  /** The index (from 0) of the move that stopped the replay, or null when none did. */
  stoppedAt: number | null;
}

/** The identities of the levels of a file: one entry per level of `levels`, in order, levels without an identity included (zeros, hasIdentity 0). */
export interface Identities {
  /** The Unique-Ids as numbers: `id.toString(16).toUpperCase().padStart(16, '0')` gives the digits. */
  uniqueIds: BigUint64Array;
  /** The Exact-Ids as numbers. */
  exactIds: BigUint64Array;
  /** The orientations, 0 to 7. */
  orientations: Uint8Array;
  /** 1 where the level has an identity, 0 where its board has not exactly one player. */
  hasIdentity: Uint8Array;
}

/** A line of a run's messages (the command line's standard error), as `runCommandLine` hands it out. */
export interface Message {
  /** "banner" (the first line of every run), "usage" (a line of the usage text, when there is no argument) or "fatal" ("Fatal Error: " and why the run ended). */
  kind: 'banner' | 'usage' | 'fatal';
  /** The line without its line end. */
  text: string;
}

/** How far a run has read, as `runCommandLine` reports it after each read. */
export interface RunProgress {
  /** The index in `args` of the file being read. */
  position: number;
  /** Bytes of that file read so far. */
  fileBytesRead: number;
  /** Bytes of every file of the run read so far. */
  runBytesRead: number;
  /** The sum of the sizes of the files the arguments name. */
  runBytesExpected: number;
}

/** The files of a run: the bytes of the file argument `position` names (`name`), undefined or null for none; or a Map or an object of name to bytes. */
export type RunFiles =
  | ((name: string, position: number) => Bytes | undefined | null)
  | ReadonlyMap<string, Bytes>
  | { readonly [name: string]: Bytes };

/** The outcome of `runCommandLine`. */
export interface RunResult<Stdout> {
  /** The exit status: 0, or 1 after the usage text or a fatal error. */
  status: number;
  /** The output (standard output's bytes), or its byte count when `onOutput` took it. */
  stdout: Stdout;
  /** The messages as standard error's text, each line ending in "\n". */
  stderr: string;
  /** The messages with their kinds. */
  messages: Message[];
}

export interface RunHandlers {
  onMessage?: (message: Message) => void;
  onProgress?: (progress: RunProgress) => void;
}

/** Input bytes: a Uint8Array (a Node Buffer too), another typed array or DataView, or an ArrayBuffer. */
export type Bytes = ArrayBufferView | ArrayBuffer;

export interface Mirrorix {
  readonly Symmetry: typeof Symmetry;
  readonly MirrorixError: typeof MirrorixError;
  /** The version of the C++ library, "1.2.0". */
  readonly version: string;

  /** What `mirrorix OPTIONS FILE` writes for a file of the bytes `input`. */
  rewrite(input: Bytes, options?: Options | null, handlers?: { onProgress?: (bytesRead: number) => void; fd?: undefined }): Uint8Array;
  /** The same rewrite written into the file descriptor `fd` (Node) as it is made; returns the count of bytes written. */
  rewrite(input: Bytes, options: Options | null | undefined, handlers: { onProgress?: (bytesRead: number) => void; fd: number }): number;

  /** The same rewrite of input given in pieces; the whole output. */
  rewriteChunks(
    chunks: Iterable<Bytes> | Bytes,
    options?: Options | null,
    handlers?: { onOutput?: undefined; onProgress?: (bytesRead: number) => void; fd?: undefined },
  ): Uint8Array;
  /** The same rewrite of input given in pieces, each piece of output handed to `onOutput`; returns the count of output bytes. */
  rewriteChunks(
    chunks: Iterable<Bytes> | Bytes,
    options: Options | null | undefined,
    handlers: { onOutput: (chunk: Uint8Array) => void; onProgress?: (bytesRead: number) => void; fd?: undefined },
  ): number;
  /** The same rewrite of input given in pieces, written into the file descriptor `fd` (Node); returns the count of output bytes. */
  rewriteChunks(
    chunks: Iterable<Bytes> | Bytes,
    options: Options | null | undefined,
    handlers: { onOutput?: undefined; onProgress?: (bytesRead: number) => void; fd: number },
  ): number;

  /** The command line run on `args` (the arguments after the program's name) over `files`: what `mirrorix ARGS` writes, with its messages and exit status. */
  runCommandLine(args: readonly string[], files: RunFiles, handlers?: RunHandlers & { onOutput?: undefined }): RunResult<Uint8Array>;
  /** The same with each piece of output handed to `onOutput`; `stdout` is the count of output bytes. */
  runCommandLine(
    args: readonly string[],
    files: RunFiles,
    handlers: RunHandlers & { onOutput: (chunk: Uint8Array) => void },
  ): RunResult<number>;

  /** The levels of the file `input`, in file order; `onProgress(done)` hears, after each batch of levels, the share (0 to 1) of the file's lines read so far. */
  levels(input: Bytes, handlers?: { onProgress?: (done: number) => void }): Level[];

  /** "`a`, then `b`": turning by compose(a, b) is turning by `a` and the result by `b`. */
  compose(a: Symmetry, b: Symmetry): Symmetry;
  /** The symmetry that undoes `s`. */
  inverse(s: Symmetry): Symmetry;
  /** The rows of a board (an array of rows, or one string of lines) turned by `symmetry`, as the command line draws them. */
  transformBoard(rows: string | readonly string[], symmetry: Symmetry): string[];
  /** The moves that solve the board turned by `symmetry`, if `moves` solve it unturned. */
  transformMoves(moves: string, symmetry: Symmetry): string;

  /** The identity of a board (an array of rows, or one string of lines), or null for a board without exactly one player. */
  identify(rows: string | readonly string[]): Identity | null;
  /** Plays the plain moves `moves` (a solution's `moves`) from a board. */
  replay(rows: string | readonly string[], moves: string): Replay;
  /** The identities of every level of the file `input`, copied out of the WebAssembly memory; `onProgress(done)` hears, every few thousand levels, the share (0 to 1) of the file's lines read so far. */
  identities(input: Bytes, handlers?: { onProgress?: (done: number) => void }): Identities;
}

/** Loads the WebAssembly (compiled once per program) and resolves to a Mirrorix with memory of its own. */
export declare function createMirrorix(): Promise<Mirrorix>;

/** `bytes` as a string: UTF-8, each byte outside valid UTF-8 as a lone surrogate U+DC80 to U+DCFF. */
export declare function decodeText(bytes: Uint8Array): string;
/** The bytes of `text` as UTF-8, a lone surrogate U+DC80 to U+DCFF as its byte: the inverse of decodeText. */
export declare function encodeText(text: string): Uint8Array;
