// The page played as a person on a phone plays it: touch strokes, the fight button, a drag that walks
// the player, the progress kept over a reload, and a power drawing on a stage with full fever.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { sharedBrowser, Game, phonePage } from './harness.mjs';

const shared = sharedBrowser();

test('a stage is drawn, fought and kept over a reload, by touch', async () => {
  const { context, page, errors } = await phonePage(shared.browser);
  const game = new Game(page);
  await game.open(shared.server.url);
  let d = await game.until((s) => s.gameState === 'DRAW' && s.drawing, 'the drawing screen');
  await game.screenshot('draw-screen');

  // A stroke from a prop over the weapon base links both and costs ink.
  const prop = d.drawing.props[0];
  assert.ok(prop, 'the stage has props');
  const base = d.drawing.weaponBase.screen;
  await game.stroke([prop.screen, base], { steps: 8 });
  d = await game.dump();
  await game.screenshot('stroke');
  assert.ok(d.ink.remain < d.ink.max, `ink went down: ${d.ink.remain} of ${d.ink.max}`);
  assert.equal(d.drawing.baseLinked, true);
  assert.ok(d.drawing.linkedPropCount >= 1, 'the prop is linked');
  assert.equal(d.flags.IsDrawStart, true);

  await game.tapButton('OnTouchFight');
  d = await game.until((s) => s.gameState === 'BATTLE', 'the battle');
  await game.screenshot('battle');

  // Dragging right walks the player to the enemy; letting go lets it fight.
  await game.frames(60);  // the camera's opening move
  const start = d.player.x;
  const from = await game.toPage([360, 600]);
  await game.touch('touchStart', from);
  await game.frames(1);
  for (let i = 1; i <= 8; ++i) {
    await game.touch('touchMove', [from[0] + 10 * i, from[1]]);
    await game.frames(1);
  }
  d = await game.until((s) => s.enemy && s.enemy.x - s.player.x < 3 || s.gameState !== 'BATTLE',
    'the player walking up to the enemy', 30000);
  await game.touch('touchEnd', null);
  assert.ok(d.player.x > start + 1, `the player walked: ${start} -> ${d.player.x}`);
  await game.screenshot('walked');
  d = await game.until((s) => s.gameState === 'END', 'the end of the battle', 90000);
  const won = d.player.isLive;
  await game.frames(150);  // the result screen and its save
  d = await game.dump();
  await game.screenshot(won ? 'won' : 'lost');
  const kept = { stage: d.profile.stage, coin: d.profile.coin, tryCount: d.profile.tryCount };
  if (won) assert.equal(kept.stage, 2); else assert.equal(kept.tryCount, 1);
  await game.storageIdle();

  await page.reload();
  await game.open(shared.server.url);
  d = await game.until((s) => s.gameState === 'DRAW', 'the drawing screen after the reload');
  await game.screenshot('after-reload');
  assert.deepEqual({ stage: d.profile.stage, coin: d.profile.coin, tryCount: d.profile.tryCount }, kept);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a power drawing traced by touch on a stage with fever is captured and accepted', async () => {
  const { context, page, errors } = await phonePage(shared.browser);
  const game = new Game(page);
  // The debug panel fills the gauge; such a run keeps its own storage, never the player's.
  await game.open(shared.server.url + '?debug-panel=1');
  await game.until((s) => s.gameState === 'DRAW', 'the drawing screen');
  // Stage 3 (the first with the power button), typed into the panel's stage field.
  await game.tapButton('OnTouchDebug');
  await game.tapButton('stageInput');
  await page.keyboard.type('3');
  await page.keyboard.press('Enter');
  let d = await game.until((s) => s.gameState === 'DRAW' && s.profile.stage === 3, 'stage 3');
  await game.frames(5);
  await game.tapButton('OnTouchDebug');
  await game.tapButton('OnTouchFever');
  d = await game.until((s) => s.gameState === 'DRAW' && s.profile.fever >= 3, 'a full gauge');
  await game.frames(5);
  await game.tapButton('OnTouchFever');  // POWER on the main screen arms the power drawing
  await game.frames(5);
  await game.screenshot('fever-armed');
  // The first stroke turns the drawing into a power drawing of the previewed sketch.
  d = await game.dump();
  for (let part = 0; ; ++part) {
    d = await game.dump();
    if (d.flags.IsWeaponSummon) break;
    const sketch = d.drawing.sketch;
    assert.ok(sketch && sketch.parts.length > 0, 'a sketch picture to trace');
    assert.ok(part < 12, 'the tracing ended in a match');
    const strokes = Array.isArray(sketch.parts[0][0]) ? sketch.parts : [sketch.parts];
    const strokeIndex = Math.min(part, strokes.length - 1);
    await game.stroke(strokes[strokeIndex], { steps: 2 });
    if (part === 0) {
      d = await game.dump();
      assert.equal(d.flags.IsSketch, true, 'the stroke started a power drawing');
    }
  }
  await game.screenshot('power-drawing');
  assert.equal(d.flags.IsWeaponSummon, true);
  assert.equal(d.player.summon, true);
  assert.deepEqual(errors, []);
  await context.close();
});
