// The page's start: the start-up picture is drawn before the game's first frame, while the game scene's
// templates are still being built, and the game follows on its own.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { sharedBrowser, phone, watchErrors, Game } from './harness.mjs';

const shared = sharedBrowser();

// Runs in the page: when the page marks its first drawn frame (in the animation frame that drew it,
// before the shared.browser shows and clears the canvas), the canvas's pixels are counted as paper and ink.
function readFirstPicture() {
  const mark = performance.mark.bind(performance);
  performance.mark = (name, ...rest) => {
    if (name === 'inkduel-first-frame') {
      const canvas = Module.canvas;
      const gl = canvas.getContext('webgl');
      const px = new Uint8Array(canvas.width * canvas.height * 4);
      gl.readPixels(0, 0, canvas.width, canvas.height, gl.RGBA, gl.UNSIGNED_BYTE, px);
      // Only the 9:16 column counts (the bars above and below are black, as ink is).
      const rows = Math.floor(canvas.width * 16 / 9) - 4;
      const first = Math.ceil((canvas.height - rows) / 2);
      let paper = 0, ink = 0;
      for (let i = first * canvas.width * 4; i < (first + rows) * canvas.width * 4; i += 4) {
        paper += px[i] > 240 && px[i + 1] > 235 && px[i + 2] > 220;
        ink += px[i] < 50 && px[i + 1] < 50 && px[i + 2] < 70;
      }
      const n = rows * canvas.width;
      window.firstPicture = { paper: paper / n, ink: ink / n, frame: Module._inkduel_frame() };
    }
    return mark(name, ...rest);
  };
}

test('the start-up picture is drawn before the first frame, and the game follows', async () => {
  const context = await phone(shared.browser);
  await context.addInitScript(readFirstPicture);
  const page = await context.newPage();
  const errors = [];
  watchErrors(page, errors);
  await page.goto(shared.server.url + '?no-sw=1');
  await page.waitForFunction(() => window.firstPicture !== undefined, null, { timeout: 30000 });
  const seen = await page.evaluate(() => window.firstPicture);
  assert.equal(seen.frame, 0, 'drawn before the game\'s first frame');
  // Paper with a few ink strokes on it, not a bare clear or the game screen.
  assert.ok(seen.paper > 0.9, `paper covers ${seen.paper} of the column`);
  assert.ok(seen.ink > 0.005 && seen.ink < 0.05, `ink covers ${seen.ink} of the column`);

  await page.waitForFunction(() => window.inkduelFrame() > 0, null, { timeout: 30000 });
  const game = new Game(page);
  await game.until((s) => s.gameState === 'DRAW', 'the drawing screen');
  await game.screenshot('after-start-up');
  assert.ok(await page.evaluate(() => window.inkduelFirstGameFrame > window.inkduelFirstFrame));
  assert.deepEqual(errors, []);
  await context.close();
});
