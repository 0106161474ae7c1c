// What the page takes from the phone besides a single finger: a second finger is ignored, the back key,
// the page being hidden and shown again, vibration on a hit, sound unlocked by the first touch, and a
// broken table ending the run with its one line on the page.
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { sharedBrowser, phone, watchErrors, Game } from './harness.mjs';

const shared = sharedBrowser();

async function openGame(t, url = shared.server.url, init) {
  const context = await phone(shared.browser);
  t.after(() => context.close());
  if (init) await context.addInitScript(init);
  const page = await context.newPage();
  const errors = [];
  watchErrors(page, errors);
  const game = new Game(page);
  await game.open(url);
  return { page, game, errors };
}

test('only the first finger draws; a second one does nothing', async (t) => {
  const { game, errors } = await openGame(t);
  let d = await game.until((s) => s.gameState === 'DRAW' && s.drawing, 'the drawing screen');
  const prop = await game.toPage(d.drawing.props[0].screen);
  const base = await game.toPage(d.drawing.weaponBase.screen);
  // The first finger rests on the prop; a second one sweeps from the prop over the weapon base.
  await game.touches('touchStart', [prop]);
  await game.frames(2);
  const inkBefore = (await game.dump()).ink.remain;
  await game.touches('touchStart', [prop, prop]);
  await game.frames(1);
  for (let s = 1; s <= 8; ++s) {
    const t2 = s / 8;
    await game.touches('touchMove', [prop, [prop[0] + (base[0] - prop[0]) * t2, prop[1] + (base[1] - prop[1]) * t2]]);
    await game.frames(1);
  }
  await game.touches('touchEnd', [prop]);  // the second finger lifts, the first stays
  await game.frames(2);
  d = await game.dump();
  assert.equal(d.ink.remain, inkBefore, 'the second finger spent no ink');
  assert.equal(d.drawing.baseLinked, false, 'the second finger linked nothing');
  // The first finger still draws.
  for (let s = 1; s <= 8; ++s) {
    const t1 = s / 8;
    await game.touches('touchMove', [[prop[0] + (base[0] - prop[0]) * t1, prop[1] + (base[1] - prop[1]) * t1]]);
    await game.frames(1);
  }
  await game.touches('touchEnd', []);
  await game.frames(2);
  d = await game.dump();
  assert.ok(d.ink.remain < inkBefore, 'the first finger drew');
  assert.equal(d.drawing.baseLinked, true);
  assert.deepEqual(errors, []);
});

test('Escape reaches the game as the back key, pressed and released', async (t) => {
  const { page, game, errors } = await openGame(t);
  await game.until((s) => s.gameState === 'DRAW', 'the drawing screen');
  assert.deepEqual(await page.evaluate(() => window.inkduelAppSignals()),
    { backPresses: 0, backReleases: 0, paused: false });
  await page.keyboard.down('Escape');
  await game.frames(2);
  await page.keyboard.up('Escape');
  await game.frames(2);
  const s = await page.evaluate(() => window.inkduelAppSignals());
  assert.equal(s.backPresses, 1);
  assert.equal(s.backReleases, 1, 'the release reaches the game (popups act on it)');
  assert.deepEqual(errors, []);
});

test('the game pauses while the page is hidden and resumes when it is shown', async (t) => {
  const { page, game, errors } = await openGame(t);
  await game.until((s) => s.gameState === 'DRAW', 'the drawing screen');
  const show = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await show(true);
  await game.frames(2);
  assert.equal((await page.evaluate(() => window.inkduelAppSignals())).paused, true);
  await show(false);
  await game.frames(2);
  assert.equal((await page.evaluate(() => window.inkduelAppSignals())).paused, false);
  assert.deepEqual(errors, []);
});

test('a hit on the enemy vibrates the phone', async (t) => {
  // The scripted duel walks the player into the enemy; navigator.vibrate is counted, not felt.
  const init = () => {
    window.inkduelVibrations = [];
    Object.defineProperty(Navigator.prototype, 'vibrate', {
      configurable: true, value(pattern) { window.inkduelVibrations.push(pattern); return true; },
    });
  };
  const context = await phone(shared.browser);
  t.after(() => context.close());
  await context.addInitScript(init);
  const page = await context.newPage();
  const errors = [];
  watchErrors(page, errors);
  await page.goto(`${shared.server.url}?script=tests/parity.jsonl&seed=7&fixed-dt=1&frames=421`);
  await page.waitForFunction(() => window.inkduelExitStatus !== undefined, null, { timeout: 60000 });
  const d = await page.evaluate(() => window.inkduelStateDump());
  const vibrations = await page.evaluate(() => window.inkduelVibrations);
  assert.ok(d.enemy.hp < d.enemy.maxHp || !d.enemy.isLive, 'the enemy was hit');
  assert.ok(vibrations.length >= 1, 'a hit vibrates');
  assert.ok(vibrations.every((v) => v === 40), `short pulses: ${vibrations}`);
  assert.deepEqual(errors, []);
});

test('sound starts suspended and the first touch unlocks it', async (t) => {
  // Headless Chromium lets audio start without a gesture whatever its autoplay switch says; a phone
  // does not, so here every context starts suspended as it would there.
  const init = () => {
    const Real = window.AudioContext;
    window.AudioContext = class extends Real {
      constructor(options) { super(options); this.suspend(); }
    };
  };
  const { page, game, errors } = await openGame(t, shared.server.url, init);
  await game.until((s) => s.gameState === 'DRAW', 'the drawing screen');
  assert.equal(await page.evaluate(() => Module.inkduelAudio.ctx.state), 'suspended');
  await game.touch('touchStart', await game.toPage([360, 200]));
  await game.frames(1);
  await game.touch('touchEnd', null);
  await page.waitForFunction(() => Module.inkduelAudio.ctx.state === 'running', null, { timeout: 10000 });
  assert.deepEqual(errors, []);
});

test('a broken table ends the run with its one line on the page, not an abort', async (t) => {
  // The page's own start, with one shipped table spoiled in the program's files before main runs.
  const init = () => {
    let module;
    Object.defineProperty(window, 'Module', {
      configurable: true,
      get: () => module,
      set(m) {
        const start = m.onRuntimeInitialized;
        m.onRuntimeInitialized = function () {
          const file = '/content/tables/table_upgrade.csv';
          const lines = FS.readFile(file, { encoding: 'utf8' }).split('\n');
          lines[2] = lines[2].replace(/^(\d+),(\d+),/, '$1,lots,');
          FS.writeFile(file, lines.join('\n'));
          return start.call(this);
        };
        module = m;
      },
    });
  };
  const context = await phone(shared.browser);
  t.after(() => context.close());
  await context.addInitScript(init);
  const page = await context.newPage();
  const errors = [];
  watchErrors(page, errors);
  await page.goto(shared.server.url);
  await page.waitForFunction(() => window.inkduelExitStatus !== undefined, null, { timeout: 30000 });
  const notice = await page.textContent('#notice');
  assert.match(notice, /^TABLE: table_upgrade line 3 column AtkPrice: /);
  assert.equal(notice.split('\n').length, 1, 'one line');
  assert.ok(await page.isVisible('#notice'));
  assert.notEqual(await page.evaluate(() => window.inkduelExitStatus), 0);
  // The one line is the only error: no abort, no uncaught exception.
  assert.deepEqual(errors, [notice]);
  await context.close();
});
