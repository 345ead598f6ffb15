// The page: files in (picker, drop, paste), options as the command line
// names them, the rewritten output through window.mirrorix.run, and the
// levels of a file drawn before and after with their solution played.
// The rewriting and the reading of levels are the tool's own C++ code, the
// npm package mirrorix called in the page's workers.
//
// The newest request wins: a new run cancels the one in progress, a newly
// opened file cancels the reading of the one before and clears its levels,
// and a level view asked for replaces one still waiting.
'use strict';

(() => {
  const $ = (id) => document.getElementById(id);
  // Output beyond this many bytes is not shown on the page (the download
  // has all of it): laying out text takes the page's thread, about 10 ms
  // for each 4 KB of rows on a slow machine.
  const PREVIEW_BYTES = 16 * 1024;
  // Copy output writes at most this many bytes to the clipboard; above it
  // the page offers the download instead. Handing text to the clipboard
  // holds up the page's thread: half a second to a second for 16 MB, three
  // seconds for 64 MB.
  const COPY_LIMIT = 8 * 1024 * 1024;
  // The level list holds this many levels around the chosen one: a list
  // element of tens of thousands of entries takes seconds to lay out. Its
  // keys move through every level all the same.
  const LIST_WINDOW = 200;
  // Boards of more cells are not drawn: the picture would be a blur of
  // pixels, and reading it would hold up the page.
  const MAX_DRAWN_CELLS = 1000000;
  // Nor boards longer than this on a side: a canvas has a size limit.
  const MAX_DRAWN_SIDE = 8192;
  const TRANSFORMATION_NAMES = [
    'no change', 'horizontal flip', 'vertical flip', 'rotate 180°',
    'diagonal flip \\', 'rotate 90° left', 'rotate 90° right', 'diagonal flip /', 'all eight',
  ];
  const PLAYER_BUTTONS = ['player-start', 'player-back', 'player-step', 'player-play', 'player-end'];

  const state = {
    files: [],          // [{name, runName, data, head, size, utf16}] in command-line order
    run: null,          // {controller, cancelled} of the run in progress
    runNumber: 0,       // the latest run asked for; older results are dropped
    downloadUrl: null,
    output: null,       // the last run's standard output
    opening: null,      // AbortController of the file whose levels are being read
    book: null,         // the levels of the chosen file (mirrorix.openLevels)
    levelsDropped: false,  // the levels went with a failed run; a good run brings them back
    checks: new Map(),  // level index to {solutions, solved}: whether its stored solutions solve it
    matches: null,      // indices of the levels whose title holds the search text; null: all
    bookNumber: 0,
    levelIndex: 0,
    wantedLevel: null,  // a level asked for (URL, typed) before the levels came
    view: null,         // {before, after, solutions} of the chosen level
    viewNumber: 0,
    player: null,
    timer: null,
    collected: [],      // [{name, data}] of every file opened since Start again
    collectedSent: 0,   // how many of them the duplicates' worker has
    collecting: null,   // the promise of the files being sent
    duplicateGroups: [],
    duplicatesEpoch: 0, // counts Start again; an answer from before one is dropped
  };

  // ---- options and the command line ----

  function checked(name) {
    return document.querySelector(`input[name="${name}"]:checked`).value;
  }

  function transformation() {
    return Number(checked('transformation').slice(1));
  }

  // The width field's digits, one leading dash allowed ("-40" as typed on a
  // command line); null when it holds anything else.
  function widthDigits() {
    const text = $('width').value.trim();
    const match = /^-?([0-9]+)$/.exec(text);
    return match ? match[1] : null;
  }

  // The width field as the command line's -NUMBER: two digits at least, as
  // one digit would name a transformation (5 becomes -05). Anything else
  // typed there goes to the tool as it is, which then says what is wrong.
  function widthOption() {
    const text = $('width').value.trim();
    if (text === '') return '';
    const digits = widthDigits();
    if (digits !== null) return '-' + digits.padStart(2, '0');
    return text.startsWith('-') ? text : '-' + text;
  }

  // Marks the width field while it holds something the tool refuses.
  function checkWidth() {
    const digits = widthDigits();
    const bad = $('width').value.trim() !== '' && (digits === null || /^0+$/.test(digits));
    $('width').toggleAttribute('aria-invalid', bad);
    $('width-error').hidden = !bad;
    $('width-error').textContent = bad ? 'The width must be a whole number of 1 or more.' : '';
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

  // Sets the option controls from command-line options (from the URL);
  // unknown ones are left out.
  function setOptions(list) {
    for (const option of list) {
      const radio = document.querySelector(`input[type="radio"][value="${CSS.escape(option)}"]`);
      if (radio !== null && option !== '') radio.checked = true;
      else if (option === '-group') $('group').checked = true;
      else if (/^-[0-9]{2,}$/.test(option)) $('width').value = option.slice(1).replace(/^0+(?=[0-9])/, '');
    }
  }

  // A file name as an argument: one that starts with - would be an option.
  function fileArgument(name) {
    return name.startsWith('-') ? './' + name : name;
  }

  function runArguments() {
    return [...options(), ...state.files.map((file) => fileArgument(file.runName))];
  }

  function shellQuote(word) {
    return /^[A-Za-z0-9_.,\/+=:@%-]+$/.test(word) ? word : `'${word.replace(/'/g, `'\\''`)}'`;
  }

  function showCommandLine() {
    const names = state.files.length > 0 ? [] : ['FILE'];
    $('command-line').value = ['mirrorix', ...runArguments(), ...names].map(shellQuote).join(' ');
  }

  async function copyText(text, button, label) {
    try {
      await navigator.clipboard.writeText(text);
      button.textContent = 'Copied';
    } catch {
      button.textContent = 'Copying was refused';
    }
    setTimeout(() => { button.textContent = label; }, 1500);
  }

  // ---- the address: options and level, to bookmark or share a view ----

  function writeAddress() {
    const params = new URLSearchParams();
    const chosen = options();
    if (chosen.length > 0) params.set('options', chosen.join(' '));
    if (state.book !== null && state.book.levels.length > 0) params.set('level', String(state.levelIndex + 1));
    const query = params.toString();
    history.replaceState(null, '', query === '' ? location.pathname : `${location.pathname}?${query}`);
  }

  function readAddress() {
    const params = new URLSearchParams(location.search);
    setOptions((params.get('options') ?? '').split(/\s+/).filter((option) => option !== ''));
    const level = Number(params.get('level'));
    if (Number.isInteger(level) && level >= 1) {
      state.wantedLevel = level - 1;
      $('level-number').value = String(level);
    }
  }

  // ---- files in ----

  // The bytes at the start of a file that tell text from other data.
  const HEAD_BYTES = 8192;

  // Files are handed to the workers as they are, and read there: reading
  // and copying a file of many megabytes would hold up the page's thread
  // for a tenth of a second or more. The page reads only their heads.
  async function useFiles(fileList) {
    const files = [];
    for (const file of fileList) {
      const head = new Uint8Array(await file.slice(0, HEAD_BYTES).arrayBuffer());
      files.push({ name: file.name, data: file, head, size: file.size });
    }
    if (files.length > 0) setFiles(files);
  }

  function useText(text, name) {
    const bytes = new TextEncoder().encode(text);
    if (text !== '') setFiles([{ name, data: bytes, head: bytes.subarray(0, HEAD_BYTES), size: bytes.length }]);
  }

  // The encoding of `bytes` when they are UTF-16 text, as Windows editors
  // save "Unicode" text: 'UTF-16LE' or 'UTF-16BE', else null. Known by its
  // byte-order mark (FF FE or FE FF, but not FF FE 00 00, which is UTF-32),
  // or without one by the zero byte that text of Latin letters has on one
  // side of most pairs of its first 8 KB and on the other side of nearly none.
  // `bytes` is the start of the file, HEAD_BYTES at most.
  function utf16Encoding(bytes) {
    if (bytes[0] === 0xfe && bytes[1] === 0xff) return 'UTF-16BE';
    if (bytes[0] === 0xff && bytes[1] === 0xfe) return bytes[2] === 0 && bytes[3] === 0 ? null : 'UTF-16LE';
    const pairs = Math.min(bytes.length, 8192) >> 1;
    if (pairs === 0) return null;
    let evenZeros = 0;
    let oddZeros = 0;
    for (let i = 0; i < pairs * 2; i += 2) {
      if (bytes[i] === 0) evenZeros++;
      if (bytes[i + 1] === 0) oddZeros++;
    }
    const many = pairs * 0.4;
    const few = pairs * 0.02;
    if (oddZeros >= many && evenZeros <= few) return 'UTF-16LE';
    if (evenZeros >= many && oddZeros <= few) return 'UTF-16BE';
    return null;
  }

  // Names joined for a sentence, with the verb that agrees with them.
  function namesWith(names, one, many) {
    return `${names.join(', ')} ${names.length === 1 ? one : many}`;
  }

  // Bytes a level file does not hold: NUL, or the start of a picture,
  // archive or document.
  function looksBinary(bytes) {
    const head = bytes.subarray(0, HEAD_BYTES);
    if (head.includes(0)) return true;
    const signatures = [[0x89, 0x50, 0x4e, 0x47], [0xff, 0xd8, 0xff], [0x25, 0x50, 0x44, 0x46], [0x50, 0x4b, 0x03, 0x04], [0x47, 0x49, 0x46, 0x38]];
    return signatures.some((signature) => signature.every((byte, i) => head[i] === byte));
  }

  // Gives each file the name it has in the run's folder (runName): its own,
  // or, for a name an earlier file has already, the name with " (2)", " (3)"
  // and so on before its extension, so that every file is read once, in its
  // place. Returns the names that occur more than once.
  function nameFiles(files) {
    const own = new Set(files.map((file) => file.name));
    const taken = new Set();
    const repeated = new Set();
    for (const file of files) {
      let runName = file.name;
      if (taken.has(runName)) {
        repeated.add(file.name);
        const dot = file.name.lastIndexOf('.');
        const stem = dot > 0 ? file.name.slice(0, dot) : file.name;
        const extension = dot > 0 ? file.name.slice(dot) : '';
        for (let n = 2; taken.has(runName) || own.has(runName); n++) runName = `${stem} (${n})${extension}`;
      }
      taken.add(runName);
      file.runName = runName;
    }
    return [...repeated];
  }

  function setFiles(files) {
    for (const file of files) file.utf16 = utf16Encoding(file.head);
    const repeated = nameFiles(files);
    state.files = files;
    const total = files.reduce((sum, file) => sum + file.size, 0);
    $('file-summary').textContent = files.length === 0 ? 'No file yet.'
      : `${files.map((file) => file.runName).join(', ')}: ${formatSize(total)}`;
    $('files-clear').hidden = files.length === 0;
    const utf16 = files.filter((file) => file.utf16 !== null).map((file) => `${file.name} (${file.utf16})`);
    const binary = files.filter((file) => file.utf16 === null && looksBinary(file.head)).map((file) => file.name);
    const notices = [];
    if (repeated.length > 0) {
      const renamed = files.filter((file) => file.runName !== file.name).map((file) => file.runName);
      notices.push(`More than one file is named ${repeated.join(', ')}: each is read once, in the order given, ` +
        `the later ${renamed.length === 1 ? 'one as' : 'ones as'} ${renamed.join(', ')}.`);
    }
    if (utf16.length > 0) {
      const them = utf16.length === 1 ? 'it' : 'them';
      notices.push(`${namesWith(utf16, 'is', 'are')} UTF-16 text, as Windows editors save "Unicode" text, ` +
        `which the tool does not read: save ${them} as UTF-8 and open ${them} again.`);
    }
    if (binary.length > 0) {
      notices.push(`${namesWith(binary, 'does', 'do')} not look like text (binary bytes found); ` +
        'the tool rewrites such a file byte for byte, but the output is unlikely to be of use.');
    }
    $('file-notice').hidden = notices.length === 0;
    $('file-notice').textContent = notices.join(' ');
    const chooser = $('level-file');
    chooser.replaceChildren(...files.map((file, index) => new Option(file.runName, String(index))));
    $('level-file-row').hidden = files.length < 2;
    showCommandLine();
    runTool();
    state.levelsDropped = false;
    openLevels(0);
    state.collected.push(...files.filter((file) => file.utf16 === null).map((file) => ({ name: file.name, data: file.data })));
    collectFiles();
  }

  // ---- duplicates over every file opened ----

  // Sends the files opened since the last call to the duplicates' worker,
  // while the view is open (nobody waits for groups of a closed view), and
  // shows the groups it finds.
  async function collectFiles() {
    if (!$('duplicates-open').open) {
      showFileCount();
      return;
    }
    if (state.collecting !== null) return;  // the loop below takes the newcomers
    let answer = null;
    state.collecting = (async () => {
      while (state.collectedSent < state.collected.length) {
        const epoch = state.duplicatesEpoch;
        const { name, data } = state.collected[state.collectedSent++];
        $('duplicates-summary').textContent = `Reading ${name}…`;
        const progress = $('duplicates-progress');
        progress.value = 0;
        progress.hidden = false;
        const groups = await window.mirrorix.collect(name, data, { onProgress: (done) => { progress.value = done; } });
        answer = epoch === state.duplicatesEpoch ? groups : null;
      }
    })();
    try {
      await state.collecting;
    } catch (error) {
      $('duplicates-summary').textContent = `The duplicates could not be found: ${error.message}.`;
      return;
    } finally {
      state.collecting = null;
      $('duplicates-progress').hidden = true;
    }
    if (answer !== null) showGroups(answer);
  }

  // Before the worker has any file: how many are waiting for it.
  function showFileCount() {
    if (state.collectedSent > 0) return;
    const count = state.collected.length;
    $('duplicates-summary').textContent = count === 0 ? 'No file opened yet.' : `${plural(count, 'file', 'files')} opened so far.`;
  }

  function symmetryName(symmetry) {
    return symmetry === 0 ? 'the same way round' : `turned by -${symmetry} (${TRANSFORMATION_NAMES[symmetry]})`;
  }

  function showGroups({ groups, groupCount, files, levels }) {
    state.duplicateGroups = groups;
    $('duplicates-summary').textContent = `${plural(files, 'file', 'files')}, ${plural(levels, 'level', 'levels')}: ` +
      (groupCount === 0 ? 'no two levels share a Unique-Id.'
        : `${plural(groupCount, 'group', 'groups')} of levels with one Unique-Id` +
          (groupCount > groups.length ? `, the first ${groups.length} shown.` : '.'));
    const parts = [];
    for (const [g, group] of groups.entries()) {
      const heading = document.createElement('h3');
      heading.textContent = `Unique-Id ${group.uniqueId}: ${plural(group.size, 'level', 'levels')}` +
        (group.size > group.members.length ? `, the first ${group.members.length} listed` : '');
      const list = document.createElement('ul');
      for (const [m, member] of group.members.entries()) {
        const item = document.createElement('li');
        const button = document.createElement('button');
        button.type = 'button';
        button.dataset.group = String(g);
        button.dataset.member = String(m);
        button.setAttribute('aria-pressed', 'false');
        const where = `${member.fileName}, level ${member.index + 1} "${member.title || 'untitled'}" (line ${member.line})`;
        button.textContent = m === 0 ? `${where}: the first`
          : `${where}: ${symmetryName(member.symmetry)}, ${member.sameStart ? 'same start' : 'another start'}`;
        item.append(button);
        list.append(item);
      }
      parts.push(heading, list);
    }
    $('duplicate-groups').replaceChildren(...parts);
    $('duplicate-pair').hidden = true;
  }

  // Draws the group's first level beside the member picked, turned back so
  // that the two stand alike.
  async function showPair(event) {
    const button = event.target.closest('button[data-group]');
    if (button === null) return;
    const group = state.duplicateGroups[Number(button.dataset.group)];
    const member = group.members[Number(button.dataset.member)];
    for (const other of $('duplicate-groups').querySelectorAll('button[aria-pressed]')) {
      other.setAttribute('aria-pressed', String(other === button));
    }
    const boards = await window.mirrorix.duplicatePair(group.members[0], member);
    if (group !== state.duplicateGroups[Number(button.dataset.group)]) return;
    $('duplicate-pair').hidden = false;
    const first = group.members[0];
    $('duplicate-first-caption').textContent = `${first.fileName}, level ${first.index + 1}: the first`;
    $('duplicate-member-caption').textContent = `${member.fileName}, level ${member.index + 1}` +
      (member.symmetry === 0 ? '' : `, turned back from -${member.symmetry}`);
    await MirrorixBoard.draw($('duplicate-first'), boards.first, 'The group\'s first level');
    await MirrorixBoard.draw($('duplicate-member'), boards.member, 'The level picked, turned to match');
  }

  // Start again: forgets every file opened so far.
  async function restartDuplicates() {
    state.duplicatesEpoch++;
    state.collected = [];
    state.collectedSent = 0;
    state.duplicateGroups = [];
    $('duplicate-groups').replaceChildren();
    $('duplicate-pair').hidden = true;
    showFileCount();
    // The worker takes requests in order: a file sent before this is forgotten too.
    await window.mirrorix.forgetCollected();
  }

  function clearFiles() {
    cancelRun(false);
    setFiles([]);
    clearOutput();
    $('run-message').textContent = 'Open a file to see it rewritten.';
    $('file-input').value = '';
  }

  function formatSize(bytes) {
    if (bytes === 1) return '1 byte';
    if (bytes < 1024) return `${bytes} bytes`;
    if (bytes < 1024 * 1024) return `${(bytes / 1024).toFixed(1)} KB`;
    return `${(bytes / 1024 / 1024).toFixed(1)} MB`;
  }

  function plural(count, one, many) {
    return `${count} ${count === 1 ? one : many}`;
  }

  // ---- the run and its output ----

  // Stops the run in progress; `byPerson` says so on the page.
  function cancelRun(byPerson) {
    const run = state.run;
    if (run === null) return;
    run.cancelled = byPerson;
    run.controller.abort();
  }

  async function runTool() {
    cancelRun(false);
    if (state.files.length === 0) return;
    const runNumber = ++state.runNumber;
    // The last run's output goes at once: its download and copy would
    // otherwise serve bytes the options on screen no longer make.
    clearOutput();
    const utf16 = state.files.filter((file) => file.utf16 !== null).map((file) => file.runName);
    if (utf16.length > 0) {
      // The tool would read each pair of bytes as two characters: no run, no download.
      state.run = null;
      $('progress').hidden = true;
      $('run-cancel').hidden = true;
      $('result').removeAttribute('aria-busy');
      $('run-message').textContent = `Not run: ${namesWith(utf16, 'is', 'are')} UTF-16 text, which the tool does not read.`;
      return;
    }
    const run = { controller: new AbortController(), cancelled: false };
    state.run = run;
    const progress = $('progress');
    progress.hidden = false;
    progress.value = 0;
    $('run-cancel').hidden = false;
    $('run-message').textContent = 'Running…';
    $('result').setAttribute('aria-busy', 'true');
    const files = new Map(state.files.map((file) => [file.runName, file.data]));
    const onProgress = (fraction) => {
      if (runNumber !== state.runNumber) return;
      progress.value = fraction;
      $('run-message').textContent = `Running… ${Math.floor(fraction * 100)}% read`;
    };
    try {
      const result = await window.mirrorix.run(runArguments(), files, { onProgress, signal: run.controller.signal });
      if (runNumber === state.runNumber) showOutput(result);
    } catch (error) {
      if (error.name === 'AbortError') {
        if (run.cancelled) {
          clearOutput();
          $('run-message').textContent = 'Run cancelled: nothing written.';
        }
      } else if (runNumber === state.runNumber) {
        clearOutput();
        $('run-message').textContent = `The run failed: ${error.message}`;
        dropLevelsOfFailedRun();
      }
    } finally {
      if (runNumber === state.runNumber) {
        state.run = null;
        progress.hidden = true;
        $('run-cancel').hidden = true;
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

  function clearOutput() {
    state.output = null;
    $('stderr').textContent = '';
    $('stderr-heading').hidden = true;
    $('output').textContent = '';
    $('output-note').textContent = '';
    $('download').hidden = true;
    $('output-copy').hidden = true;
    if (state.downloadUrl !== null) URL.revokeObjectURL(state.downloadUrl);
    state.downloadUrl = null;
  }

  function showOutput({ stdout, stderr, status, messages, blob }) {
    clearOutput();
    // The banner, the first line the tool writes to standard error, says
    // nothing of a run that went well; a failed run shows all it wrote.
    const shownMessages = messages
      .filter(({ kind }) => status !== 0 || kind !== 'banner')
      .map(({ text }) => `${text}\n`)
      .join('');
    $('stderr').textContent = shownMessages;
    $('stderr-heading').hidden = shownMessages === '';
    $('stderr').classList.toggle('failed', status !== 0);
    const shown = stdout.length > PREVIEW_BYTES ? stdout.subarray(0, PREVIEW_BYTES) : stdout;
    $('output').textContent = decode(shown);
    $('output-note').textContent = shown === stdout ? ''
      : `The first ${formatSize(PREVIEW_BYTES)} of ${formatSize(stdout.length)} are shown; the download has all.`;
    const width = widthOption();
    if (width !== '' && (stderr.includes(`invalid solution size: ${width}`) || stderr.includes(`invalid parameter: ${width}`))) {
      $('width').setAttribute('aria-invalid', 'true');
      $('width-error').hidden = false;
      $('width-error').textContent = 'The width must be a whole number of 1 or more.';
    }
    if (status !== 0) {
      // A failed run offers no download: what it wrote is cut short.
      const lines = messages.filter(({ text }) => text.trim() !== '');
      const reason = (lines.find(({ kind }) => kind === 'fatal') ?? lines[lines.length - 1])?.text ?? '';
      $('run-message').textContent = `Failed (exit status ${status}): ${reason.replace(/^Fatal Error: /, '')}` +
        (stdout.length > 0 ? ` ${formatSize(stdout.length)} written before it, shown below.` : '');
      dropLevelsOfFailedRun();
      return;
    }
    if (state.levelsDropped) {
      state.levelsDropped = false;
      openLevels(Number($('level-file').value) || 0);
    }
    $('run-message').textContent = `Done: ${formatSize(stdout.length)} written.`;
    state.output = stdout;
    state.downloadUrl = URL.createObjectURL(blob);
    const link = $('download');
    link.href = state.downloadUrl;
    link.download = downloadName();
    link.textContent = `Download ${link.download}`;
    link.hidden = false;
    $('output-copy').hidden = false;
  }

  // Copies the output as text, up to COPY_LIMIT bytes; more is offered as
  // the download instead, since handing it over would stall the page.
  function copyOutput() {
    const output = state.output;
    if (output === null) return;
    if (output.length > COPY_LIMIT) {
      $('run-message').textContent = `Done: ${formatSize(output.length)} written, too much to copy ` +
        `(more than ${formatSize(COPY_LIMIT)} would hold up the page): Download has all of it.`;
      return;
    }
    copyText(decode(output), $('output-copy'), 'Copy output');
  }

  // What the output holds, with the options as a suffix: one file's name
  // (sample.txt under -5 -rle becomes sample.t5.rle.txt), or the count of
  // files (mirrorix-3-files.t5.rle.txt).
  function downloadName() {
    const files = state.files;
    const name = files.length === 1 ? files[0].name : `mirrorix-${files.length}-files.txt`;
    const dot = name.lastIndexOf('.');
    const stem = dot > 0 ? name.slice(0, dot) : name;
    const extension = dot > 0 ? name.slice(dot) : '.txt';
    const parts = [`t${transformation()}`, ...packingOptions().map((option) => option.slice(1))];
    return `${stem}.${parts.join('.')}${extension}`;
  }

  // ---- levels, boards and the player ----

  function levelMessage(text) {
    $('level-message').hidden = text === '';
    $('level-message').textContent = text;
  }

  function setLevelControls(count) {
    for (const id of ['level-previous', 'level-next', 'level-number', 'levels', 'level-search']) $(id).disabled = count === 0;
    $('level-number').max = String(Math.max(count, 1));
  }

  // Drops the levels of the file shown before: one opened input, one state.
  function dropLevels(countText) {
    state.opening?.abort();
    state.opening = null;
    state.book?.close();
    state.book = null;
    state.matches = null;
    state.checks = new Map();
    $('level-search-count').textContent = '';
    $('levels').replaceChildren();
    $('level-count').textContent = countText;
    setLevelControls(0);
    clearLevel('');
  }

  // A failed run takes the levels with it: a level left drawn and playable
  // would pass for the run's. The next run that goes well brings them back.
  function dropLevelsOfFailedRun() {
    state.levelsDropped = true;
    state.bookNumber++;
    dropLevels('No levels.');
    $('level-number').disabled = true;
    levelMessage('No level is shown: the run failed (see the message at the top).');
    setPlayer(null, 'No level.');
  }

  async function openLevels(fileIndex) {
    const bookNumber = ++state.bookNumber;
    const file = state.files[fileIndex];
    if (state.levelsDropped) return;
    dropLevels(file === undefined ? 'No file open.' : 'Reading levels…');
    // A level number may be typed while the levels are read; it is kept.
    $('level-number').disabled = file === undefined;
    levelMessage('');
    if (file === undefined) {
      setPlayer(null, 'No level yet.');
      writeAddress();
      return;
    }
    if (file.utf16 !== null) {
      $('level-count').textContent = 'No levels.';
      levelMessage(`${file.name} is UTF-16 text: its levels cannot be read here.`);
      setPlayer(null, 'No level.');
      return;
    }
    setPlayer(null, 'Reading levels…');
    const opening = new AbortController();
    state.opening = opening;
    let book;
    try {
      book = await window.mirrorix.openLevels(file.data, { signal: opening.signal });
    } catch (error) {
      if (bookNumber !== state.bookNumber) return;
      state.opening = null;
      $('level-count').textContent = 'No levels.';
      levelMessage(`The levels of ${file.name} could not be read: ${error.message}.`);
      setPlayer(null, 'No level.');
      return;
    }
    if (bookNumber !== state.bookNumber) {
      book.close();
      return;
    }
    state.opening = null;
    state.book = book;
    filterLevels();
    const count = book.levels.length;
    $('level-count').textContent = book.failure !== '' ? 'No levels.' : `of ${count}`;
    setLevelControls(count);
    if (book.failure !== '') levelMessage(`The levels of ${file.name} could not be read: ${book.failure}.`);
    if (count > 0) {
      const wanted = state.wantedLevel ?? 0;
      state.wantedLevel = null;
      await chooseLevel(wanted);
    } else {
      if (book.failure === '') levelMessage(`${file.name} has no level.`);
      setPlayer(null, 'No level.');
    }
  }

  // A level's entry in the list: number, title, line, and, once the worker
  // has replayed them, whether its stored solutions solve it ("✓ 2/2 solve",
  // "✗ 0/1 solve"; nothing for a level without solutions).
  function levelName(index) {
    const level = state.book.levels[index];
    const check = state.checks.get(index);
    const solves = check === undefined || check.solutions === 0 ? ''
      : ` ${check.solved === check.solutions ? '✓' : '✗'} ${check.solved}/${check.solutions} solve`;
    return `${index + 1}. ${level.title || 'untitled'} (line ${level.line})${solves}`;
  }

  // Asks the worker whether the solutions of the levels the list holds
  // solve them, and adds the answers to their entries.
  async function checkListed() {
    const book = state.book;
    const options = [...$('levels').options];
    const indices = options.map((option) => Number(option.value)).filter((index) => !state.checks.has(index));
    if (book === null || indices.length === 0) return;
    let answer;
    try {
      answer = await book.check(indices);
    } catch {
      return;  // the levels were closed or their worker ended: a newer list asks again
    }
    if (book !== state.book) return;
    for (const [k, index] of indices.entries()) {
      state.checks.set(index, { solutions: answer.solutions[k], solved: answer.solved[k] });
    }
    for (const option of $('levels').options) {
      if (indices.includes(Number(option.value))) option.textContent = levelName(Number(option.value));
    }
  }

  // Makes level `index` the chosen one: in the number field, in the list
  // (whose window moves to hold it) and on the boards.
  async function chooseLevel(index) {
    const levels = state.book === null ? [] : state.book.levels;
    if (levels.length === 0) {
      // Levels not read yet: the choice waits for them.
      if (Number.isInteger(index) && index >= 0) state.wantedLevel = index;
      return;
    }
    state.levelIndex = Math.min(Math.max(Number.isInteger(index) ? index : 0, 0), levels.length - 1);
    $('level-number').value = String(state.levelIndex + 1);
    if ($('levels').querySelector(`option[value="${state.levelIndex}"]`) === null) fillList(listRank(state.levelIndex));
    $('levels').value = String(state.levelIndex);
    writeAddress();
    await showLevel();
  }

  // The list shows the levels whose titles hold the search text (all when
  // it is empty): `listed()` of them, the k-th being level `listedAt(k)`.
  function listed() {
    return state.matches?.length ?? state.book?.levels.length ?? 0;
  }

  function listedAt(k) {
    return state.matches === null ? k : state.matches[k];
  }

  // The place in the list of level `index`, or of the first listed level
  // after it when it is not listed.
  function listRank(index) {
    const matches = state.matches;
    if (matches === null) return index;
    let low = 0;
    let high = matches.length;
    while (low < high) {
      const middle = (low + high) >> 1;
      if (matches[middle] < index) low = middle + 1;
      else high = middle;
    }
    return low;
  }

  // Fills the list with the LIST_WINDOW listed levels around place `rank`.
  function fillList(rank) {
    const count = listed();
    const start = Math.max(0, Math.min(rank - LIST_WINDOW / 2, count - LIST_WINDOW));
    const end = Math.min(count, start + LIST_WINDOW);
    const options = [];
    for (let k = start; k < end; k++) options.push(new Option(levelName(listedAt(k)), String(listedAt(k))));
    $('levels').replaceChildren(...options);
    $('levels').value = String(state.levelIndex);
    checkListed();
  }

  // Narrows the list to the levels whose titles hold the search box's text,
  // letter case aside, as it is typed.
  function filterLevels() {
    const levels = state.book?.levels ?? [];
    const wanted = $('level-search').value.trim().toLowerCase();
    state.matches = null;
    if (wanted !== '') {
      state.matches = [];
      for (let i = 0; i < levels.length; i++) {
        if (levels[i].title.toLowerCase().includes(wanted)) state.matches.push(i);
      }
    }
    $('level-search-count').textContent = wanted === '' ? ''
      : `${plural(state.matches.length, 'level matches', 'levels match')}.`;
    if (levels.length > 0) fillList(listRank(state.levelIndex));
  }

  // Keys of the level list move through every listed level, not only those
  // the list holds at the moment.
  function levelListKeys(event) {
    const count = listed();
    const page = Number($('levels').size) || 6;
    const moves = { ArrowDown: 1, ArrowUp: -1, PageDown: page, PageUp: -page, Home: -Infinity, End: Infinity };
    const move = moves[event.key];
    if (move === undefined || count === 0) return;
    event.preventDefault();
    const rank = listRank(state.levelIndex);
    // From a level that is not listed, the first step down reaches the next listed one.
    const here = listedAt(Math.min(rank, count - 1)) === state.levelIndex || move < 0 ? rank : rank - 1;
    const target = move === Infinity ? count - 1 : move === -Infinity ? 0 : here + move;
    chooseLevel(listedAt(Math.min(Math.max(target, 0), count - 1)));
  }

  function clearLevel(message) {
    state.viewNumber++;
    for (const id of ['board-before', 'board-after']) {
      const canvas = $(id);
      canvas.width = canvas.height = 1;
      canvas.mirrorixPicture = undefined;
      canvas.setAttribute('aria-label', id === 'board-before' ? 'Board before: none' : 'Board after: none');
    }
    $('eight-boards').replaceChildren();
    $('eight-views').hidden = true;
    $('solution-row').hidden = true;
    state.view = null;
    setPlayer(null, message);
  }

  async function showLevel() {
    const book = state.book;
    const index = state.levelIndex;
    if (book === null || index >= book.levels.length) return;
    const viewNumber = ++state.viewNumber;
    const t = transformation();
    const { width, height } = book.levels[index];
    if (width * height > MAX_DRAWN_CELLS || Math.max(width, height) > MAX_DRAWN_SIDE) {
      showTooBig(index, width, height);
      return;
    }
    let view;
    try {
      view = await book.view(index, t, { maxCells: MAX_DRAWN_CELLS });
    } catch (error) {
      if (error.name !== 'AbortError' && viewNumber === state.viewNumber) {
        clearLevel('No level.');
        levelMessage(`Level ${index + 1} cannot be shown: ${error.message}.`);
      }
      return;
    }
    if (viewNumber !== state.viewNumber || book !== state.book) return;
    if (view.tooBig) {
      showTooBig(index, view.width, view.height);
      return;
    }
    if (view.outOfMemory) {
      clearLevel('No solution player for this level.');
      levelMessage(`Level ${index + 1} is too big to draw in the memory of this page. The output has it.`);
      return;
    }
    levelMessage(book.failure === '' ? '' : $('level-message').textContent);
    state.view = view;
    MirrorixBoard.draw($('board-before'), view.boards.before, 'Board before');
    $('after-caption').textContent = t === 8 ? 'After -8: the first of the eight, -0'
      : `After -${t}: ${TRANSFORMATION_NAMES[t]}`;
    const choice = $('solution-choice');
    choice.replaceChildren(...view.solutions.map((_, i) => new Option(`Solution ${i + 1}`, String(i))));
    $('solution-row').hidden = view.solutions.length < 2;
    choosePlayer();
    if (t === 8) {
      await showEightViews(book, index, viewNumber);
    } else {
      $('eight-views').hidden = true;
      $('eight-boards').replaceChildren();
    }
  }

  function showTooBig(index, width, height) {
    clearLevel('No solution player for this level.');
    levelMessage(`Level ${index + 1} is ${width} by ${height} cells: too big to draw here (boards are drawn ` +
      `up to ${MAX_DRAWN_CELLS.toLocaleString('en')} cells and ${MAX_DRAWN_SIDE.toLocaleString('en')} on a side). ` +
      'The output has it.');
  }

  // Under -8: the eight copies the tool writes, one small picture each.
  async function showEightViews(book, index, viewNumber) {
    const boards = $('eight-boards');
    boards.replaceChildren();
    $('eight-views').hidden = false;
    for (let t = 0; t < 8; t++) {
      let view;
      try {
        view = await book.view(index, t, { maxCells: MAX_DRAWN_CELLS });
      } catch {
        return;
      }
      if (viewNumber !== state.viewNumber || view.after === undefined) return;
      const figure = document.createElement('figure');
      const frame = document.createElement('div');
      frame.className = 'frame';
      const canvas = document.createElement('canvas');
      canvas.setAttribute('role', 'img');
      frame.append(canvas);
      const caption = document.createElement('figcaption');
      caption.textContent = `-${t} ${TRANSFORMATION_NAMES[t]}`;
      figure.append(frame, caption);
      boards.append(figure);
      await MirrorixBoard.draw(canvas, view.boards.after, `Copy -${t}`);
    }
  }

  function choosePlayer() {
    const view = state.view;
    if (view === null) return;
    const afterBoard = view.boards.after;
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
    for (const id of PLAYER_BUTTONS) $(id).disabled = player === null;
    showPlayer(message);
  }

  function showPlayer(message = '') {
    const player = state.player;
    if (player === null) {
      $('counter').textContent = message;
      $('moves-done').textContent = $('move-next').textContent = $('moves-left').textContent = '';
      return;
    }
    MirrorixBoard.redraw($('board-after'), player.board, player.changed);
    player.changed = [];
    $('moves-done').textContent = player.moves.slice(0, player.position);
    $('move-next').textContent = player.moves.slice(player.position, player.position + 1);
    $('moves-left').textContent = player.moves.slice(player.position + 1);
    keepMoveInView();
    let text = `Move ${player.position} of ${player.total}, ${plural(player.pushes, 'push', 'pushes')}`;
    if (player.blocked !== null) {
      text += `. Move ${player.blocked.move} (${player.blocked.letter}) cannot be made here.`;
    } else if (player.position === player.total) {
      text += player.solved ? '. Solved: every box is on a goal.' : '. The end, but not every box is on a goal.';
    }
    $('counter').textContent = text;
  }

  // Scrolls the solution text so the boundary between the moves made and
  // the next one stays in sight.
  function keepMoveInView() {
    const box = $('solution-text');
    const marker = $('move-next').textContent === '' ? $('moves-done') : $('move-next');
    // The solution text is positioned, so offsets are measured from its top.
    const top = marker === $('move-next') ? marker.offsetTop : marker.offsetTop + marker.offsetHeight;
    if (top < box.scrollTop || top > box.scrollTop + box.clientHeight - 16) {
      box.scrollTop = Math.max(0, top - box.clientHeight / 2);
    }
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
    if (player.position === player.total) {
      player.toStart();
      showPlayer();
    }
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
    if (event.target.id === 'width') checkWidth();
    showCommandLine();
    writeAddress();
    runTool();
    if (event.target.name === 'transformation') guarded(showLevel)();
  }

  function isTextField(element) {
    return element instanceof HTMLTextAreaElement ||
      (element instanceof HTMLInputElement && !['radio', 'checkbox', 'button', 'file'].includes(element.type));
  }

  function onDrop(event) {
    event.preventDefault();
    document.body.classList.remove('dropping');
    const transfer = event.dataTransfer;
    if (transfer.files.length > 0) {
      useFiles(transfer.files);
    } else {
      useText(transfer.getData('text/plain'), 'dropped.txt');
    }
  }

  // Ctrl+V anywhere but in a text field opens what the clipboard holds.
  function onPaste(event) {
    if (isTextField(event.target)) return;
    const transfer = event.clipboardData;
    if (transfer === null) return;
    event.preventDefault();
    if (transfer.files.length > 0) {
      useFiles(transfer.files);
    } else {
      useText(transfer.getData('text/plain'), 'pasted.txt');
    }
  }

  // Boards are drawn in the colours of the page's scheme; a change of the
  // system's light or dark setting draws them again.
  function redrawBoards() {
    if (state.view === null) return;
    const player = state.player;
    MirrorixBoard.draw($('board-before'), state.view.boards.before, 'Board before');
    MirrorixBoard.draw($('board-after'), player === null ? state.view.boards.after : player.board, 'Board after');
  }

  // Event handlers that return a promise: a failure shows on the page
  // instead of escaping as an unhandled rejection.
  function guarded(handler) {
    return (event) => {
      Promise.resolve().then(() => handler(event)).catch((error) => {
        $('run-message').textContent = `Something went wrong: ${error.message}`;
      });
    };
  }

  // Scrolling to a focused control stops below the bar at the top, whose
  // height changes with its message and the width of the screen: the
  // page's scroll padding follows it (style.css reads --bar-height).
  function followBarHeight() {
    const bar = $('run-state');
    const update = () => {
      document.documentElement.style.setProperty('--bar-height', `${Math.ceil(bar.getBoundingClientRect().height)}px`);
    };
    new ResizeObserver(update).observe(bar);
    update();
  }

  function init() {
    followBarHeight();
    // The picker is emptied once its files are read, so that choosing the
    // same file again, after a drop or a paste, opens it again.
    $('file-input').addEventListener('change', guarded(async (event) => {
      await useFiles(event.target.files);
      event.target.value = '';
    }));
    $('paste-use').addEventListener('click', () => useText($('paste-text').value, 'pasted.txt'));
    $('files-clear').addEventListener('click', clearFiles);
    document.addEventListener('dragover', (event) => {
      event.preventDefault();
      document.body.classList.add('dropping');
    });
    document.addEventListener('dragleave', (event) => {
      if (event.relatedTarget === null) document.body.classList.remove('dropping');
    });
    document.addEventListener('drop', guarded(onDrop));
    document.addEventListener('paste', guarded(onPaste));
    $('options').addEventListener('change', optionsChanged);
    $('width').addEventListener('input', optionsChanged);
    $('command-copy').addEventListener('click', () => copyText($('command-line').value, $('command-copy'), 'Copy'));
    $('output-copy').addEventListener('click', copyOutput);
    $('run-cancel').addEventListener('click', () => cancelRun(true));
    $('level-file').addEventListener('change', guarded(() => openLevels(Number($('level-file').value))));
    $('levels').addEventListener('change', guarded(() => chooseLevel(Number($('levels').value))));
    $('levels').addEventListener('keydown', levelListKeys);
    $('level-search').addEventListener('input', filterLevels);
    $('duplicates-open').addEventListener('toggle', guarded(collectFiles));
    $('duplicates-restart').addEventListener('click', guarded(restartDuplicates));
    $('duplicate-groups').addEventListener('click', guarded(showPair));
    $('level-number').addEventListener('change', guarded(() => chooseLevel(Number($('level-number').value) - 1)));
    $('level-previous').addEventListener('click', guarded(() => chooseLevel(state.levelIndex - 1)));
    $('level-next').addEventListener('click', guarded(() => chooseLevel(state.levelIndex + 1)));
    $('solution-choice').addEventListener('change', choosePlayer);
    for (const action of ['start', 'back', 'step', 'play', 'end']) {
      $(`player-${action}`).addEventListener('click', () => act(action));
    }
    $('player-speed').addEventListener('change', () => { if (state.timer !== null) { pause(); play(); } });
    $('player').addEventListener('keydown', playerKeys);
    matchMedia('(prefers-color-scheme: dark)').addEventListener('change', redrawBoards);
    readAddress();
    checkWidth();
    showCommandLine();
    setPlayer(null, 'No level yet.');
  }

  init();
})();
