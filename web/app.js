// The page: files in (picker, drop, paste), options as the command line
// names them, the rewritten output through window.mirrorix.run, and the
// levels of a file drawn before and after with their solution played.
// The rewriting and the reading of levels are the tool's own C++ code.
'use strict';

(() => {
  const $ = (id) => document.getElementById(id);
  // Output beyond this many bytes is not shown on the page (the download
  // has all of it): a text element of many megabytes makes a browser crawl.
  const PREVIEW_BYTES = 64 * 1024;
  // The level list holds this many levels around the chosen one: a list
  // element of tens of thousands of entries takes seconds to lay out.
  const LIST_WINDOW = 200;
  const TRANSFORMATION_NAMES = [
    'no change', 'horizontal flip', 'vertical flip', 'rotate 180°',
    'diagonal flip \\', 'rotate 90° left', 'rotate 90° right', 'diagonal flip /', 'all eight',
  ];

  const state = {
    files: [],          // [{name, bytes}] in command-line order
    runNumber: 0,       // the latest run asked for; older results are dropped
    downloadUrl: null,
    book: null,         // the levels of the chosen file (mirrorix.openLevels)
    bookNumber: 0,
    levelIndex: 0,
    view: null,         // {before, after, solutions} of the chosen level
    player: null,
    timer: null,
  };

  // ---- options and the command line ----

  function checked(name) {
    return document.querySelector(`input[name="${name}"]:checked`).value;
  }

  function transformation() {
    return Number(checked('transformation').slice(1));
  }

  // The width field as the command line's -NUMBER: two digits at least, as
  // one digit would name a transformation (5 becomes -05). Anything else
  // typed there goes to the tool as it is, which then says what is wrong.
  function widthOption() {
    const text = $('width').value.trim();
    if (text === '') return '';
    return '-' + (/^[0-9]+$/.test(text) ? text.padStart(2, '0') : text);
  }

  // The chosen options but the transformation, as arguments.
  function packingOptions() {
    const chosen = [checked('packing'), checked('solutions'), $('group').checked ? '-group' : '', widthOption()];
    return chosen.filter((option) => option !== '');
  }

  // Every chosen option; -0, the default, is left out.
  function options() {
    const t = transformation();
    return [...(t === 0 ? [] : [`-${t}`]), ...packingOptions()];
  }

  // A file name as an argument: one that starts with - would be an option.
  function fileArgument(name) {
    return name.startsWith('-') ? './' + name : name;
  }

  function runArguments() {
    return [...options(), ...state.files.map((file) => fileArgument(file.name))];
  }

  function shellQuote(word) {
    return /^[A-Za-z0-9_.,\/+=:@%-]+$/.test(word) ? word : `'${word.replace(/'/g, `'\\''`)}'`;
  }

  function showCommandLine() {
    const names = state.files.length > 0 ? [] : ['FILE'];
    $('command-line').value = ['mirrorix', ...runArguments(), ...names].map(shellQuote).join(' ');
  }

  async function copyCommandLine() {
    const field = $('command-line');
    try {
      await navigator.clipboard.writeText(field.value);
      $('command-copy').textContent = 'Copied';
    } catch {
      field.select();
      $('command-copy').textContent = 'Press Ctrl+C';
    }
    setTimeout(() => { $('command-copy').textContent = 'Copy'; }, 1500);
  }

  // ---- files in ----

  async function useFiles(fileList) {
    const files = [];
    for (const file of fileList) files.push({ name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) });
    if (files.length > 0) setFiles(files);
  }

  function usePastedText() {
    const text = $('paste-text').value;
    if (text !== '') setFiles([{ name: 'pasted.txt', bytes: new TextEncoder().encode(text) }]);
  }

  function setFiles(files) {
    state.files = files;
    const total = files.reduce((sum, file) => sum + file.bytes.length, 0);
    $('file-summary').textContent = `${files.map((file) => file.name).join(', ')}: ${formatSize(total)}`;
    const chooser = $('level-file');
    chooser.replaceChildren(...files.map((file, index) => new Option(file.name, String(index))));
    $('level-file-row').hidden = files.length < 2;
    showCommandLine();
    runTool();
    openLevels(0);
  }

  function formatSize(bytes) {
    if (bytes < 1024) return `${bytes} bytes`;
    if (bytes < 1024 * 1024) return `${(bytes / 1024).toFixed(1)} KB`;
    return `${(bytes / 1024 / 1024).toFixed(1)} MB`;
  }

  // ---- the run and its output ----

  async function runTool() {
    if (state.files.length === 0) return;
    const runNumber = ++state.runNumber;
    const progress = $('progress');
    progress.hidden = false;
    progress.value = 0;
    $('run-message').textContent = 'Running…';
    $('result').setAttribute('aria-busy', 'true');
    const files = new Map(state.files.map((file) => [file.name, file.bytes]));
    const onProgress = (fraction) => {
      if (runNumber !== state.runNumber) return;
      progress.value = fraction;
      $('run-message').textContent = `Running… ${Math.floor(fraction * 100)}% read`;
    };
    try {
      const result = await window.mirrorix.run(runArguments(), files, { onProgress });
      if (runNumber === state.runNumber) showOutput(result);
    } catch (error) {
      if (runNumber === state.runNumber) $('run-message').textContent = `The run failed: ${error.message}`;
    } finally {
      if (runNumber === state.runNumber) {
        progress.hidden = true;
        $('result').removeAttribute('aria-busy');
      }
    }
  }

  // Output text as UTF-8 where it is valid UTF-8, else as Windows-1252, the
  // usual encoding of older level files. (Streaming, a character cut at the
  // end of a preview is no error.)
  function decode(bytes) {
    try {
      return new TextDecoder('utf-8', { fatal: true }).decode(bytes, { stream: true });
    } catch {
      return new TextDecoder('windows-1252').decode(bytes);
    }
  }

  function showOutput({ stdout, stderr, status }) {
    $('run-message').textContent = `Exit status ${status}, ${formatSize(stdout.length)} written.`;
    $('stderr').textContent = stderr;
    $('stderr').classList.toggle('failed', status !== 0);
    const shown = stdout.length > PREVIEW_BYTES ? stdout.subarray(0, PREVIEW_BYTES) : stdout;
    $('output').textContent = decode(shown);
    $('output-note').textContent = shown === stdout ? ''
      : `The first ${formatSize(PREVIEW_BYTES)} of ${formatSize(stdout.length)} are shown; the download has all.`;
    if (state.downloadUrl !== null) URL.revokeObjectURL(state.downloadUrl);
    state.downloadUrl = URL.createObjectURL(new Blob([stdout], { type: 'text/plain' }));
    const link = $('download');
    link.href = state.downloadUrl;
    link.download = downloadName();
    link.textContent = `Download ${link.download}`;
    link.hidden = false;
  }

  // The first file's name with the options as a suffix: sample.txt under
  // -5 -rle becomes sample.t5.rle.txt.
  function downloadName() {
    const name = state.files[0].name;
    const dot = name.lastIndexOf('.');
    const stem = dot > 0 ? name.slice(0, dot) : name;
    const extension = dot > 0 ? name.slice(dot) : '.txt';
    const parts = [`t${transformation()}`, ...packingOptions().map((option) => option.slice(1))];
    return `${stem}.${parts.join('.')}${extension}`;
  }

  // ---- levels, boards and the player ----

  async function openLevels(fileIndex) {
    const bookNumber = ++state.bookNumber;
    const previous = state.book;
    state.book = null;
    if (previous !== null) previous.close();
    const book = await window.mirrorix.openLevels(state.files[fileIndex].bytes);
    if (bookNumber !== state.bookNumber) {
      book.close();
      return;
    }
    state.book = book;
    $('level-count').textContent = `of ${book.levels.length}`;
    $('level-number').max = String(book.levels.length);
    $('levels').replaceChildren();
    if (book.levels.length > 0) {
      await chooseLevel(0);
    } else {
      clearLevel('This file has no level.');
    }
  }

  // Makes level `index` the chosen one: in the number field, in the list
  // (whose window moves to hold it) and on the boards.
  async function chooseLevel(index) {
    const levels = state.book === null ? [] : state.book.levels;
    if (levels.length === 0) return;
    state.levelIndex = Math.min(Math.max(index, 0), levels.length - 1);
    $('level-number').value = String(state.levelIndex + 1);
    const list = $('levels');
    if (list.querySelector(`option[value="${state.levelIndex}"]`) === null) {
      const start = Math.max(0, Math.min(state.levelIndex - LIST_WINDOW / 2, levels.length - LIST_WINDOW));
      const shown = levels.slice(start, start + LIST_WINDOW);
      list.replaceChildren(...shown.map((level, i) =>
        new Option(`Level ${start + i + 1}, line ${level.line}`, String(start + i))));
    }
    list.value = String(state.levelIndex);
    await showLevel();
  }

  function clearLevel(message) {
    $('board-before').replaceChildren();
    $('board-after').replaceChildren();
    state.view = null;
    setPlayer(null, message);
  }

  async function showLevel() {
    const book = state.book;
    const index = state.levelIndex;
    if (book === null || index >= book.levels.length) return;
    const t = transformation();
    const view = await book.view(index, t);
    if (book !== state.book || index !== state.levelIndex || t !== transformation()) return;
    state.view = view;
    MirrorixBoard.draw($('board-before'), MirrorixBoard.parse(view.before), 'Board before');
    $('after-caption').textContent = t === 8 ? 'After -8: the first of the eight, -0'
      : `After -${t}: ${TRANSFORMATION_NAMES[t]}`;
    const choice = $('solution-choice');
    choice.replaceChildren(...view.solutions.map((_, i) => new Option(`Solution ${i + 1}`, String(i))));
    $('solution-row').hidden = view.solutions.length < 2;
    choosePlayer();
  }

  function choosePlayer() {
    const view = state.view;
    if (view === null) return;
    const afterBoard = MirrorixBoard.parse(view.after);
    MirrorixBoard.draw($('board-after'), afterBoard, 'Board after');
    if (view.solutions.length === 0) {
      setPlayer(null, 'This level has no solution.');
      return;
    }
    const solution = view.solutions[Number($('solution-choice').value) || 0];
    setPlayer(new MirrorixBoard.Player(afterBoard, solution), '');
  }

  function setPlayer(player, message) {
    pause();
    state.player = player;
    for (const id of ['player-start', 'player-back', 'player-step', 'player-play', 'player-end']) {
      $(id).disabled = player === null;
    }
    showPlayer(message);
  }

  function showPlayer(message = '') {
    const player = state.player;
    if (player === null) {
      $('counter').textContent = message;
      $('moves-done').textContent = $('moves-left').textContent = '';
      return;
    }
    MirrorixBoard.drawPieces($('board-after'), player.board);
    $('moves-done').textContent = player.moves.slice(0, player.position);
    $('moves-left').textContent = player.moves.slice(player.position);
    let text = `Move ${player.position} of ${player.total}, ${player.pushes} pushes`;
    if (player.blocked !== null) {
      text += `. Move ${player.blocked.move} (${player.blocked.letter}) cannot be made here.`;
    } else if (player.position === player.total) {
      text += player.solved ? '. Solved: every box is on a goal.' : '. The end, but not every box is on a goal.';
    }
    $('counter').textContent = text;
  }

  function act(action) {
    if (state.player === null) return;
    if (action !== 'play') pause();
    switch (action) {
      case 'start': state.player.toStart(); break;
      case 'back': state.player.back(); break;
      case 'step': state.player.step(); break;
      case 'end': state.player.toEnd(); break;
      case 'play': state.timer === null ? play() : pause(); return;
    }
    showPlayer();
  }

  function play() {
    const player = state.player;
    if (player.position === player.total) player.toStart();
    $('player-play').textContent = 'Pause';
    // A screen reader would read out every move; it hears where play stops.
    $('counter').setAttribute('aria-live', 'off');
    state.timer = setInterval(() => {
      if (!player.step()) pause();
      showPlayer();
    }, 1000 / Number($('player-speed').value));
  }

  function pause() {
    if (state.timer !== null) clearInterval(state.timer);
    state.timer = null;
    $('player-play').textContent = 'Play';
    $('counter').setAttribute('aria-live', 'polite');
  }

  // Keys of the player region; a focused list keeps its arrows and a focused
  // button its space bar.
  function playerKeys(event) {
    const actions = { ArrowRight: 'step', ArrowLeft: 'back', ' ': 'play', Home: 'start', End: 'end' };
    const action = actions[event.key];
    const tag = event.target.tagName;
    if (action === undefined || tag === 'SELECT' || (tag === 'BUTTON' && event.key === ' ')) return;
    event.preventDefault();
    act(action);
  }

  // ---- wiring ----

  // The width field reports each keystroke as input; its change on leaving
  // the field would only repeat the last one.
  function optionsChanged(event) {
    if (event.type === 'change' && event.target.id === 'width') return;
    showCommandLine();
    runTool();
    if (event.target.name === 'transformation') showLevel();
  }

  function onDrop(event) {
    event.preventDefault();
    document.body.classList.remove('dropping');
    if (event.dataTransfer.files.length > 0) useFiles(event.dataTransfer.files);
  }

  function init() {
    $('file-input').addEventListener('change', (event) => useFiles(event.target.files));
    $('paste-use').addEventListener('click', usePastedText);
    document.addEventListener('dragover', (event) => {
      event.preventDefault();
      document.body.classList.add('dropping');
    });
    document.addEventListener('dragleave', (event) => {
      if (event.relatedTarget === null) document.body.classList.remove('dropping');
    });
    document.addEventListener('drop', onDrop);
    $('options').addEventListener('change', optionsChanged);
    $('width').addEventListener('input', optionsChanged);
    $('command-copy').addEventListener('click', copyCommandLine);
    $('level-file').addEventListener('change', () => openLevels(Number($('level-file').value)));
    $('levels').addEventListener('change', () => chooseLevel(Number($('levels').value)));
    $('level-number').addEventListener('change', () => chooseLevel(Number($('level-number').value) - 1));
    $('level-previous').addEventListener('click', () => chooseLevel(state.levelIndex - 1));
    $('level-next').addEventListener('click', () => chooseLevel(state.levelIndex + 1));
    $('solution-choice').addEventListener('change', choosePlayer);
    for (const action of ['start', 'back', 'step', 'play', 'end']) {
      $(`player-${action}`).addEventListener('click', () => act(action));
    }
    $('player-speed').addEventListener('change', () => { if (state.timer !== null) { pause(); play(); } });
    $('player').addEventListener('keydown', playerKeys);
    showCommandLine();
    setPlayer(null, 'No level yet.');
  }

  init();
})();
