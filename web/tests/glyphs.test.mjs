// A language's own glyphs on the page: a Japanese player's page fetches the Japanese cut once (a second
// start takes it from the worker) and hands it to the program; an English player's fetches no font.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { sharedBrowser, serve, siteDir, Game } from './harness.mjs';

const shared = sharedBrowser();
const FONT = /^\/(NotoSansCJK|DejaVuSans)-[\w-]+\.[0-9a-f]+\.(otf|ttf)$/;
const japanese = fs.readdirSync(siteDir).find((n) => /^NotoSansCJK-ja\.[0-9a-f]+\.otf$/.test(n));

async function start(context, server) {
  const page = await context.newPage();
  const game = new Game(page);
  await game.open(server.url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await game.storageIdle();
  return page;
}

const fontsFetched = (server) => server.answered.filter((a) => FONT.test(a.path)).map((a) => `${a.path} ${a.status}`);

test('a Japanese player fetches the Japanese glyphs once, an English one no font', { skip: !japanese && 'the site has no Japanese cut (no string table in this tree)' }, async () => {
  const server = await serve();
  const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
  try {
    const english = await shared.browser.newContext({ ...phone, locale: 'en-US' });
    await (await start(english, server)).close();
    assert.deepEqual(fontsFetched(server), []);
    await english.close();

    const context = await shared.browser.newContext({ ...phone, locale: 'ja-JP' });
    const first = await start(context, server);
    const size = await first.evaluate(() => FS.stat('/content/fonts/NotoSansCJK-ja.otf').size);
    assert.equal(size, fs.statSync(`${siteDir}/${japanese}`).size, 'the program reads the fetched cut');
    await first.close();
    const again = await start(context, server);
    assert.equal(await again.evaluate(() => FS.stat('/content/fonts/NotoSansCJK-ja.otf').size), size);
    const kept = await again.evaluate(async (name) => !!(await caches.match(new URL(name, location.href).href)), japanese);
    assert.ok(kept, 'the worker keeps the cut');
    assert.deepEqual(fontsFetched(server), [`/${japanese} 200`], 'fetched once, only the Japanese one');
    await context.close();
  } finally {
    await server.close();
  }
});
