// Every button a phone page shows is at least a finger wide: 44 x 44 CSS pixels at 390 x 844, on the
// home screen, over the open options, in the skin shop, on the drawing screen and in the battle, measured where a touch lands
// (window.inkduelWidgetRect answers a button's touch area), and a real touch near the edge of that area
// takes the small close button of the options.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { sharedBrowser, phone, watchErrors, Game } from './harness.mjs';

const shared = sharedBrowser();

// The CSS size of every active button's touch area on screen, by handler.
async function touchSizes(game) {
  const d = await game.dump();
  const handlers = [...new Set(d.widgets.filter((w) => w.active && w.handler).map((w) => w.handler))];
  const sizes = {};
  for (const h of handlers) {
    const r = await game.page.evaluate((name) => window.inkduelWidgetRect(name), h);
    if (!r) continue;  // covered by a popup: not on screen
    const a = await game.toPage([r[0], r[1]]);
    const b = await game.toPage([r[0] + r[2], r[1] + r[3]]);
    sizes[h] = [Math.abs(b[0] - a[0]), Math.abs(b[1] - a[1])];
  }
  return sizes;
}

function expectFingerSized(sizes, where) {
  assert.ok(Object.keys(sizes).length > 0, `${where}: no buttons`);
  for (const [h, [w, hgt]] of Object.entries(sizes)) {
    assert.ok(w >= 44 && hgt >= 44, `${where}: ${h} is ${w.toFixed(1)} x ${hgt.toFixed(1)} CSS px`);
  }
}

test('every button takes a finger: 44 x 44 CSS px or more at 390 x 844', async (t) => {
  const context = await phone(shared.browser);
  t.after(() => context.close());
  const page = await context.newPage();
  const errors = [];
  watchErrors(page, errors);
  const game = new Game(page);
  await game.open(shared.server.url);
  await game.until((s) => s.gameState === 'DRAW', 'the drawing screen');
  await game.frames(5);
  expectFingerSized(await touchSizes(game), 'home');

  await game.tapButton('OnTouchSettings');
  await game.frames(20);
  const options = await touchSizes(game);
  expectFingerSized(options, 'options');
  for (const h of ['OnTouchSettingsClose', 'OnTouchMusicDown', 'OnTouchMusicUp', 'OnTouchVibration'])
    assert.ok(options[h], `${h} is on the options`);

  // A real touch inside the close button's touch area but outside its picture closes the panel.
  const r = await page.evaluate(() => window.inkduelWidgetRect('OnTouchSettingsClose'));
  const nearEdge = await game.toPage([r[0] + 3, r[1] + r[3] / 2]);
  await game.touch('touchStart', nearEdge);
  await game.frames(1);
  await game.touch('touchEnd', null);
  await game.frames(3);
  const after = await game.dump();
  assert.ok(!after.widgets.some((w) => w.path === 'MAIN/settings/settingsPanel'), 'the touch missed the close button');

  await game.tapButton('OnTouchSkin');
  await game.frames(20);
  expectFingerSized(await touchSizes(game), 'skin shop');
  await game.tapButton('OnTouchClose');
  await game.frames(5);

  // After a stroke: FIGHT and RESET; then the battle's own buttons.
  const d = await game.until((s) => s.gameState === 'DRAW' && s.drawing, 'the drawing screen');
  await game.stroke([d.drawing.props[0].screen, d.drawing.weaponBase.screen], { steps: 8 });
  const drawing = await touchSizes(game);
  expectFingerSized(drawing, 'drawing');
  assert.ok(drawing.OnTouchFight && drawing.OnTouchReset, 'FIGHT and RESET are on the drawing screen');
  await game.tapButton('OnTouchFight');
  await game.until((s) => s.gameState === 'BATTLE', 'the battle');
  await game.frames(20);
  expectFingerSized(await touchSizes(game), 'battle');
  assert.deepEqual(errors, []);
});
