// The page's board pictures and solution player. A board comes as the rows
// the tool draws (# $ . @ * + and space, a floor row starting with -); it is
// held as one byte of flags per cell and drawn into one canvas, so a board
// of a million cells costs a picture, not a million page elements. A move
// redraws only the cells it changes. Used by app.js, and by the worker
// (mirrorix-worker.js), which reads boards into cells; no level file is
// parsed here.
'use strict';

const MirrorixBoard = (() => {
  const WALL = 1;
  const GOAL = 2;
  const BOX = 4;
  const INSIDE = 8;   // floor that belongs to the level, not the space around it
  const STEPS = { l: [-1, 0], r: [1, 0], u: [0, -1], d: [0, 1] };
  // The longest side of a picture in canvas pixels (twice as many as it is
  // shown with at most); cells get as many pixels as fit, up to MAX_CELL_PIXELS.
  const MAX_SIDE_PIXELS = 720;
  const MAX_CELL_PIXELS = 32;
  // Below this many pixels a cell is one colour: a shape would be a blur.
  const MIN_SHAPED_CELL = 5;
  // The pixels drawn without a pause: a few milliseconds' work.
  const BAND_PIXELS = 60000;
  // A board of more cells is drawn a band at a time, each in a task of its own.
  const SMALL_BOARD_CELLS = 2500;

  // The cells of `rows`: {width, height, cells (flags by index), player,
  // counts: {boxes, goals, boxesOnGoals}}.
  function parse(rows) {
    const height = rows.length;
    let width = 0;
    for (const row of rows) width = Math.max(width, row.length);
    const cells = new Uint8Array(width * height);
    const codes = new Uint8Array(128);
    codes[0x23] = WALL;        // #
    codes[0x2e] = GOAL;        // .
    codes[0x24] = BOX;         // $
    codes[0x2a] = BOX | GOAL;  // *
    codes[0x2b] = GOAL;        // +
    let player = -1;
    for (let y = 0; y < height; y++) {
      const row = rows[y];
      const base = y * width;
      for (let x = 0; x < row.length; x++) {
        const code = row.charCodeAt(x);
        if (code < 128) cells[base + x] = codes[code];
        if (code === 0x40 || code === 0x2b) player = base + x;  // @ +
      }
    }
    markInside(cells, width, height);
    const board = { width, height, cells, player };
    board.counts = summary(board);
    return board;
  }

  // Marks INSIDE every cell that is not a wall and cannot be reached from
  // the edge of the picture through plain floor.
  function markInside(cells, width, height) {
    const outside = new Uint8Array(width * height);
    const todo = new Int32Array(width * height);
    let count = 0;
    const visit = (cell) => {
      if (outside[cell] === 0 && cells[cell] === 0) {
        outside[cell] = 1;
        todo[count++] = cell;
      }
    };
    for (let x = 0; x < width; x++) { visit(x); visit((height - 1) * width + x); }
    for (let y = 0; y < height; y++) { visit(y * width); visit(y * width + width - 1); }
    while (count > 0) {
      const cell = todo[--count];
      const x = cell % width;
      if (x > 0) visit(cell - 1);
      if (x < width - 1) visit(cell + 1);
      if (cell >= width) visit(cell - width);
      if (cell + width < width * height) visit(cell + width);
    }
    for (let cell = 0; cell < cells.length; cell++) {
      if (outside[cell] === 0 && (cells[cell] & WALL) === 0) cells[cell] |= INSIDE;
    }
  }

  function summary(board) {
    let boxes = 0;
    let goals = 0;
    let boxesOnGoals = 0;
    const cells = board.cells;
    for (let i = 0; i < cells.length; i++) {
      const cell = cells[i];
      if (cell & BOX) boxes++;
      if (cell & GOAL) goals++;
      if ((cell & (BOX | GOAL)) === (BOX | GOAL)) boxesOnGoals++;
    }
    return { boxes, goals, boxesOnGoals };
  }

  // ---- drawing ----

  // The board colours of the page's scheme, read once per scheme: reading
  // styles makes the browser bring them up to date first.
  let schemeColours = null;
  if (typeof matchMedia === 'function') {  // not in a worker, which only parses
    matchMedia('(prefers-color-scheme: dark)').addEventListener('change', () => { schemeColours = null; });
  }

  function colours() {
    if (schemeColours !== null) return schemeColours;
    const style = getComputedStyle(document.documentElement);
    const read = (name) => style.getPropertyValue(name).trim();
    schemeColours = {
      floor: read('--floor'), wall: read('--wall'), goal: read('--goal'), box: read('--box'),
      boxEdge: read('--box-edge'), onGoal: read('--box-on-goal'), onGoalEdge: read('--box-on-goal-edge'),
      player: read('--player'), playerEdge: read('--player-edge'),
    };
    return schemeColours;
  }

  // Draws `board` into `canvas`, whole, and keeps what a redraw needs.
  // `label` names the picture for screen readers. Each kind of cell is drawn
  // once, as a tile, and the picture is put together from tiles in memory,
  // a band of rows at a time with a pause between bands, so a large board
  // never holds up the page (drawn shape by shape it took seconds).
  // Resolves when the picture is complete, or left for a newer one.
  async function draw(canvas, board, label) {
    const side = Math.max(board.width, board.height, 1);
    const size = Math.max(1, Math.min(MAX_CELL_PIXELS, Math.floor(MAX_SIDE_PIXELS / side)));
    canvas.width = Math.max(1, board.width * size);
    canvas.height = Math.max(1, board.height * size);
    describe(canvas, label, board, board.counts ?? summary(board));
    const context = canvas.getContext('2d');
    const picture = { context, size, board, label, tiles: [], colours: colours() };
    canvas.mirrorixPicture = picture;
    if (board.width === 0 || board.height === 0) return;
    const bandRows = Math.max(1, Math.floor(BAND_PIXELS / (canvas.width * size)));
    for (let y = 0; y < board.height; y += bandRows) {
      if (board.width * board.height > SMALL_BOARD_CELLS) {
        await new Promise((resolve) => setTimeout(resolve, 0));
        if (canvas.mirrorixPicture !== picture) return;
      }
      const end = Math.min(board.height, y + bandRows);
      const band = context.createImageData(canvas.width, (end - y) * size);
      fillBand(picture, band, y, end);
      context.putImageData(band, 0, y * size);
    }
  }

  function describe(canvas, label, board, { boxes, goals, boxesOnGoals }) {
    canvas.setAttribute('aria-label', `${label}: ${board.width} by ${board.height} cells, ` +
      `${boxes} ${boxes === 1 ? 'box' : 'boxes'} (${boxesOnGoals} on goals), ${goals} ${goals === 1 ? 'goal' : 'goals'}`);
  }

  // Copies the tiles of rows `from` to `to` into the image `band`.
  function fillBand(picture, band, from, to) {
    const { board, size } = picture;
    const pixels = new Uint32Array(band.data.buffer);
    const rowPixels = board.width * size;
    let cell = from * board.width;
    for (let y = 0; y < to - from; y++) {
      for (let x = 0; x < board.width; x++, cell++) {
        const tile = tileFor(picture, cell).pixels;
        let at = y * size * rowPixels + x * size;
        let from = 0;
        for (let dy = 0; dy < size; dy++, at += rowPixels) {
          for (let dx = 0; dx < size; dx++) pixels[at + dx] = tile[from++];
        }
      }
    }
  }

  // The tile of a cell: its flags and whether the player stands there.
  function tileFor(picture, cell) {
    const key = picture.board.cells[cell] | (cell === picture.board.player ? 0x100 : 0);
    let tile = picture.tiles[key];
    if (tile === undefined) {
      tile = drawTile(picture, key & 0xff, key > 0xff);
      picture.tiles[key] = tile;
    }
    return tile;
  }

  function drawTile({ size, colours }, flags, player) {
    const canvas = new OffscreenCanvas(size, size);
    const g = canvas.getContext('2d');
    if (size < MIN_SHAPED_CELL) {
      const css = flatColour(colours, flags, player);
      if (css !== null) {
        g.fillStyle = css;
        g.fillRect(0, 0, size, size);
      }
    } else {
      drawShapes(g, size, colours, flags, player);
    }
    const image = g.getImageData(0, 0, size, size);
    return { image, pixels: new Uint32Array(image.data.buffer) };
  }

  function flatColour(c, flags, player) {
    if (player) return c.player;
    if (flags & BOX) return flags & GOAL ? c.onGoal : c.box;
    if (flags & GOAL) return c.goal;
    if (flags & WALL) return c.wall;
    return flags & INSIDE ? c.floor : null;
  }

  // One cell's shapes at the origin. Boxes on goals differ from other
  // boxes in shape too: a box is a crate with a cross, a box on a goal a
  // crate around a round mark.
  function drawShapes(g, size, c, flags, player) {
    if (flags & WALL) {
      g.fillStyle = c.wall;
      g.fillRect(0, 0, size, size);
      return;
    }
    if (!(flags & INSIDE)) return;
    g.fillStyle = c.floor;
    g.fillRect(0, 0, size, size);
    const middle = size / 2;
    if (flags & GOAL) {
      g.fillStyle = c.goal;
      g.beginPath();
      g.arc(middle, middle, size * 0.17, 0, 2 * Math.PI);
      g.fill();
    }
    if (flags & BOX) {
      const onGoal = (flags & GOAL) !== 0;
      const inset = size * 0.1;
      const line = Math.max(1, size * 0.07);
      g.fillStyle = onGoal ? c.onGoal : c.box;
      g.strokeStyle = onGoal ? c.onGoalEdge : c.boxEdge;
      g.lineWidth = line;
      g.fillRect(inset, inset, size - 2 * inset, size - 2 * inset);
      g.strokeRect(inset + line / 2, inset + line / 2, size - 2 * inset - line, size - 2 * inset - line);
      g.beginPath();
      if (onGoal) {
        g.arc(middle, middle, size * 0.2, 0, 2 * Math.PI);
        g.fillStyle = c.onGoalEdge;
        g.fill();
      } else {
        g.moveTo(inset, inset);
        g.lineTo(size - inset, size - inset);
        g.moveTo(size - inset, inset);
        g.lineTo(inset, size - inset);
        g.stroke();
      }
    }
    if (player) {
      g.fillStyle = c.player;
      g.strokeStyle = c.playerEdge;
      g.lineWidth = Math.max(1, size * 0.06);
      g.beginPath();
      g.arc(middle, middle, size * 0.32, 0, 2 * Math.PI);
      g.fill();
      g.stroke();
    }
  }

  // Redraws the cells of `canvas`'s picture that a move changed, and says
  // how many boxes are on goals now.
  function redraw(canvas, board, cells) {
    const picture = canvas.mirrorixPicture;
    if (picture === undefined) return;
    picture.board = board;
    if (cells.length > 0) describe(canvas, picture.label, board, summary(board));
    for (const cell of cells) {
      if (cell < 0) continue;
      const x = (cell % board.width) * picture.size;
      const y = Math.floor(cell / board.width) * picture.size;
      picture.context.putImageData(tileFor(picture, cell).image, x, y);
    }
  }

  // ---- the player ----

  // Plays `moves` on a copy of `board`. Whether a move pushes is decided by
  // the board, whatever the letter's case (lower case often marks no
  // pushes): a move into a box that can move pushes it, a move into floor
  // walks. The first move that cannot be made stops the player (`blocked`).
  class Player {
    constructor(board, moves) {
      this.board = { ...board, cells: board.cells.slice(), counts: undefined };
      this.moves = moves.replace(/[^lurdLURD]/g, '');
      this.done = [];  // per move made: the cell of the box pushed, or -1
      this.pushes = 0;
      this.blocked = null;
      this.changed = [];  // the cells the last step or back changed
      this.misplaced = 0;  // boxes off goals
      const cells = this.board.cells;
      for (let i = 0; i < cells.length; i++) if ((cells[i] & (BOX | GOAL)) === BOX) this.misplaced++;
    }

    get position() { return this.done.length; }
    get total() { return this.moves.length; }
    get solved() { return this.misplaced === 0; }

    // The cell one step from `cell` in direction [dx, dy], or -1 off the board.
    neighbour(cell, dx, dy) {
      const { width, height } = this.board;
      const x = cell % width + dx;
      const y = Math.floor(cell / width) + dy;
      return x >= 0 && y >= 0 && x < width && y < height ? y * width + x : -1;
    }

    moveBox(from, to) {
      const cells = this.board.cells;
      if (cells[from] & GOAL) this.misplaced++;
      cells[from] &= ~BOX;
      cells[to] |= BOX;
      if (cells[to] & GOAL) this.misplaced--;
    }

    step() {
      if (this.position >= this.total || this.blocked !== null) return false;
      const letter = this.moves[this.position];
      const [dx, dy] = STEPS[letter.toLowerCase()];
      const b = this.board;
      const target = this.neighbour(b.player, dx, dy);
      const open = (cell) => cell >= 0 && (b.cells[cell] & (WALL | BOX)) === 0;
      let pushed = -1;
      if (target >= 0 && (b.cells[target] & BOX)) {
        const beyond = this.neighbour(target, dx, dy);
        if (!open(beyond)) return this.block(letter);
        this.moveBox(target, beyond);
        this.pushes++;
        pushed = target;
        this.changed = [b.player, target, beyond];
      } else if (open(target)) {
        this.changed = [b.player, target];
      } else {
        return this.block(letter);
      }
      b.player = target;
      this.done.push(pushed);
      return true;
    }

    block(letter) {
      this.blocked = { move: this.position + 1, letter };
      this.changed = [];
      return false;
    }

    back() {
      if (this.done.length === 0) return false;
      this.blocked = null;
      const letter = this.moves[this.position - 1];
      const [dx, dy] = STEPS[letter.toLowerCase()];
      const b = this.board;
      const box = this.done.pop();
      const from = b.player;
      b.player = this.neighbour(from, -dx, -dy);
      this.changed = [from, b.player];
      if (box >= 0) {
        const now = this.neighbour(box, dx, dy);
        this.moveBox(now, box);
        this.pushes--;
        this.changed.push(now);
      }
      return true;
    }

    // Runs `move` until it stops; `changed` then holds every cell touched.
    repeat(move) {
      const touched = new Set();
      while (move.call(this)) for (const cell of this.changed) touched.add(cell);
      this.changed = [...touched];
    }

    toEnd() { this.repeat(this.step); }
    toStart() { this.repeat(this.back); }
  }

  return { parse, draw, redraw, summary, Player, flags: { WALL, GOAL, BOX, INSIDE } };
})();

// The page's worker is a module worker: it imports this file for its side
// effect, the name on the worker's global object.
if (typeof WorkerGlobalScope === 'function' && self instanceof WorkerGlobalScope) self.MirrorixBoard = MirrorixBoard;
