// The page as an app: its start-up picture before the program runs, what a first and a repeat visit
// transfer, an update to a new build, a quiet console over a played stage, one tab at a time, and the
// overlay that asks to turn a phone held sideways.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { sharedBrowser, phone, phonePage, watchErrors, serve, siteDir, Game } from './harness.mjs';
import { stamp } from '../stamp.mjs';

const shared = sharedBrowser();
const rawDir = path.resolve(siteDir, '../site-raw');
const BUDGET = 368640;       // a first visit, every response with its headers
const REPEAT_BUDGET = 5120;  // a repeat visit with nothing changed
const SHELL_FILES = 7;       // the page, its script, the program's two files, the manifest and two icons

// Decodes a screenshot in the page and answers the colour at each point (fractions of the viewport).
async function colours(page, points) {
  const png = (await page.screenshot()).toString('base64');
  return page.evaluate(async ([data, pts]) => {
    const blob = await (await fetch('data:image/png;base64,' + data)).blob();
    const image = await createImageBitmap(blob);
    const canvas = new OffscreenCanvas(image.width, image.height);
    const ctx = canvas.getContext('2d', { willReadFrequently: true });
    ctx.drawImage(image, 0, 0);
    return pts.map(([x, y]) => [...ctx.getImageData(Math.floor(x * image.width), Math.floor(y * image.height), 1, 1).data.slice(0, 3)]);
  }, [png, points]);
}
const isPaper = ([r, g, b]) => r > 240 && g > 235 && b > 220;
const isInk = ([r, g, b]) => r < 60 && g < 60 && b < 80;

// Records every width the progress bar is given, from the first paint on.
function recordBar() {
  window.barSteps = [];
  new MutationObserver(() => {
    const fill = document.getElementById('bar-fill');
    const m = fill && /scaleX\(([\d.]+)\)/.exec(fill.style.transform);
    if (m) window.barSteps.push({ share: Number(m[1]), programRan: !!window.inkduelFirstFrame });
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['style'] });
}

test('the start-up picture is on screen before the program runs, and its bar follows the download', async () => {
  const context = await phone(shared.browser);
  await context.addInitScript(recordBar);
  const page = await context.newPage();
  const errors = [];
  watchErrors(page, errors, { warnings: true });
  // The phone link of a new player: 1.6 Mbit/s, 150 ms round trips.
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions',
    { offline: false, latency: 150, downloadThroughput: 200000, uploadThroughput: 100000 });
  await page.goto(shared.server.url + '?no-sw=1', { waitUntil: 'commit' });
  await page.waitForFunction(() => window.barSteps.some((s) => s.share > 0.05 && s.share < 0.9), null,
    { timeout: 30000 });
  assert.equal(await page.evaluate(() => window.inkduelFirstFrame), undefined, 'the program has not drawn yet');
  // Paper in the column with the title's ink on it, black beside the column's ends.
  const [middle, title, below] = await colours(page, [[0.5, 0.6], [0.5, 0.32], [0.5, 0.99]]);
  await new Game(page).screenshot('start-up-card');
  assert.ok(isPaper(middle), `paper in the column: ${middle}`);
  assert.ok(isInk(title), `the title in ink: ${title}`);
  assert.deepEqual(below, [0, 0, 0]);

  await page.waitForFunction(() => window.inkduelFirstGameFrame !== undefined, null, { timeout: 60000 });
  await page.waitForFunction(() => !document.getElementById('card'), null, { timeout: 10000 });
  const steps = await page.evaluate(() => window.barSteps);
  const shares = steps.map((s) => s.share);
  assert.ok(new Set(shares).size >= 4, `the bar moved in steps: ${shares.join(' ')}`);
  assert.deepEqual(shares, [...shares].sort((a, b) => a - b), 'it never goes back');
  assert.equal(shares.at(-1), 1, 'it ends full');
  // The card stays until the canvas holds the same paper, so nothing black shows between them.
  const [afterMiddle] = await colours(page, [[0.5, 0.6]]);
  assert.ok(!isInk(afterMiddle) && afterMiddle.join() !== '0,0,0', `the game's screen: ${afterMiddle}`);
  assert.deepEqual(errors, []);
  await context.close();
});

// Resolves once `test(cache names, entries of the newest cache, arg)` holds in the page (the worker
// fills its caches on its own); fails after 30 s.
function cachesAre(page, test, arg) {
  return page.evaluate(async ([source, a]) => {
    const holds = new Function('keys', 'entries', 'arg', `return (${source})(keys, entries, arg);`);
    for (const end = Date.now() + 30000; Date.now() < end;) {
      const keys = await caches.keys();
      const entries = keys.length ? (await (await caches.open(keys.at(-1))).keys()).length : 0;
      if (holds(keys, entries, a)) return;
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    throw new Error('the caches never became as expected: ' + (await caches.keys()).join(' '));
  }, [test.toString(), arg]);
}

// A visit of a page of its own in `context`, once the worker is ready and storage is written.
async function visit(context, server, url = server.url) {
  const page = await context.newPage();
  const game = new Game(page);
  await game.open(url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await game.storageIdle();
  return { page, game };
}

function fetchedTwice(answered) {
  const seen = new Map();
  for (const a of answered) if (a.status === 200) seen.set(a.path, (seen.get(a.path) || 0) + 1);
  return [...seen].filter(([, n]) => n > 1).map(([p]) => p);
}

test('a first visit stays within its budget fetching each file once, and a repeat visit costs little', async () => {
  const server = await serve();
  const context = await phone(shared.browser);
  try {
    const first = await visit(context, server);
    // The worker's copies come from the browser's cache, not from a second download.
    await cachesAre(first.page, (keys, entries, n) => keys.length === 1 && entries === n, SHELL_FILES);
    const firstBytes = server.bytesSent();
    assert.ok(firstBytes <= BUDGET, `a first visit transfers ${firstBytes} B`);
    assert.deepEqual(fetchedTwice(server.answered), []);
    await first.page.close();

    const before = server.bytesSent();
    const answeredBefore = server.answered.length;
    const again = await visit(context, server);
    const repeatBytes = server.bytesSent() - before;
    const paths = server.answered.slice(answeredBefore).map((a) => `${a.path} ${a.status}`);
    assert.ok(repeatBytes <= REPEAT_BUDGET, `a repeat visit transfers ${repeatBytes} B: ${paths.join(', ')}`);
    assert.ok(paths.every((p) => /^\/(sw\.js|remote_config\.json) /.test(p)), paths.join(', '));
    await again.page.close();
  } finally {
    await context.close();
    await server.close();
  }
});

test('a new build is taken on the next start, and only what changed is fetched', async () => {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'inkduel-update-'));
  const live = path.join(work, 'site');
  const one = stamp(rawDir, live);
  const server = await serve({ root: live });
  const context = await phone(shared.browser);
  try {
    const { page, game } = await visit(context, server);
    const pageScript = () => page.evaluate(() => document.querySelector('script[src^="page."]').getAttribute('src'));
    const firstScript = await pageScript();

    // The new build changes the page's script only; it is published beside the old files.
    const raw = path.join(work, 'raw');
    fs.cpSync(rawDir, raw, { recursive: true });
    fs.appendFileSync(path.join(raw, 'page.js'), '\nwindow.inkduelSecondBuild = true;\n');
    const two = stamp(raw, path.join(work, 'two'));
    fs.cpSync(path.join(work, 'two'), live, { recursive: true });
    assert.notEqual(two.version, one.version);

    const before = server.answered.length;
    await page.reload();
    await game.open(server.url);
    assert.equal(await pageScript(), firstScript, 'this start still runs the build it had');
    await cachesAre(page, (keys, entries, v) => keys.length === 1 && keys[0] === 'inkduel-' + v, two.version);
    const newScript = two.files.find((f) => f.startsWith('page.'));
    // Each start asks for the remote answer; of the build, only the changed files come.
    const fetched = server.answered.slice(before).filter((a) => a.status === 200 && a.path !== '/remote_config.json')
      .map((a) => a.path).sort();
    assert.deepEqual(fetched, ['/', `/${newScript}`, '/sw.js'].sort());

    await page.reload();
    await game.open(server.url);
    assert.notEqual(await pageScript(), firstScript, 'the next start runs the new build');
    assert.equal(await pageScript(), newScript);
    assert.equal(await page.evaluate(() => window.inkduelSecondBuild), true);
    await game.until((s) => s.gameState === 'DRAW', 'the drawing screen of the new build');
  } finally {
    await context.close();
    await server.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
});

// A stage played by touch as in the play test: a stroke, FIGHT, a walk up to the enemy, the end.
async function playStage(game) {
  let d = await game.until((s) => s.gameState === 'DRAW' && s.drawing, 'the drawing screen');
  await game.stroke([d.drawing.props[0].screen, d.drawing.weaponBase.screen], { steps: 6 });
  await game.tapButton('OnTouchFight');
  d = await game.until((s) => s.gameState === 'BATTLE', 'the battle');
  await game.frames(60);
  const from = await game.toPage([360, 600]);
  await game.touch('touchStart', from);
  for (let i = 1; i <= 8; ++i) {
    await game.touch('touchMove', [from[0] + 10 * i, from[1]]);
    await game.frames(1);
  }
  await game.until((s) => s.enemy && s.enemy.x - s.player.x < 3 || s.gameState !== 'BATTLE',
    'the player walking up to the enemy', 30000);
  await game.touch('touchEnd', null);
  await game.until((s) => s.gameState === 'END', 'the end of the battle', 90000);
  await game.frames(150);
  return game.dump();
}

test('a played stage logs no error and no warning, with the shipped remote answer and a publisher\'s', async () => {
  for (const remote of [undefined, '{"table_select": 1}']) {
    shared.server.remote = remote;
    const { context, page, errors } = await phonePage(shared.browser);
    const printed = [];
    page.on('console', (m) => { if (m.type() === 'log') printed.push(m.text()); });
    watchErrors(page, errors, { warnings: true });
    try {
      const game = new Game(page);
      await game.open(shared.server.url);
      const d = await playStage(game);
      assert.equal(d.stageTable, remote ? 'B' : 'A');
      assert.deepEqual([...new Set(errors)], [], `remote ${remote}`);
      assert.deepEqual(printed, [], 'nothing is printed at the log level');
      // The analytics events are in their ring instead, the newest ones only.
      const events = await page.evaluate(() => window.inkduelAnalytics());
      assert.ok(events.length > 0 && events.length <= 500);
      assert.ok(events.some((e) => JSON.parse(e).name), 'events as JSON lines');
    } finally {
      shared.server.remote = undefined;
      await context.close();
    }
  }
});

test('a second tab is told the game is open elsewhere, takes it over, and no progress is lost', async () => {
  const context = await phone(shared.browser);
  const errors = [];
  try {
    const first = await context.newPage();
    watchErrors(first, errors, { warnings: true });
    const a = new Game(first);
    await a.open(shared.server.url + '?debug-panel=1');
    await a.until((s) => s.gameState === 'DRAW', 'the drawing screen in the first tab');
    await a.tapButton('OnTouchDebug');
    await a.tapButton('OnTouchCoin');
    const coinsA = (await a.until((s) => s.gameState === 'DRAW' && s.profile, 'the first tab\'s coins')).profile.coin;

    const second = await context.newPage();
    watchErrors(second, errors, { warnings: true });
    await second.goto(shared.server.url + '?debug-panel=1');
    await second.waitForSelector('#elsewhere.shown');
    assert.match(await second.textContent('#elsewhere-text'), /open in another tab/);
    assert.equal(await second.evaluate(() => window.inkduelFrame()), 0, 'the second tab does not play');
    await second.tap('#elsewhere-take');

    const b = new Game(second);
    await second.waitForFunction(() => window.inkduelFrame() > 0, null, { timeout: 30000 });
    b.cdp = await context.newCDPSession(second);
    let d = await b.until((s) => s.gameState === 'DRAW' && s.profile, 'the drawing screen in the second tab');
    assert.equal(d.profile.coin, coinsA, 'the second tab has the first one\'s coins');
    assert.equal(await first.evaluate(() => window.inkduelStopped()), true);
    await first.waitForSelector('#elsewhere.shown');
    assert.match(await first.textContent('#elsewhere-text'), /now open in another tab/);
    const frameA = await first.evaluate(() => window.inkduelFrame());

    await b.tapButton('OnTouchDebug');
    await b.tapButton('OnTouchCoin');
    const coinsB = (await b.until((s) => s.profile.coin > coinsA, 'the second tab\'s coins')).profile.coin;
    assert.equal(await first.evaluate(() => window.inkduelFrame()), frameA, 'the first tab stays stopped');

    // The first tab takes it back and finds both tabs' coins.
    await Promise.all([first.waitForEvent('load'), first.tap('#elsewhere-take')]);
    await first.waitForFunction(() => window.inkduelFrame && window.inkduelFrame() > 0 && !window.inkduelStopped(),
      null, { timeout: 30000 });
    a.cdp = await context.newCDPSession(first);
    d = await a.until((s) => s.gameState === 'DRAW' && s.profile, 'the first tab again');
    assert.equal(d.profile.coin, coinsB);
    assert.equal(await second.evaluate(() => window.inkduelStopped()), true);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

// The page's own text for `key` in `language`, as the string table has it (a quoted cell may hold commas).
function pageText(key, language) {
  const table = fs.readFileSync(new URL('../../content/text/strings.csv', import.meta.url), 'utf8');
  const cells = (line) => [...line.matchAll(/(?:"((?:[^"]|"")*)"|([^,]*))(?:,|$)/g)]
    .map((m) => (m[1] === undefined ? m[2] : m[1].replace(/""/g, '"')));
  const lines = table.split('\n');
  return cells(lines.find((l) => l.startsWith(key + ',')))[cells(lines[0]).indexOf(language)];
}

test('a phone held sideways is asked to turn, in its language; a desktop window keeps the column', async () => {
  const sideways = { viewport: { width: 844, height: 390 }, mobile: true, turn: true };
  const cases = [
    { name: 'phone sideways', ...sideways, locale: 'en-US', language: 'en' },
    { name: 'Japanese phone sideways', ...sideways, locale: 'ja-JP', language: 'ja' },
    { name: 'phone upright', viewport: { width: 390, height: 844 }, mobile: true, turn: false },
    { name: 'desktop landscape', viewport: { width: 1280, height: 720 }, mobile: false, turn: false },
  ];
  for (const c of cases) {
    const context = await shared.browser.newContext({ viewport: c.viewport, isMobile: c.mobile, hasTouch: c.mobile,
      deviceScaleFactor: c.mobile ? 2 : 1, locale: c.locale });
    const page = await context.newPage();
    await page.goto(shared.server.url + '?no-sw=1');
    assert.equal(await page.isVisible('#turn'), c.turn, c.name);
    if (c.turn) {
      const wanted = pageText('page.turnUpright', c.language);
      assert.ok(wanted && (c.language === 'en' || wanted !== pageText('page.turnUpright', 'en')), c.name);
      // A language's texts come with its glyphs, moments after the first paint.
      await page.waitForFunction((t) => document.querySelector('#turn').textContent.trim() === t, wanted,
        { timeout: 10000 }).catch(() => {});
      assert.equal((await page.textContent('#turn')).trim(), wanted, c.name);
      assert.equal(await page.evaluate(() => document.documentElement.lang), c.language, c.name);
      const [centre] = await colours(page, [[0.3, 0.5]]);
      assert.ok(isPaper(centre), `the overlay covers the page: ${centre}`);
    }
    await context.close();
  }
});
