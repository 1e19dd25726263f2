// The page played in Debian's headless chromium, as a player plays it: by
// clicks, keys and touch, with the solver's worker, saved files shared with
// the desktop's reader and writer, the game kept across a reload and per
// tab, offline through the service worker, and what a screen reader is
// given. The desktop build's game_board tool says how the native core lays
// out, reads and writes the same games.
//   node --test web/tests/page.test.mjs
// with GYRE_SITE (build-web/site), GYRE_GAME_BOARD (the native tool) and
// GYRE_DATA_FILE (the shipped Gyre.dat) set.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { chromium } from 'playwright-core';
import { serveSite } from './serve-site.mjs';

const site = process.env.GYRE_SITE;
const tool = process.env.GYRE_GAME_BOARD;
const dataFile = process.env.GYRE_DATA_FILE;
assert.ok(site && tool && dataFile, 'GYRE_SITE, GYRE_GAME_BOARD and GYRE_DATA_FILE');

const native = (...args) => JSON.parse(execFileSync(tool, [dataFile, ...args], { encoding: 'utf8' }));
const work = mkdtempSync(join(tmpdir(), 'gyrandel-page-'));

// ------------------------------------------------------------ the server
let server;
let origin;
async function serve(port = 0) {
  ({ server, origin } = await serveSite(site, port));
}
const stopServing = () => new Promise((resolve) => {
  server.closeAllConnections();
  server.close(resolve);
});

// ------------------------------------------------------------ the browser
let browser;
const problems = [];
before(async () => {
  await serve();
  browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--headless=new', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
});
after(async () => {
  await browser?.close();
  await stopServing();
  rmSync(work, { recursive: true, force: true });
});

// A context is one browser profile: its own storage, locks and service
// worker. Reduced motion keeps turns short; the glide has its own test.
const newContext = (options = {}) => browser.newContext({ reducedMotion: 'reduce', acceptDownloads: true, ...options });

async function open(context, hash = '') {
  const page = await context.newPage();
  page.on('console', (m) => { if (m.type() === 'error' || m.type() === 'warning') problems.push(`${m.type()}: ${m.text()}`); });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  await page.goto(`${origin}/${hash}`);
  await ready(page);
  return page;
}
const ready = (page) => page.waitForFunction(() => window.gyrandel !== undefined, null, { timeout: 20000 });

const state = (page) => page.evaluate(() => window.gyrandel.session.state());
const colours = (page) => page.evaluate(() => window.gyrandel.session.board().cells.map((c) => c.colour));
const text = (page, name) => page.evaluate((n) => window.gyrandel.gyre.text(n), name);
const said = (page) => page.evaluate(() => ['say-a', 'say-b'].map((id) => document.getElementById(id).textContent).join(''));
// Waits until no turn glides and no report is on its way.
const settled = (page) => page.waitForFunction(() => {
  const s = window.gyrandel.session.state();
  return !s.turning && s.dueReport === 'none';
});
// The solver's way from the present position, asked of the page's module.
const plan = (page) => page.evaluate(() => window.gyrandel.gyre.solve(window.gyrandel.session.position()));
const ring = (page, turn) => page.locator(`.ring[data-place="${turn.row}_${turn.col}"]`);
const messageText = (page) => page.locator('#message-text').innerText();
// A command of the menu bar chosen by the mouse: its menu and submenus
// opened in turn, then the item clicked.
async function choose(page, id) {
  const path = await page.evaluate((i) => {
    const items = [];
    for (let menu = document.getElementById(i).closest('[role="menu"]'); menu; menu = menu.parentElement.closest('[role="menu"]'))
      items.unshift(menu.getAttribute('aria-labelledby'));
    return items;
  }, id);
  for (const item of [...path, id]) await page.click(`#${item}`);
}
const focused = (page) => page.evaluate(() => document.activeElement?.id || document.activeElement?.dataset.place || '');

// The board one turn of a fresh game leaves, worked out by a second
// session of the page's module: what a turn must give.
const after1 = (page, number, turn) => page.evaluate(([n, t]) => {
  const { gyre } = window.gyrandel;
  const map = new Map();
  const probe = new gyre.Session({ get: (k) => map.get(k) ?? null, set: (k, v) => { map.set(k, v); }, remove: (k) => map.delete(k) });
  probe.newGame(n);
  probe.turn(t.row, t.col, t.advance);
  probe.land();
  const result = probe.board().cells.map((c) => c.colour);
  probe.delete();
  return result;
}, [number, turn]);

// A short game: the base board's smallest size, its par taken natively.
const Short = '1-1-30-1';

test('a game won by clicks: the options slow nothing, every turn glides, the report has its line and the record, which can be cleared', async () => {
  const context = await newContext({ reducedMotion: 'no-preference' });
  const page = await open(context, `#${Short}`);
  // Options: the quickest glide.
  await choose(page, 'optionsbtn');
  await page.locator('#opt-step').fill('17');
  await page.locator('#opt-pause').fill('1');
  await page.click('#options button[value="ok"]');
  assert.deepEqual(await page.evaluate(() => [window.gyrandel.session.setting('DELTAMOVE'), window.gyrandel.session.setting('SMOOTH')]), [17, 1]);

  const turns = await plan(page);
  assert.ok(turns.length > 0);
  // Every frame looks whether a turn is gliding (a frame's callbacks run in
  // the order they were asked for, so this one comes before the glide's).
  await page.evaluate(() => {
    window.glidedFrames = 0;
    const look = () => {
      if (window.gyrandel.session.state().turning) ++window.glidedFrames;
      requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  });
  for (const t of turns) {
    await ring(page, t).click({ button: t.advance ? 'right' : 'left' });
    await page.waitForFunction(() => !window.gyrandel.session.state().turning);
  }
  assert.ok(await page.evaluate(() => window.glidedFrames) >= turns.length, 'a turn glides before it lands');
  await page.locator('#message').waitFor({ state: 'visible' });
  const report = await messageText(page);
  const success = (await text(page, 'SUCCESSTXT')).split('~')[0];
  assert.match(report, new RegExp(success));
  assert.match(report, new RegExp(`${turns.length} moves in \\d+:\\d\\d`));
  assert.match(report, /A new record!/);
  assert.match(await said(page), new RegExp(success));
  await page.click('#message-yes');
  // Closed, the report leaves a fresh board of the puzzle waiting.
  await page.waitForFunction(() => window.gyrandel.session.state().idle && window.gyrandel.session.state().moveCount === 0);
  assert.equal(await page.locator('#status').innerText(), await text(page, 'NEWGAMHINT'));
  // The records table counts the win, its moves and par.
  await choose(page, 'recordsbtn');
  // In the puzzle menu's groups, each under its name, as on the desktop.
  assert.deepEqual(await page.locator('#records-table tbody th[scope="rowgroup"]').allInnerTexts(),
    await page.evaluate(() => window.gyrandel.gyre.puzzleMenu().map((g) => g.group)));
  assert.equal(await page.locator('#records-table tbody th[scope="row"]').count(), 24);
  const row = page.locator('#records-table tr.current');
  const figures = async () => (await row.locator('td').allInnerTexts()).slice(0, 3);
  assert.deepEqual(await figures(), ['1', String(turns.length), '17']);
  // Clearing asks first: No keeps the records, Yes clears them, for good.
  const clear = (await text(page, 'CLEARRECTXT')).split('~')[0];
  for (const answer of ['#message-no', '#message-yes']) {
    await page.click('#records-clear');
    await page.locator('#message').waitFor({ state: 'visible' });
    assert.match(await messageText(page), new RegExp(clear.replace('?', '\\?')));
    await page.click(answer);
    await page.locator('#message').waitFor({ state: 'hidden' });
  }
  assert.deepEqual(await figures(), ['0', '–', '–']);
  await page.click('#records button[value="ok"]');
  await page.reload();
  await ready(page);
  await choose(page, 'recordsbtn');
  assert.deepEqual(await figures(), ['0', '–', '–']);
  await context.close();
});

test('a game won by keys alone: arrows choose the ring, Enter and Shift+Enter turn it, and each turn is said', async () => {
  const context = await newContext();
  const page = await open(context, `#${Short}`);
  const turns = await plan(page);
  for (const [i, t] of turns.entries()) {
    for (let guard = 0; guard < 30; ++guard) {
      const at = await page.evaluate(() => {
        const s = window.gyrandel.page.view.selection;
        return { row: s.row, col: s.col, focused: document.activeElement?.classList.contains('ring') };
      });
      if (at.focused && at.row === t.row && at.col === t.col) break;
      const key = !at.focused ? 'ArrowRight' : at.row < t.row ? 'ArrowDown' : at.row > t.row ? 'ArrowUp' : at.col < t.col ? 'ArrowRight' : 'ArrowLeft';
      await page.keyboard.press(key);
    }
    await page.keyboard.press(t.advance ? 'Shift+Enter' : 'Enter');
    await page.waitForFunction((n) => window.gyrandel.session.state().moveCount === n || window.gyrandel.session.state().dueReport !== 'none', i + 1);
    if (i === 0) assert.match(await said(page), /^(Turned|The computer).*Moves: 1\.$/);
  }
  await page.locator('#message').waitFor({ state: 'visible' });
  assert.match(await messageText(page), new RegExp(`${turns.length} moves in`));
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.gyrandel.session.state().idle);
  // F2 starts a new game of the same puzzle, with its number in the address.
  await page.keyboard.press('F2');
  await page.waitForFunction(() => window.gyrandel.session.state().playing);
  const number = (await state(page)).number;
  assert.match(number, /^1-1-\d+-\d$/);
  assert.equal(new URL(page.url()).hash, `#${number}`);
  await context.close();
});

test('undo, redo and restart, by keys and buttons, each said', async () => {
  const context = await newContext();
  const page = await open(context, `#${Short}`);
  const start = await colours(page);
  const centres = await page.evaluate(() => window.gyrandel.session.board().centres.map(({ row, col }) => ({ row, col })));
  await ring(page, centres[0]).click();
  await settled(page);
  const one = await colours(page);
  await ring(page, centres[5]).click({ button: 'right' });
  await settled(page);
  const two = await colours(page);
  assert.notDeepEqual(one, two);

  await page.keyboard.press('Control+z');
  await page.waitForFunction(() => window.gyrandel.session.state().moveCount === 1);
  assert.deepEqual(await colours(page), one);
  assert.match(await said(page), /^Undone\. Moves: 1\.$/);
  await page.keyboard.press('Control+y');
  await page.waitForFunction(() => window.gyrandel.session.state().moveCount === 2);
  assert.deepEqual(await colours(page), two);

  await choose(page, 'restart');
  await page.waitForFunction(() => window.gyrandel.session.state().moveCount === 0);
  assert.deepEqual(await colours(page), start);
  assert.match(await said(page), /^Restarted\. Moves: 0\.$/);
  await choose(page, 'undo');
  await page.waitForFunction(() => window.gyrandel.session.state().moveCount === 2);
  assert.deepEqual(await colours(page), two);
  assert.match(await said(page), /^Undone\. Moves: 2\.$/);
  assert.equal(await page.locator('#redo').getAttribute('aria-disabled'), null);
  await context.close();
});

test('the one-time hint comes at the twentieth turn, is said and switched off; Options switch it on again', async () => {
  const context = await newContext();
  const page = await open(context, '#4-2-58213-8');
  const centres = await page.evaluate(() => window.gyrandel.session.board().centres.map(({ row, col }) => ({ row, col })));
  const hint = (await text(page, 'HINTTTL')).split('~')[0];
  for (let i = 0; i < 20; ++i) {
    await ring(page, centres[(i * 5) % centres.length]).click();
    await page.waitForFunction((n) => window.gyrandel.session.state().moveCount === n, i + 1);
  }
  await page.locator('#message').waitFor({ state: 'visible' });
  assert.match(await messageText(page), new RegExp(hint.replace('?', '\\?')));
  assert.match(await said(page), new RegExp(hint.replace('?', '\\?')));
  await page.click('#message-yes');
  assert.equal(await page.evaluate(() => window.gyrandel.session.setting('HINTENABLED')), 0);
  // Switched on again in Options, it is kept in the player's data file.
  await choose(page, 'optionsbtn');
  assert.equal(await page.locator('#opt-hint').isChecked(), false);
  await page.locator('#opt-hint').check();
  await page.click('#options button[value="ok"]');
  await page.reload();
  await ready(page);
  assert.equal(await page.evaluate(() => window.gyrandel.session.setting('HINTENABLED')), 1);
  await context.close();
});

test('Show a move marks the plan\'s next ring and says it; Solve ends the game with the solver\'s report', async () => {
  const context = await newContext();
  const page = await open(context, '#4-2-58213-8');
  await page.keyboard.press('h');
  // The ring on show is the plan's next turn, also once the solver's better
  // answer has come.
  const showsTheNextTurn = () => page.waitForFunction(() => {
    const t = window.gyrandel.session.nextPlannedTurn();
    const shown = document.querySelector(`.ring[data-place="${t?.row}_${t?.col}"]`);
    return shown?.classList.contains(t.advance ? 'show-right' : 'show-left') && !window.gyrandel.session.wantsPlan();
  });
  await showsTheNextTurn();
  await page.waitForTimeout(1500);
  await showsTheNextTurn();
  // Whatever else changes meanwhile (the par coming in) leaves it on show.
  await page.evaluate(() => window.gyrandel.page.showState());
  await showsTheNextTurn();
  const next = await page.evaluate(() => window.gyrandel.session.nextPlannedTurn());
  assert.equal(await page.locator('#status').innerText(), await text(page, next.advance ? 'SHOWRIGHTKEYTXT' : 'SHOWLEFTKEYTXT'));
  assert.match(await said(page), new RegExp(`row ${next.row}, column ${next.col}\\.$`));
  assert.equal((await state(page)).helped, true);

  await choose(page, 'solve');
  await page.locator('#message').waitFor({ state: 'visible', timeout: 30000 });
  assert.match(await messageText(page), new RegExp((await text(page, 'SOLVEDTXT')).split('~')[0]));
  assert.equal(await page.evaluate(() => window.gyrandel.session.solved()), true);
  await page.click('#message-yes');
  await page.waitForFunction(() => window.gyrandel.session.state().idle);
  await context.close();
});

test('a newer question stops an improvement it made useless, and the par has a worker of its own', async () => {
  const context = await newContext();
  const page = await open(context, '#8-3-4242-0');
  const answers = await page.evaluate(async () => {
    const { page: p, session } = window.gyrandel;
    const position = session.position();
    const order = [];
    const note = (what) => (answer) => order.push([what, answer === null ? null : typeof answer]);
    await Promise.all([
      p.solver.par(session.startPosition()).then(note('par')),
      p.solver.solve(position).then(note('solve')),
      p.solver.solveQuickly(position).then(note('quick')),
    ]);
    return order;
  });
  // The improvement is given up at once (null); the quick answer and the
  // par come whole, whichever first.
  assert.deepEqual(answers[0], ['solve', null]);
  assert.deepEqual(answers.slice(1).sort(), [['par', 'number'], ['quick', 'object']]);
  await context.close();
});

test('the menu bar by keys: Alt+G opens the Game menu, arrows move in and between menus, Esc gives the board its focus back', async () => {
  const context = await newContext();
  const page = await open(context, `#${Short}`);
  const expanded = (id) => page.locator(`#${id}`).getAttribute('aria-expanded');
  await page.keyboard.press('ArrowRight');
  const ring0 = await focused(page);
  assert.match(ring0, /^\d+_\d+$/, 'a ring has the focus');

  await page.keyboard.press('Alt+g');
  assert.equal(await focused(page), 'newgame');
  assert.equal(await expanded('menu-game'), 'true');
  // What cannot act yet waits: nothing to undo on a fresh game.
  assert.equal(await page.locator('#undo').getAttribute('aria-disabled'), 'true');
  assert.equal(await page.locator('#solve').getAttribute('aria-disabled'), null);
  assert.equal(await page.locator('#undo .keys').innerText(), 'Ctrl+Z');
  assert.equal(await page.locator('#menu-game u').innerText(), 'G');
  await page.keyboard.press('ArrowUp');
  assert.equal(await focused(page), 'optionsbtn', 'Up from the first item wraps to the last');
  await page.keyboard.press('ArrowRight');
  assert.deepEqual([await focused(page), await expanded('menu-game'), await expanded('menu-help')], ['helpbtn', 'false', 'true']);
  await page.keyboard.press('ArrowLeft');
  assert.equal(await focused(page), 'newgame');
  // S is Select game's key: its submenu opens, the puzzle on the board checked.
  await page.keyboard.press('s');
  assert.equal(await expanded('selectgame'), 'true');
  const group = await focused(page);
  await page.keyboard.press('ArrowRight');
  assert.match(await focused(page), /^puzzle-/);
  assert.deepEqual(await page.locator('[role="menuitemradio"][aria-checked="true"]').evaluateAll((l) => l.map((e) => e.id)), ['puzzle-1-1']);
  await page.keyboard.press('ArrowLeft');
  assert.equal(await focused(page), group);
  await page.keyboard.press('Escape');
  assert.equal(await focused(page), 'selectgame');
  await page.keyboard.press('Escape');
  assert.equal(await expanded('menu-game'), 'false');
  assert.equal(await focused(page), ring0);
  // The board plays on by keys.
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.gyrandel.session.state().moveCount === 1);

  // An item's key runs it, and the focus goes back to the ring first.
  await page.keyboard.press('Alt+g');
  assert.equal(await page.locator('#undo').getAttribute('aria-disabled'), null);
  await page.keyboard.press('u');
  await page.waitForFunction(() => window.gyrandel.session.state().moveCount === 0);
  assert.equal(await focused(page), ring0);
  // Enter runs the item chosen: Help's first, the help text.
  await page.keyboard.press('Alt+h');
  await page.keyboard.press('Enter');
  await page.locator('#help').waitFor({ state: 'visible' });
  await page.keyboard.press('Escape');
  await page.locator('#help').waitFor({ state: 'hidden' });
  assert.equal(await focused(page), ring0);

  // By the mouse: a click outside an open menu only closes it...
  await page.click('#menu-game');
  await ring(page, { row: 2, col: 2 }).click();
  assert.equal(await expanded('menu-game'), 'false');
  assert.equal((await state(page)).moveCount, 0);
  // ... and a puzzle chosen in its group's submenu is laid out and checked.
  await choose(page, 'puzzle-4-2');
  await page.waitForFunction(() => window.gyrandel.session.board().kind === 4 || document.querySelector('#message[open]'));
  if (await page.locator('#message[open]').count()) await page.click('#message-yes');
  await page.waitForFunction(() => window.gyrandel.session.board().kind === 4 && window.gyrandel.session.board().level === 2);
  assert.equal(await page.locator('#puzzle-4-2').getAttribute('aria-checked'), 'true');
  assert.equal(await page.locator('#puzzle-1-1').getAttribute('aria-checked'), 'false');
  await context.close();
});

test('any key but a modifier alone stops Solve, and then does its own work; a click only stops it', async () => {
  // Turns glide slowly enough here for a key to come while the solve runs.
  const context = await newContext({ reducedMotion: 'no-preference' });
  const page = await open(context, '#4-2-58213-8');
  await page.evaluate(() => ['DELTAMOVE', 'SMOOTH'].map((name, i) => window.gyrandel.session.setSetting(name, [4, 40][i])));
  await page.reload();
  await ready(page);
  const solving = async () => {
    await choose(page, 'solve');
    await page.waitForFunction(() => window.gyrandel.session.state().moveCount >= 2, null, { timeout: 30000 });
  };
  await solving();
  const before = (await state(page)).moveCount;
  await page.keyboard.press('Shift');
  await page.waitForFunction((n) => window.gyrandel.session.state().moveCount > n, before);
  assert.equal((await state(page)).solving, true, 'Shift alone goes on');
  // A letter with no work of its own: the solve stops, nothing else moves.
  await page.keyboard.press('q');
  assert.equal((await state(page)).solving, false);
  await settled(page);
  const stopped = await state(page);
  await page.waitForTimeout(500);
  assert.equal((await state(page)).moveCount, stopped.moveCount);
  assert.equal(stopped.dueReport, 'none');
  // Ctrl+Z stops it and takes back its last turn.
  await solving();
  await page.keyboard.press('Control+z');
  await settled(page);
  const undone = await state(page);
  assert.deepEqual([undone.solving, undone.canRedo], [false, true]);
  // A click on a ring stops it too, and turns nothing.
  await solving();
  const centre = await page.evaluate(() => window.gyrandel.session.board().centres[0]);
  await ring(page, centre).click();
  await settled(page);
  assert.equal((await state(page)).solving, false);
  assert.doesNotMatch(await said(page), /^Turned/);
  await context.close();
});

test('a dark colour scheme keeps text, menus and dialogs readable', async () => {
  // The contrast of two CSS colours (WCAG's relative luminance).
  const luminance = (css) => {
    const [r, g, b] = css.match(/[\d.]+/g).slice(0, 3).map((v) => {
      const c = Number(v) / 255;
      return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const contrast = (a, b) => {
    const [x, y] = [luminance(a), luminance(b)].sort((p, q) => q - p);
    return (x + 0.05) / (y + 0.05);
  };
  for (const scheme of ['light', 'dark']) {
    const context = await newContext({ colorScheme: scheme });
    const page = await open(context, `#${Short}`);
    const look = (selector) => page.locator(selector).evaluate((el) => {
      const s = getComputedStyle(el);
      return { color: s.color, background: s.backgroundColor };
    });
    const body = await look('body');
    assert.equal(luminance(body.background) < 0.1, scheme === 'dark', `${scheme}: the page's background`);
    await page.keyboard.press('Alt+g');
    const menu = await look('#menu-game-menu');
    const pairs = {
      text: [body.color, body.background],
      item: [(await look('#numberbtn')).color, menu.background],
      chosen: Object.values(await look('#newgame')),
      disabled: [(await look('#undo')).color, menu.background],
    };
    await page.keyboard.press('Escape');
    await choose(page, 'aboutbtn');
    const dialog = await look('#about');
    pairs.dialog = [dialog.color, dialog.background];
    pairs.link = [(await look('#about-home')).color, dialog.background];
    for (const [what, [fore, back]] of Object.entries(pairs))
      assert.ok(contrast(fore, back) >= (what === 'disabled' ? 3 : 4.5), `${scheme} ${what}: ${fore} on ${back}`);
    await page.screenshot({ path: join(process.env.GYRE_SHOTS ?? work, `about-${scheme}.png`) });
    await context.close();
  }
});

test('a game number in the address lays out the board the desktop lays out, with its par; a bad one is explained', async () => {
  const context = await newContext();
  const page = await open(context);
  for (const number of ['4-2-58213-8', '5-1-777-1', '8-3-12345-' + (await checkOf(page, '8-3-12345'))]) {
    await page.evaluate((n) => { location.hash = n; }, number);
    // Leaving a game in progress for another is asked first.
    await page.waitForFunction((n) => window.gyrandel.session.number() === n || document.querySelector('#message[open]'), number);
    if (await page.locator('#message[open]').count()) await page.click('#message-yes');
    await page.waitForFunction((n) => window.gyrandel.session.number() === n, number);
    const expected = native('number', number);
    const board = await page.evaluate(() => window.gyrandel.session.board());
    assert.deepEqual([board.kind, board.level, board.rows, board.cols], [expected.kind, expected.level, expected.rows, expected.cols]);
    assert.deepEqual(board.cells.map((c) => c.colour), expected.colours, number);
    await page.waitForFunction(() => window.gyrandel.session.state().par !== null, null, { timeout: 30000 });
    assert.equal((await state(page)).par, expected.par, number);
    assert.equal(await page.locator('#number').innerText(), number);
    // Its pictures are drawn: each piece refers to a symbol the page holds,
    // the same one for every cell of one picture, another for another.
    const drawn = await page.evaluate(() => [...document.querySelectorAll('.piece')].map((piece) => {
      const href = piece.firstElementChild.getAttribute('href');
      return { href, held: href !== null && document.querySelector(href) !== null };
    }));
    assert.equal(drawn.length, board.rows * board.cols);
    const symbols = new Map();
    board.cells.filter((c) => c.picture >= 0).forEach((c) => {
      const { href, held } = drawn[board.cells.indexOf(c)];
      assert.ok(held, `${number}: ${href}`);
      if (!symbols.has(c.picture)) symbols.set(c.picture, href);
      assert.equal(href, symbols.get(c.picture), number);
    });
    assert.equal(new Set(symbols.values()).size, symbols.size, number);
  }
  // The abandon question, then a mistyped number.
  await page.evaluate(() => { location.hash = '4-2-58213-9'; });
  await page.locator('#message').waitFor({ state: 'visible' });
  await page.click('#message-yes');
  await page.waitForFunction(async (t) => document.getElementById('notice').textContent === t, await text(page, 'NUMCHECKTXT'));
  await context.close();
});

async function checkOf(page, prefix) {
  return page.evaluate((p) => {
    const { gyre } = window.gyrandel;
    const map = new Map();
    const probe = new gyre.Session({ get: (k) => map.get(k) ?? null, set: (k, v) => { map.set(k, v); }, remove: (k) => map.delete(k) });
    try {
      for (let d = 0; d <= 9; ++d) if (probe.newGame(`${p}-${d}`).ok) return d;
      return -1;
    } finally {
      probe.delete();
    }
  }, prefix);
}

test('a game saved by the page reads in the desktop\'s reader; one the desktop wrote opens in the page, by picker and by drop', async () => {
  const context = await newContext();
  const page = await open(context, '#4-2-58213-8');
  const turns = (await plan(page)).slice(0, 3);
  for (const t of turns) {
    await ring(page, t).click({ button: t.advance ? 'right' : 'left' });
    await settled(page);
  }
  await page.keyboard.press('Control+z');
  await page.waitForFunction(() => window.gyrandel.session.state().moveCount === 2);
  const [download] = await Promise.all([page.waitForEvent('download'), choose(page, 'save')]);
  assert.match(download.suggestedFilename(), /4-2-58213-8\.gyrandel$/);
  const saved = join(work, 'page.gyrandel');
  await download.saveAs(saved);
  const read = native('file', saved);
  assert.equal(read.number, '4-2-58213-8');
  assert.deepEqual([read.steps, read.place, read.moveCount], [3, 2, 2]);
  assert.deepEqual(read.colours, await colours(page));

  // The desktop's writer: four turns of another game, the last taken back.
  const written = join(work, 'desktop.gyrandel');
  execFileSync(tool, [dataFile, 'write', Short, '1,1,L;2,3,R;3,5,L;1,2,R', '3', written]);
  const expected = native('file', written);
  await page.locator('#openfile').setInputFiles(written);
  await page.locator('#message').waitFor({ state: 'visible' });
  await page.click('#message-yes'); // abandon the game on the board
  await page.waitForFunction(() => window.gyrandel.session.number() === '1-1-30-1');
  assert.deepEqual(await colours(page), expected.colours);
  const s = await state(page);
  assert.deepEqual([s.moveCount, s.canUndo, s.canRedo, s.playingTime >= 61000], [3, true, true, true]);

  // Dropped on the page: the same file, after a new game.
  await page.evaluate(() => window.gyrandel.session.newBoardAs(0, 0, false, false));
  await page.evaluate(() => window.gyrandel.page.act(() => undefined));
  const content = readFileSync(written, 'utf8');
  await page.evaluate((body) => {
    const data = new DataTransfer();
    data.items.add(new File([body], 'dropped.gyrandel'));
    document.getElementById('board').dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
  }, content);
  await page.waitForFunction(() => window.gyrandel.session.state().moveCount === 3);
  assert.deepEqual(await colours(page), expected.colours);
  await context.close();
});

test('a reload brings the game back; two tabs keep a game each and never take the other\'s', async () => {
  const context = await newContext();
  const first = await open(context, `#${Short}`);
  const centre = await first.evaluate(() => window.gyrandel.session.board().centres[2]);
  await ring(first, centre).click();
  await settled(first);
  const kept = await colours(first);
  await first.reload();
  await ready(first);
  assert.equal((await state(first)).number, Short);
  assert.equal((await state(first)).moveCount, 1);
  assert.deepEqual(await colours(first), kept);
  // ... and on the screen: the board, its rings and the move count.
  assert.equal(await first.locator('.ring').count(), await first.evaluate(() => window.gyrandel.session.board().centres.length));
  assert.equal(await first.locator('#moves').innerText(), '1');

  // A second tab: not the first one's game, but a board of its own.
  const second = await open(context);
  assert.equal((await state(second)).playing, false);
  await second.evaluate(() => { location.hash = '4-2-58213-8'; });
  await second.waitForFunction(() => window.gyrandel.session.number() === '4-2-58213-8');
  await ring(second, await second.evaluate(() => window.gyrandel.session.board().centres[0])).click();
  await settled(second);
  const slots = await Promise.all([first, second].map((p) => p.evaluate(() => window.gyrandel.session.slot())));
  assert.notEqual(slots[0], slots[1]);

  // Each reloaded tab finds its own game again.
  await second.reload();
  await ready(second);
  assert.equal((await state(second)).number, '4-2-58213-8');
  await first.reload();
  await ready(first);
  assert.equal((await state(first)).number, Short);
  assert.deepEqual(await colours(first), kept);

  // The first tab closed: its game, cut short, comes back in a new tab.
  await first.close();
  const third = await open(context);
  assert.equal((await state(third)).number, Short);
  assert.equal((await state(third)).moveCount, 1);
  await context.close();
});

test('with the site gone, a reload still plays from the service worker\'s cache', async () => {
  const context = await newContext();
  const page = await open(context, `#${Short}`);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
  const port = server.address().port;
  await stopServing();
  try {
    await page.reload();
    await ready(page);
    assert.equal((await state(page)).number, Short);
    const centre = await page.evaluate(() => window.gyrandel.session.board().centres[0]);
    await ring(page, centre).click();
    await settled(page);
    assert.equal((await state(page)).moveCount, 1);
    // The worker's solver came from the cache too.
    await page.keyboard.press('h');
    await page.locator('.ring.show-left, .ring.show-right').waitFor();
  } finally {
    await serve(port);
  }
  await context.close();
});

// A finger held on a ring's button for 0.7 s.
async function longPress(context, page, centre) {
  const box = await ring(page, centre).boundingBox();
  const point = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
  const cdp = await context.newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
  await page.waitForTimeout(700);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

test('touch: a tap turns as the left button does, a long press as the right one', async () => {
  const context = await newContext({ hasTouch: true, isMobile: true, viewport: { width: 412, height: 800 } });
  const page = await open(context, `#${Short}`);
  const centre = await page.evaluate(() => window.gyrandel.session.board().centres[4]);
  await ring(page, centre).tap();
  await page.waitForFunction(() => window.gyrandel.session.state().moveCount === 1);
  assert.deepEqual(await colours(page), await after1(page, Short, { ...centre, advance: false }));

  await choose(page, 'restart');
  await page.waitForFunction(() => window.gyrandel.session.state().moveCount === 0);
  await longPress(context, page, centre);
  await page.waitForFunction(() => window.gyrandel.session.state().moveCount === 1);
  await page.waitForTimeout(300);
  assert.equal((await state(page)).moveCount, 1, 'a long press turns once');
  assert.deepEqual(await colours(page), await after1(page, Short, { ...centre, advance: true }));
  await page.screenshot({ path: join(process.env.GYRE_SHOTS ?? work, 'touch.png') });

  // A long press while the computer solves only stops it, as a click does.
  const solving = await open(context, '#5-3-4242-4');
  await choose(solving, 'solve');
  await solving.waitForFunction(() => window.gyrandel.session.state().solving);
  await solving.evaluate(() => {
    const p = window.gyrandel.page;
    const turn = p.turn.bind(p);
    window.playerTurns = 0;
    p.turn = (...args) => { ++window.playerTurns; return turn(...args); };
  });
  await longPress(context, solving, await solving.evaluate(() => window.gyrandel.session.board().centres[2]));
  await solving.waitForTimeout(300);
  assert.equal((await state(solving)).solving, false);
  assert.equal(await solving.evaluate(() => window.playerTurns), 0, 'the press turned nothing');
  await context.close();
});

test('a screen reader finds the board a grid of named cells, the rings named buttons with both turns, and a live region', async () => {
  const context = await newContext();
  const page = await open(context, `#${Short}`);
  const board = await page.evaluate(() => window.gyrandel.session.board());
  const grid = page.getByRole('grid');
  assert.equal(await grid.getByRole('row').count(), board.rows);
  assert.equal(await grid.getByRole('gridcell').count(), board.rows * board.cols);
  const first = board.cells[0];
  const names = ['sphere', 'star', 'cube', 'pyramid', 'gem', 'ring', 'apple', 'bell', 'cup', 'key', 'umbrella', 'clock',
    'ladybug', 'sun', 'robot', 'frog', 'ghost', 'cat'];
  const cellName = await grid.getByRole('gridcell').first().getAttribute('aria-label');
  assert.match(cellName, new RegExp(`^Row 1, column 1: (${names.join('|')})$`));
  assert.equal(first.row, 1);
  const button = page.getByRole('button', { name: `Ring at row ${board.centres[0].row}, column ${board.centres[0].col}` });
  assert.equal(await button.count(), 1);
  assert.match(await button.getAttribute('aria-description'), /Enter .* turns it .*; Shift\+Enter .* (anticlockwise|clockwise|the other way)$/);
  assert.equal(await page.locator('[aria-live="polite"]').count(), 2);
  assert.match(await said(page), /Moves: 0\.$/);
  await page.screenshot({ path: join(process.env.GYRE_SHOTS ?? work, 'board.png') });
  await context.close();
});

test('the console stayed free of errors and warnings', () => {
  assert.deepEqual(problems, []);
});
