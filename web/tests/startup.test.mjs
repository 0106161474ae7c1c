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

// Runs in the page: logs each change of a canvas's size and each context request, and with `guess` set
// makes the page guess the other smoothing than the program's settings ask for.
function watchSurface(guess) {
  const proto = HTMLCanvasElement.prototype;
  window.surfaceLog = [];
  for (const name of ['width', 'height']) {
    const plain = Object.getOwnPropertyDescriptor(proto, name);
    Object.defineProperty(proto, name, { ...plain, set(v) { window.surfaceLog.push(name); plain.set.call(this, v); } });
  }
  const getContext = proto.getContext;
  proto.getContext = function (...args) { window.surfaceLog.push('context'); return getContext.apply(this, args); };
  window.pageCanvas = null;
  document.addEventListener('DOMContentLoaded', () => { window.pageCanvas = document.getElementById('canvas'); });
  if (guess === undefined) return;
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set: (v) => { module = v; if (v && v.inkduelSurface && !v.inkduelSurface.made) v.inkduelSurface.antialias = guess; },
  });
}

test('the program draws into the context the page made during the download, or a fresh canvas when its smoothing differs', async () => {
  for (const guess of [undefined, false]) {
    const context = await phone(shared.browser);
    await context.addInitScript(watchSurface, guess);
    const page = await context.newPage();
    const errors = [];
    watchErrors(page, errors, { warnings: true });
    const game = new Game(page);
    await game.open(shared.server.url + '?no-sw=1');
    const seen = await page.evaluate(() => {
      const canvas = Module.canvas;
      return {
        log: window.surfaceLog, kept: canvas === window.pageCanvas, inPage: document.getElementById('canvas') === canvas,
        canvases: document.querySelectorAll('canvas').length, drawsThere: Module.ctx.canvas === canvas,
        pageContext: Module.inkduelSurface.context === Module.ctx, smooth: Module.ctx.getContextAttributes().antialias,
        size: [canvas.width, canvas.height], css: [canvas.clientWidth * devicePixelRatio, canvas.clientHeight * devicePixelRatio],
      };
    });
    // Sized once before any context: setting a size later would throw away the drawing buffer.
    const firstContext = seen.log.indexOf('context');
    assert.ok(firstContext > 0, `the page sized the canvas, then asked for its context: ${seen.log}`);
    assert.deepEqual(seen.log.slice(firstContext).filter((e) => e !== 'context'), [], `sizes set after a context: ${seen.log}`);
    assert.deepEqual(seen.size, seen.css);
    assert.ok(seen.inPage && seen.drawsThere && seen.canvases === 1, JSON.stringify(seen));
    if (guess === undefined) {
      assert.ok(seen.kept && seen.pageContext, `the page's own context is drawn into: ${JSON.stringify(seen)}`);
    } else {
      assert.ok(!seen.kept && !seen.pageContext, `a fresh canvas for other smoothing: ${JSON.stringify(seen)}`);
      assert.equal(seen.smooth, true);
    }
    // Touch reaches the game on whichever canvas it draws on.
    await game.until((s) => s.gameState === 'DRAW', 'the drawing screen');
    await game.tapButton('OnTouchSettings');
    await game.frames(20);
    const shown = (await game.dump()).widgets.some((w) => w.path === 'MAIN/settings/settingsPanel');
    assert.ok(shown, 'a tap on the canvas opened the options');
    assert.deepEqual(errors, []);
    await context.close();
  }
});

// Runs in the page: logs, in order, when the program's compile is asked for, when the saves' database is
// opened, each context request and every WebGL extension asked about.
function watchStartOrder() {
  window.startLog = [];
  const log = (entry) => window.startLog.push(entry);
  const wrap = (owner, name, entry) => {
    const plain = owner[name];
    owner[name] = function (...args) { log(entry); return plain.apply(this, args); };
  };
  wrap(WebAssembly, 'compileStreaming', 'compile');
  wrap(WebAssembly, 'compile', 'compile');
  wrap(IDBFactory.prototype, 'open', 'saves');
  wrap(HTMLCanvasElement.prototype, 'getContext', 'context');
  wrap(WebGLRenderingContext.prototype, 'getExtension', 'extension');
  wrap(WebGLRenderingContext.prototype, 'getSupportedExtensions', 'extension');
}

test('the program compiles as it arrives, before the surface is made, and no WebGL extension is asked for', async () => {
  const context = await phone(shared.browser);
  await context.addInitScript(watchStartOrder);
  const page = await context.newPage();
  const errors = [];
  watchErrors(page, errors, { warnings: true });
  const game = new Game(page);
  await game.open(shared.server.url + '?no-sw=1');
  // A stroke and a fight: every kind of draw the renderer makes on the way.
  const d = await game.until((s) => s.gameState === 'DRAW' && s.drawing, 'the drawing screen');
  await game.stroke([d.drawing.props[0].screen, d.drawing.weaponBase.screen], { steps: 6 });
  await game.tapButton('OnTouchFight');
  await game.until((s) => s.gameState === 'BATTLE', 'the battle');
  await game.frames(30);
  const log = await page.evaluate(() => window.startLog);
  const at = (entry) => log.indexOf(entry);
  assert.equal(log.filter((e) => e === 'compile').length, 1, `compiled once: ${log}`);
  assert.ok(at('compile') >= 0 && at('compile') < at('context'), `compiled while the surface is made: ${log}`);
  // The saves wait for the program's memory (storage.test.mjs), so they may come after the surface.
  assert.ok(at('saves') >= 0, `the saves read: ${log}`);
  assert.ok(!log.includes('extension'), `no extension: ${log}`);
  assert.deepEqual(errors, []);
  await context.close();
});
