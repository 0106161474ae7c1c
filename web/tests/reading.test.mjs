// The browser's own reading and motion settings are the game's defaults: a default font size above
// 16 px asks for larger text, prefers-reduced-motion for calmer motion, and a plain browser for neither.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { sharedBrowser, watchErrors, Game } from './harness.mjs';

const shared = sharedBrowser();

async function readingOf(t, { reducedMotion = 'no-preference', fontSize = 0 } = {}) {
  const context = await shared.browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true, reducedMotion,
  });
  t.after(() => context.close());
  const page = await context.newPage();
  const errors = [];
  watchErrors(page, errors);
  if (fontSize) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Page.enable');
    await cdp.send('Page.setFontSizes', { fontSizes: { standard: fontSize } });
  }
  const game = new Game(page);
  await game.open(shared.server.url + '?fixed-dt=1');
  const reading = await page.evaluate(() => JSON.parse(UTF8ToString(Module._inkduel_reading())));
  assert.deepEqual(errors, []);
  return reading;
}

test('a plain browser asks for neither', async (t) => {
  assert.deepEqual(await readingOf(t), { textScale: 1, renderOnlyEffects: true });
});

test('a larger default font size asks for larger text', async (t) => {
  assert.deepEqual(await readingOf(t, { fontSize: 20 }), { textScale: 1.25, renderOnlyEffects: true });
});

test('reduced motion asks for calmer motion', async (t) => {
  assert.deepEqual(await readingOf(t, { reducedMotion: 'reduce' }), { textScale: 1, renderOnlyEffects: false });
});
