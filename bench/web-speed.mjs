// How quick the web version is in Debian's headless chromium: the first
// board after a navigation, the frame times of a glide at the default speed,
// and the solver's time in the page's worker against the desktop build's
// on the same positions. Prints figures; it asserts nothing.
//   node bench/web-speed.mjs SITE_DIR GAME_BOARD DATA_FILE [RUNS]
// (scripts/build-site.sh builds SITE_DIR = build-web/site; GAME_BOARD is a
// desktop build's tools/game_board, e.g. build-web-native/bin/game_board.)
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { serveSite } from '../web/tests/serve-site.mjs';

const [site, tool, dataFile, runsText = '5'] = process.argv.slice(2);
if (!site || !tool || !dataFile) throw new Error('usage: node bench/web-speed.mjs SITE_DIR GAME_BOARD DATA_FILE [RUNS]');
const runs = Number(runsText);
const { chromium } = createRequire(join(process.cwd(), 'web/package.json'))('playwright-core');

const { server, origin } = await serveSite(site);
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--headless=new', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const ms = (x) => `${x.toFixed(1)} ms`;

// The first board: from the navigation's start to the board on the screen
// (the frame after it was built painted), in a fresh profile each time
// (nothing cached, no service worker).
const firsts = [];
for (let i = 0; i < runs; ++i) {
  const context = await browser.newContext();
  const page = await context.newPage();
  // Nothing is asked of the page while it starts: the driver's own polling
  // of the page would take its main thread's time.
  await page.goto(`${origin}/#4-2-58213-8`, { waitUntil: 'commit' });
  await new Promise((resolve) => setTimeout(resolve, 2500));
  await page.waitForFunction(() => window.gyrandel !== undefined && !Number.isNaN(window.gyrandel.firstBoard));
  const at = await page.evaluate(() => {
    const mark = (name) => performance.getEntriesByName(`gyrandel-${name}`)[0]?.startTime ?? NaN;
    const nav = performance.getEntriesByType('navigation')[0];
    return { board: window.gyrandel.firstBoard, parsed: nav.domContentLoadedEventEnd, module: mark('module'), session: mark('session') };
  });
  firsts.push(at);
  await context.close();
}
const stage = (name) => median(firsts.map((f) => f[name]));
console.log(`first board after navigation: median ${ms(stage('board'))}, each ${firsts.map((f) => f.board.toFixed(0)).join(', ')} ms` +
  ` (medians: page parsed ${ms(stage('parsed'))}, module ready ${ms(stage('module'))}, slot taken ${ms(stage('session'))})`);

// A glide at the default step and pause: the intervals between animation
// frames while the turn glides.
{
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(`${origin}/#4-2-58213-8`);
  await page.waitForFunction(() => window.gyrandel !== undefined);
  const gaps = [];
  const durations = [];
  const centres = await page.evaluate(() => window.gyrandel.session.board().centres.map(({ row, col }) => ({ row, col })));
  for (let i = 0; i < 10; ++i) {
    const c = centres[(i * 7) % centres.length];
    const sample = page.evaluate(() => new Promise((resolve) => {
      // The frames from the one in which the turn is seen gliding to the
      // one in which it has landed.
      const times = [];
      const tick = (t) => {
        const turning = window.gyrandel.session.state().turning;
        if (turning || times.length) times.push(t);
        if (!turning && times.length) resolve(times);
        else requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);
    }));
    await page.click(`.ring[data-place="${c.row}_${c.col}"]`, { button: i % 2 ? 'right' : 'left' });
    const times = await sample;
    durations.push(times[times.length - 1] - times[0]);
    for (let k = 1; k < times.length; ++k) gaps.push(times[k] - times[k - 1]);
  }
  const mean = gaps.reduce((a, b) => a + b, 0) / gaps.length;
  console.log(`glide (step ${await page.evaluate(() => window.gyrandel.session.setting('DELTAMOVE'))} px, pause ${await page.evaluate(() => window.gyrandel.session.setting('SMOOTH'))} ms): ` +
    `${gaps.length} frames, interval mean ${ms(mean)}, median ${ms(median(gaps))}, max ${ms(Math.max(...gaps))}; ` +
    `a glide lasts ${ms(median(durations))} (median)`);

  // The solver: the par of each puzzle's largest board, in the worker and
  // in the desktop build, each timed inside its own process.
  const numbers = [];
  for (let kind = 1; kind <= 8; ++kind)
    numbers.push(await page.evaluate((prefix) => {
      const { gyre } = window.gyrandel;
      const map = new Map();
      const probe = new gyre.Session({ get: (k) => map.get(k) ?? null, set: (k, v) => { map.set(k, v); }, remove: (k) => map.delete(k) });
      try {
        for (let d = 0; d <= 9; ++d) if (probe.newGame(`${prefix}-${d}`).ok) return `${prefix}-${d}`;
        return null;
      } finally {
        probe.delete();
      }
    }, `${kind}-3-4242`));
  // Each puzzle twice: first with the solver's tables for it still to
  // make (the worker kept the previous puzzle's), then again with them.
  const totals = { webFirst: 0, webAgain: 0, nativeFirst: 0, nativeAgain: 0 };
  // The worker up and its module loaded.
  await page.evaluate(() => window.gyrandel.page.solver.par(window.gyrandel.session.startPosition()));
  for (const number of numbers) {
    const web = await page.evaluate(async (n) => {
      const { gyre, page: p } = window.gyrandel;
      const map = new Map();
      const probe = new gyre.Session({ get: (k) => map.get(k) ?? null, set: (k, v) => { map.set(k, v); }, remove: (k) => map.delete(k) });
      probe.newGame(n);
      const start = probe.startPosition();
      probe.delete();
      const t0 = performance.now();
      const par = await p.solver.par(start);
      const t1 = performance.now();
      await p.solver.par(start);
      return { par, first: t1 - t0, again: performance.now() - t1 };
    }, number);
    const native = JSON.parse(execFileSync(tool, [dataFile, 'partime', number], { encoding: 'utf8' }));
    totals.webFirst += web.first;
    totals.webAgain += web.again;
    totals.nativeFirst += native.firstMs;
    totals.nativeAgain += native.againMs;
    console.log(`solver ${number} (par ${web.par}, desktop ${native.par}): worker ${ms(web.first)} then ${ms(web.again)}, ` +
      `desktop build ${ms(native.firstMs)} then ${ms(native.againMs)}, ratio ${(web.first / native.firstMs).toFixed(2)} then ${(web.again / native.againMs).toFixed(2)}`);
  }
  console.log(`solver in all: worker ${ms(totals.webFirst)} then ${ms(totals.webAgain)}, desktop build ${ms(totals.nativeFirst)} then ${ms(totals.nativeAgain)}, ` +
    `ratio ${(totals.webFirst / totals.nativeFirst).toFixed(2)} then ${(totals.webAgain / totals.nativeAgain).toFixed(2)}`);
  await context.close();
}

await browser.close();
server.close();
