// A typed use of the package, compiled with the TypeScript compiler against
// index.d.ts (tests/packaging/check_npm_package.sh); never run.
import { createMirrorix, decodeText, encodeText, MirrorixError, Symmetry } from 'mirrorix';
import type { Identities, Identity, Level, Message, Mirrorix, Options, Replay, RunProgress, RunResult, Solution } from 'mirrorix';

const mx: Mirrorix = await createMirrorix();
const input: Uint8Array = encodeText('Title: x\n\n#####\n#@$.#\n#####\n');

const spelled: Options = '-5 -rle';
const fields: Options = { args: ['-sol'], symmetry: Symmetry.rotateLeft, boards: 'packedDash', groups: true, width: 70 };
const out: Uint8Array = mx.rewrite(input, spelled, { onProgress: (bytesRead: number) => void bytesRead });
const whole: Uint8Array = mx.rewriteChunks([input.subarray(0, 3), input.subarray(3)], fields);
const size: number = mx.rewriteChunks([input], null, { onOutput: (chunk: Uint8Array) => void chunk });
mx.rewrite(new ArrayBuffer(0));

const levels: Level[] = mx.levels(input);
const first: Solution | undefined = levels[0]?.solutions[0];
const line: number = levels[0].firstLine + levels[0].lastLine + levels[0].width + levels[0].height;
const title: string = levels[0].title + levels[0].modelTitle + levels[0].rows.join('');

const turned: Symmetry = mx.compose(Symmetry.transpose, mx.inverse(Symmetry.rotateLeft));
const rows: string[] = mx.transformBoard(['#####', '#@$.#', '#####'], turned);
const moves: string = mx.transformMoves(first?.moves ?? '', Symmetry.rotate180);
const text: string = decodeText(out);
const version: string = mx.version;

const identity: Identity | null = mx.identify(levels[0].rows);
const digits: string = identity ? identity.uniqueId + identity.exactId : '';
const orientation: Symmetry | undefined = identity?.orientation;
const played: Replay = mx.replay('#####\n#@$.#\n#####', first?.moves ?? '');
const stoppedAt: number | null = played.stoppedAt;
const counts: number = played.moves + played.pushes + (played.solved ? 1 : 0);
const ids: Identities = mx.identities(input);
const firstId: bigint = ids.uniqueIds[0] + ids.exactIds[0];
const flags: number = ids.orientations[0] + ids.hasIdentity[0];

const run: RunResult<Uint8Array> = mx.runCommandLine(['-5', 'a.txt'], { 'a.txt': input }, {
  onMessage: (message: Message) => void message.kind,
  onProgress: (progress: RunProgress) => void progress.runBytesRead,
});
const fatal: Message | undefined = run.messages.find(({ kind }) => kind === 'fatal');
const written: number = mx.runCommandLine(['a.txt'], (name: string, position: number) => (position === 0 ? input : null), {
  onOutput: (chunk: Uint8Array) => void chunk,
}).stdout;
const status: number = mx.runCommandLine([], new Map([['a.txt', input]])).status + run.status;

try {
  mx.rewrite(input, { boards: 'packedDash' });
} catch (error) {
  if (error instanceof MirrorixError) console.log(error.message);
}

// Refused by the declarations:
// @ts-expect-error: a symmetry is 0 to 7
mx.inverse(8);
// @ts-expect-error: boards are named as the C++ enum names them
mx.rewrite(input, { boards: 'rle' });
// @ts-expect-error: no such field
mx.rewrite(input, { symetry: 5 });
// @ts-expect-error: an identity may be null
mx.identify(['#@#']).uniqueId;
// @ts-expect-error: the arguments are an array
mx.runCommandLine('-5 a.txt', {});
// @ts-expect-error: the ids are bigints
const small: number = mx.identities(input).uniqueIds[0];

console.log(whole, size, line, title, rows, moves, text, version);
console.log(digits, orientation, stoppedAt, counts, firstId, flags, small);
console.log(fatal?.text, written, status, run.stderr);
