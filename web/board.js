// The page's board pictures and solution player. A board comes as the rows
// the tool draws (# $ . @ * + and space, a floor row starting with -); it is
// drawn as SVG shapes (walls, floor, goals, boxes, the player) and a solution
// is played on it move by move. Used by app.js; no level file is parsed here.
'use strict';

const MirrorixBoard = (() => {
  const SVG = 'http://www.w3.org/2000/svg';
  const STEPS = { l: [-1, 0], r: [1, 0], u: [0, -1], d: [0, 1] };

  // The cells of `rows`: walls, goals, boxes and the player by cell index.
  function parse(rows) {
    const height = rows.length;
    const width = Math.max(0, ...rows.map((row) => row.length));
    const board = { width, height, walls: new Set(), goals: new Set(), boxes: new Set(), player: -1, floor: new Set() };
    rows.forEach((row, y) => {
      for (let x = 0; x < row.length; x++) {
        const cell = y * width + x;
        const c = row[x];
        if (c === '#') board.walls.add(cell);
        if (c === '.' || c === '*' || c === '+') board.goals.add(cell);
        if (c === '$' || c === '*') board.boxes.add(cell);
        if (c === '@' || c === '+') board.player = cell;
      }
    });
    board.floor = insideCells(board, rows);
    return board;
  }

  // Every cell that is not a wall and not plain floor reachable from the
  // edge of the picture through plain floor: the inside of the level.
  function insideCells(board, rows) {
    const { width, height } = board;
    const plain = (x, y) => {
      const c = (rows[y] || '')[x];
      return c === undefined || c === ' ' || c === '-';
    };
    const outside = new Set();
    const todo = [];
    for (let x = 0; x < width; x++) todo.push([x, 0], [x, height - 1]);
    for (let y = 0; y < height; y++) todo.push([0, y], [width - 1, y]);
    while (todo.length > 0) {
      const [x, y] = todo.pop();
      const cell = y * width + x;
      if (x < 0 || y < 0 || x >= width || y >= height || outside.has(cell) || !plain(x, y)) continue;
      outside.add(cell);
      todo.push([x - 1, y], [x + 1, y], [x, y - 1], [x, y + 1]);
    }
    const inside = new Set();
    for (let cell = 0; cell < width * height; cell++) {
      if (!outside.has(cell) && !board.walls.has(cell)) inside.add(cell);
    }
    return inside;
  }

  function shape(name, attributes) {
    const element = document.createElementNS(SVG, name);
    for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, value);
    return element;
  }

  function square(cell, width, inset, className) {
    const x = cell % width;
    const y = Math.floor(cell / width);
    const size = 1 - 2 * inset;
    return shape('rect', { x: x + inset, y: y + inset, width: size, height: size, rx: inset > 0 ? 0.12 : 0.05, class: className });
  }

  function circle(cell, width, radius, className) {
    return shape('circle', { cx: (cell % width) + 0.5, cy: Math.floor(cell / width) + 0.5, r: radius, class: className });
  }

  // Draws `board` into `svg`: floor, walls and goals once; boxes and the
  // player in a layer of their own that `drawPieces` redraws.
  function draw(svg, board, label) {
    svg.replaceChildren();
    svg.setAttribute('viewBox', `0 0 ${Math.max(board.width, 1)} ${Math.max(board.height, 1)}`);
    svg.setAttribute('aria-label', `${label}: ${board.width} by ${board.height} cells, ` +
      `${board.boxes.size} boxes, ${board.goals.size} goals`);
    const ground = shape('g', { class: 'ground' });
    for (const cell of board.floor) ground.append(square(cell, board.width, 0, 'floor'));
    for (const cell of board.walls) ground.append(square(cell, board.width, 0, 'wall'));
    for (const cell of board.goals) ground.append(circle(cell, board.width, 0.16, 'goal'));
    svg.append(ground, shape('g', { class: 'pieces' }));
    drawPieces(svg, board);
  }

  function drawPieces(svg, board) {
    const pieces = svg.querySelector('.pieces');
    pieces.replaceChildren();
    for (const cell of board.boxes) {
      pieces.append(square(cell, board.width, 0.1, board.goals.has(cell) ? 'box on-goal' : 'box'));
    }
    if (board.player >= 0) pieces.append(circle(board.player, board.width, 0.32, 'player'));
  }

  // Plays `moves` on a copy of `board`. A lower-case letter must move into an
  // empty cell and an upper-case one must push a box there; the first move
  // that cannot be made stops the player (`blocked`).
  class Player {
    constructor(board, moves) {
      this.board = { ...board, boxes: new Set(board.boxes) };
      this.moves = moves.replace(/[^lurdLURD]/g, '');
      this.done = [];  // per move made: the cell of the box pushed, or -1
      this.pushes = 0;
      this.blocked = null;
    }

    get position() { return this.done.length; }
    get total() { return this.moves.length; }
    get solved() { return [...this.board.boxes].every((cell) => this.board.goals.has(cell)); }

    step() {
      if (this.position >= this.total || this.blocked !== null) return false;
      const letter = this.moves[this.position];
      const [dx, dy] = STEPS[letter.toLowerCase()];
      const b = this.board;
      const x = b.player % b.width + dx;
      const y = Math.floor(b.player / b.width) + dy;
      const target = y * b.width + x;
      const inside = (cx, cy) => cx >= 0 && cy >= 0 && cx < b.width && cy < b.height;
      const free = (cx, cy) => inside(cx, cy) && !b.walls.has(cy * b.width + cx) && !b.boxes.has(cy * b.width + cx);
      const push = letter === letter.toUpperCase();
      const possible = push ? inside(x, y) && b.boxes.has(target) && free(x + dx, y + dy) : free(x, y);
      if (!possible) {
        this.blocked = { move: this.position + 1, letter };
        return false;
      }
      if (push) {
        b.boxes.delete(target);
        b.boxes.add(target + dy * b.width + dx);
        this.pushes++;
      }
      b.player = target;
      this.done.push(push ? target : -1);
      return true;
    }

    back() {
      if (this.done.length === 0) return false;
      this.blocked = null;
      const letter = this.moves[this.position - 1];
      const [dx, dy] = STEPS[letter.toLowerCase()];
      const b = this.board;
      const box = this.done.pop();
      if (box >= 0) {
        b.boxes.delete(box + dy * b.width + dx);
        b.boxes.add(box);
        this.pushes--;
      }
      b.player -= dy * b.width + dx;
      return true;
    }

    toEnd() { while (this.step()); }
    toStart() { while (this.back()); }
  }

  return { parse, draw, drawPieces, Player };
})();
