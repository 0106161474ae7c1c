// Where the page keeps its files: IndexedDB that survives an offline restart through the service
// worker, a namespace of its own for scripted runs, and play without storage when IndexedDB is missing.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { sharedBrowser, phone, watchErrors, Game, phonePage } from './harness.mjs';

const shared = sharedBrowser();

const databases = (page) => page.evaluate(async () => (await indexedDB.databases()).map((d) => d.name).sort());

test('a scripted run keeps its files apart from the player\'s', async () => {
  const context = await phone(shared.browser);
  const page = await context.newPage();
  await page.goto(`${shared.server.url}?script=tests/idle.jsonl&seed=3&fixed-dt=1&frames=10`);
  await page.waitForFunction(() => window.inkduelExitStatus !== undefined, null, { timeout: 30000 });
  await page.waitForFunction(() => window.inkduelStorageIdle());
  assert.deepEqual(await databases(page), ['/inkduel-scripted']);
  const game = new Game(page);
  await game.open(shared.server.url);
  await game.until((s) => s.gameState === 'DRAW', 'the drawing screen');
  await game.storageIdle();
  assert.deepEqual(await databases(page), ['/inkduel', '/inkduel-scripted']);
  await context.close();
});

test('the game starts offline after the first visit, with its progress', async () => {
  const { context, page, errors } = await phonePage(shared.browser);
  const game = new Game(page);
  await game.open(shared.server.url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  let d = await game.until((s) => s.gameState === 'DRAW' && s.drawing, 'the drawing screen');
  // Buying nothing changes the profile at once; the first stroke does (it starts the drawing clock),
  // so the installation id is what is compared.
  await game.storageIdle();
  const before = await page.evaluate(() => window.inkduelReadFile('/inkduel/settings.json'));
  assert.deepEqual(errors, []);

  await context.setOffline(true);
  await page.reload();
  await game.open(shared.server.url);
  d = await game.until((s) => s.gameState === 'DRAW', 'the drawing screen offline');
  await game.screenshot('offline');
  assert.equal(d.stageTable, 'A', 'offline is a failed fetch: table A');
  const after = await page.evaluate(() => window.inkduelReadFile('/inkduel/settings.json'));
  assert.equal(JSON.parse(after).cuid, JSON.parse(before).cuid);
  // Offline, only the remote configuration's fetch may fail.
  assert.ok(errors.every((e) => /ERR_INTERNET_DISCONNECTED|Failed to load resource/.test(e)), errors.join('\n'));
  await context.close();
});

test('without IndexedDB the player is told once and play goes on', async () => {
  const context = await phone(shared.browser);
  await context.addInitScript(() => { Object.defineProperty(window, 'indexedDB', { value: undefined }); });
  const page = await context.newPage();
  const errors = [];
  watchErrors(page, errors);
  const game = new Game(page);
  await game.open(shared.server.url);
  const d = await game.until((s) => s.gameState === 'DRAW' && s.drawing, 'the drawing screen');
  assert.match(await page.textContent('#notice'), /progress will not be saved/);
  await game.stroke([d.drawing.props[0].screen, d.drawing.weaponBase.screen], { steps: 6 });
  assert.ok((await game.dump()).ink.remain < d.ink.max);
  assert.deepEqual(errors, []);
  await context.close();
});

test('the remote answer chooses the stage table on every start and is never cached', async () => {
  const context = await phone(shared.browser);
  const page = await context.newPage();
  const game = new Game(page);
  try {
    shared.server.remote = '{"table_select": 1}';
    await game.open(shared.server.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    assert.equal((await game.until((s) => s.gameState === 'DRAW', 'the drawing screen')).stageTable, 'B');
    shared.server.remote = '{"table_select": 0}';
    await page.reload();
    await game.open(shared.server.url);
    assert.equal((await game.until((s) => s.gameState === 'DRAW', 'the drawing screen')).stageTable, 'A');
  } finally {
    shared.server.remote = undefined;
    await context.close();
  }
});

test('the manifest\'s icons are painted pictures of their sizes, kept for offline starts', async () => {
  const context = await phone(shared.browser);
  const page = await context.newPage();
  const game = new Game(page);
  await game.open(shared.server.url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  const icons = await page.evaluate(async () => {
    const manifest = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
    const cache = await caches.open((await caches.keys())[0]);
    const out = [];
    for (const icon of manifest.icons) {
      const cached = await cache.match(icon.src);
      const image = await createImageBitmap(await (cached ? cached.blob() : (await fetch(icon.src)).blob()));
      const canvas = new OffscreenCanvas(image.width, image.height);
      const ctx = canvas.getContext('2d');
      ctx.drawImage(image, 0, 0);
      const px = ctx.getImageData(0, 0, image.width, image.height).data;
      const colours = new Set();
      for (let i = 0; i < px.length; i += 4) colours.add((px[i] << 16) | (px[i + 1] << 8) | px[i + 2]);
      out.push({ sizes: icon.sizes, cached: !!cached, width: image.width, height: image.height,
        corner: [px[0], px[1], px[2]], colours: colours.size });
    }
    return out;
  });
  assert.deepEqual(icons.map((i) => i.sizes), ['192x192', '512x512']);
  for (const icon of icons) {
    assert.equal(icon.cached, true, `${icon.sizes} is in the service worker's cache`);
    assert.equal(`${icon.width}x${icon.height}`, icon.sizes);
    assert.deepEqual(icon.corner, [250, 245, 230], 'the game\'s paper behind the picture');
    assert.ok(icon.colours >= 4, `a picture, not a plain square: ${icon.colours} colours`);
  }
  await context.close();
});

test('progress is kept when the saves could be read before the program has its memory', async () => {
  // Without the worker, so that the program's bytes are fetched by the page, where the test holds them.
  const { context, page, errors } = await phonePage(shared.browser, { serviceWorkers: 'block' });
  const game = new Game(page);
  await game.open(shared.server.url);
  await game.until((s) => s.gameState === 'DRAW', 'the drawing screen');
  await game.storageIdle();
  const before = JSON.parse(await page.evaluate(() => window.inkduelReadFile('/inkduel/settings.json')));

  // The next start's program arrives only after its script has run and some frames have passed, so
  // everything else of the start could have run first.
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  let heldRequests = 0;
  await page.route(/\/inkduel\.[0-9a-f]+\.wasm$/, async (route) => {
    ++heldRequests;
    await held;
    await route.continue();
  });
  const next = page.goto(shared.server.url);
  await page.waitForFunction(() => window.IDBFS);
  await page.evaluate(() => new Promise((resolve) => {
    let left = 20;
    const step = () => (--left ? requestAnimationFrame(step) : resolve());
    requestAnimationFrame(step);
  }));
  release();
  await next;
  await page.waitForFunction(() => window.inkduelFrame && window.inkduelFrame() > 0, null, { timeout: 30000 });
  await game.storageIdle();
  const after = JSON.parse(await page.evaluate(() => window.inkduelReadFile('/inkduel/settings.json')));
  assert.equal(heldRequests, 1, 'the program was held');
  assert.equal(after.cuid, before.cuid, 'the stored installation, not a new one');
  assert.doesNotMatch(await page.textContent('#notice'), /will not be saved/);
  assert.deepEqual(errors, []);
  await context.close();
});
