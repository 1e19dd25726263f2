// The bridge as a page uses it, run under node: boards laid out by game
// numbers, play, reports, saving and loading, the kept game, the solver in
// a worker's own instance. The desktop build's game_board tool says how the
// native core lays out and reads the same games.
//   node --no-experimental-fetch --test web/tests/bridge.test.mjs
// with GYRE_WEB_MODULE (the built gyrandel_core.js), GYRE_GAME_BOARD (the
// native tool) and GYRE_DATA_FILE (the shipped Gyre.dat) set.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { Worker } from 'node:worker_threads';

const modulePath = process.env.GYRE_WEB_MODULE;
const tool = process.env.GYRE_GAME_BOARD;
const dataFile = process.env.GYRE_DATA_FILE;
assert.ok(modulePath && tool && dataFile, 'GYRE_WEB_MODULE, GYRE_GAME_BOARD and GYRE_DATA_FILE');

const createGyrandel = createRequire(import.meta.url)(modulePath);
const gyre = await createGyrandel();

// The page's storage: a plain map, as a test of the page would give.
function memoryStorage() {
  const map = new Map();
  return {
    map,
    get: (key) => (map.has(key) ? map.get(key) : null),
    set: (key, value) => { map.set(key, value); },
    remove: (key) => { map.delete(key); },
  };
}

function native(mode, argument) {
  return JSON.parse(execFileSync(tool, [dataFile, mode, argument], { encoding: 'utf8' }));
}

// The cells' colours in reading order.
const colours = (session) => session.board().cells.map((cell) => cell.colour);

// The check digit the game number reader accepts, found by trying each.
function checkOf(prefix) {
  const probe = new gyre.Session(memoryStorage());
  try {
    for (let digit = 0; digit <= 9; ++digit)
      if (probe.newGame(`${prefix}-${digit}`).ok) return digit;
  } finally {
    probe.delete();
  }
  throw new Error(`no check digit for ${prefix}`);
}

// A turn made and landed, as the page lands it when its glide ends.
function play(session, turn) {
  const made = session.turn(turn.row, turn.col, turn.advance);
  session.land();
  return made;
}

// Takes and closes the one-time hint when it comes, as the page shows it.
function dismissHint(session) {
  if (session.dueReport() === 'hint') {
    assert.equal(session.takeReport().kind, 'hint');
    session.reportClosed();
  }
}

test('a game number lays out the board the desktop lays out, with its par', () => {
  for (const number of ['4-2-58213-8', '1-1-30-1', '5-1-777-1', `8-3-999999-${checkOf('8-3-999999')}`]) {
    const expected = native('number', number);
    const session = new gyre.Session(memoryStorage());
    assert.deepEqual(session.newGame(number), { ok: true, fault: '', message: '' }, number);
    const board = session.board();
    assert.equal(session.number(), number);
    assert.deepEqual([board.kind, board.level, board.rows, board.cols],
      [expected.kind, expected.level, expected.rows, expected.cols], number);
    assert.deepEqual(colours(session), expected.colours, number);
    assert.equal(gyre.parOf(session.startPosition()), expected.par, number);
    session.delete();
  }
});

test('a mistyped game number is refused with its fault', () => {
  const session = new gyre.Session(memoryStorage());
  for (const [text, fault] of [['4-2-58213-7', 'check'], ['9-1-5-1', 'puzzle'], ['hello', 'shape']])
    assert.equal(session.newGame(text).fault, fault, text);
  assert.ok(session.idle());
  session.delete();
});

test('turns, undo, redo and restart, with the events the page draws from', () => {
  const session = new gyre.Session(memoryStorage());
  session.newGame('1-1-30-1');
  assert.ok(session.takeEvents().some((e) => e.type === 'boardReplaced'));
  const start = colours(session);
  const centre = session.board().centres[0];
  assert.ok(centre.ring.length > 0);
  assert.notEqual(centre.sense, 'neither');

  assert.ok(session.turn(centre.row, centre.col, true));
  assert.notDeepEqual(colours(session), start, 'the board turns at once');
  assert.equal(session.moveCount(), 0, 'a turn counts when it lands');
  session.land();
  assert.deepEqual(session.takeEvents().filter((e) => e.turn).map((e) => [e.type, e.cause, e.line]),
    [['turnStarted', 'made', undefined], ['turnLanded', 'made', `Turned ${centre.sense}. Moves: 1.`]]);
  assert.equal(session.moveCount(), 1);
  const turned = colours(session);

  assert.equal(session.turn(99, 99, false), false, 'no such centre');
  assert.ok(session.undo());
  session.land();
  assert.deepEqual(colours(session), start);
  assert.equal(session.moveCount(), 0);
  assert.ok(session.state().canRedo);
  assert.ok(session.redo());
  session.land();
  assert.deepEqual(colours(session), turned);
  assert.equal(session.moveCount(), 1);

  assert.ok(session.restart());
  assert.deepEqual(colours(session), start);
  assert.deepEqual(session.takeEvents().filter((e) => e.type === 'positionReset')
    .map((e) => [e.cause, e.turn, e.line]), [['restarted', undefined, 'Restarted. Moves: 0.']]);
  assert.ok(session.undo(), 'a restart is taken back as one step');
  assert.deepEqual(colours(session), turned);
  assert.deepEqual(session.takeEvents().filter((e) => e.type === 'positionReset')
    .map((e) => [e.cause, e.line]), [['undone', 'Undone. Moves: 1.']]);
  session.delete();
});

test('the player who solves the board is told, and the win is recorded', () => {
  const storage = memoryStorage();
  const session = new gyre.Session(storage);
  session.newGame('5-1-777-1');
  const way = gyre.solve(session.position());
  assert.ok(way.length > 0);
  for (const turn of way) {
    assert.ok(play(session, turn));
    dismissHint(session);
  }
  assert.ok(session.solved());
  assert.equal(session.dueReport(), 'success');
  const report = session.takeReport();
  assert.equal(report.kind, 'success');
  assert.equal(report.moves, way.length);
  assert.equal(report.helped, false);
  assert.equal(report.newRecord, true, 'the first win of the puzzle');
  assert.match(report.time, /^\d+:\d\d$/);
  session.reportClosed();
  assert.ok(session.idle());
  assert.ok(storage.map.get('Gyre.dat'), 'the records are kept in the storage');
  session.delete();

  // Another visit over the same storage: the record stands, a longer win
  // does not beat it.
  const again = new gyre.Session(storage);
  again.newGame('5-1-777-1');
  const centre = again.board().centres[0];
  play(again, { row: centre.row, col: centre.col, advance: true });
  play(again, { row: centre.row, col: centre.col, advance: false });
  dismissHint(again);
  for (const turn of gyre.solve(again.position())) {
    play(again, turn);
    dismissHint(again);
  }
  const second = again.takeReport();
  assert.equal(second.kind, 'success');
  assert.equal(second.moves, way.length + 2);
  assert.equal(second.newRecord, false);
  const won = (records) => records.filter((r) => r.won > 0).map((r) => `${r.kind}-${r.level}:${r.won}`);
  assert.deepEqual(won(again.records()), ['5-1:2']);

  // Cleared, as the records dialog clears them: every record goes, in the
  // storage too, and the player's settings stay.
  again.setSetting('DELTAMOVE', 9);
  assert.equal(again.clearRecords(), '');
  assert.deepEqual(again.records().filter((r) => r.won || r.moves || r.timeMs), []);
  again.delete();
  const later = new gyre.Session(storage);
  assert.deepEqual(won(later.records()), []);
  assert.equal(later.setting('DELTAMOVE'), 9);
  later.delete();
});

test('the solver plays its plan to the end and the board is reported solved by it', () => {
  const session = new gyre.Session(memoryStorage());
  session.newGame('4-2-58213-8');
  assert.ok(session.wantsPlan());
  const way = gyre.solveQuickly(session.position());
  assert.ok(session.offerPlan(session.generation(), way));
  assert.deepEqual(session.nextPlannedTurn(), way[0]);
  assert.ok(session.startSolving());
  for (let turn = session.nextPlannedTurn(); turn; turn = session.nextPlannedTurn()) {
    assert.ok(session.solverTurn(turn.row, turn.col, turn.advance));
    session.land();
  }
  assert.ok(session.solved());
  assert.equal(session.takeReport().kind, 'solved');
  session.delete();
});

test('a saved game loads back as it was, and the desktop reads the same text', () => {
  const session = new gyre.Session(memoryStorage());
  session.newGame('4-2-58213-8');
  const centres = session.board().centres;
  for (const [i, advance] of [[0, true], [3, false], [5, true], [1, true]])
    play(session, { row: centres[i].row, col: centres[i].col, advance });
  session.undo();
  session.land();
  const text = session.save();
  assert.match(text, /^Gyrandel saved game \d+\n/);

  const loaded = new gyre.Session(memoryStorage());
  assert.deepEqual(loaded.load(text), { ok: true, fault: '', message: '' });
  assert.deepEqual(colours(loaded), colours(session));
  assert.equal(loaded.moveCount(), 3);
  assert.ok(loaded.state().canRedo);
  assert.equal(loaded.number(), '4-2-58213-8');
  const withoutClock = (t) => t.replace(/^clock .*$/m, '');
  assert.equal(withoutClock(loaded.save()), withoutClock(text));

  const dir = mkdtempSync(join(tmpdir(), 'gyre-web-'));
  try {
    writeFileSync(join(dir, 'game.gyrandel'), text);
    const read = native('file', join(dir, 'game.gyrandel'));
    assert.deepEqual(read.colours, colours(session));
    assert.deepEqual([read.number, read.steps, read.place, read.moveCount],
      ['4-2-58213-8', 4, 3, 3]);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }

  const bad = loaded.load(text.replace(/^place .*$/m, 'place 9'));
  assert.equal(bad.ok, false);
  assert.match(bad.message, /9/);
  assert.equal(loaded.moveCount(), 3, 'a game that does not read changes nothing');
  session.delete();
  loaded.delete();
});

test('the game in progress is kept in the storage and comes back at the next visit', () => {
  const storage = memoryStorage();
  const session = new gyre.Session(storage);
  assert.equal(session.bringBack(), false, 'nothing kept yet');
  session.newGame('1-1-30-1');
  const centre = session.board().centres[2];
  play(session, { row: centre.row, col: centre.col, advance: false });
  play(session, { row: centre.row, col: centre.col, advance: false });
  session.undo();
  session.land();
  const expected = colours(session);
  assert.ok([...storage.map.keys()].some((key) => key.endsWith('.gyrandel')));
  assert.deepEqual(session.takeStorageNotices(), []);
  session.delete(); // the tab closed without a word: the game was cut short

  const next = new gyre.Session(storage);
  assert.ok(next.bringBack());
  assert.deepEqual(colours(next), expected);
  assert.equal(next.moveCount(), 1);
  assert.ok(next.state().canRedo);
  next.delete();
});

test('a storage that refuses a value is told to the player once, and play goes on', () => {
  const storage = memoryStorage();
  storage.set = (key, value) => (key.endsWith('.journal') || key.endsWith('.gyrandel')
    ? 'the storage is full' : void storage.map.set(key, value));
  const session = new gyre.Session(storage);
  session.bringBack();
  session.newGame('1-1-30-1');
  const centre = session.board().centres[0];
  assert.ok(play(session, { row: centre.row, col: centre.col, advance: true }));
  assert.equal(session.moveCount(), 1);
  const notices = session.takeStorageNotices();
  assert.equal(notices.length, 1);
  assert.deepEqual([notices[0].part, notices[0].reason], ['game', 'the storage is full']);
  session.delete();
});

test('a worker has its own instance of the module and solves there', async () => {
  const session = new gyre.Session(memoryStorage());
  assert.ok(session.newGame(`2-3-4242-${checkOf('2-3-4242')}`).ok);
  const position = session.position();
  const worker = new Worker(`
    const { parentPort, workerData } = require('node:worker_threads');
    require(workerData.modulePath)().then((gyre) => {
      parentPort.postMessage(gyre.solve(workerData.position));
    });`, { eval: true, workerData: { modulePath, position } });
  const answer = await new Promise((resolve, reject) => {
    worker.once('message', resolve);
    worker.once('error', reject);
  });
  await worker.terminate();
  assert.deepEqual(answer, gyre.solve(position));
  for (const turn of answer) {
    play(session, turn);
    dismissHint(session);
  }
  assert.ok(session.solved());
  session.delete();
});
