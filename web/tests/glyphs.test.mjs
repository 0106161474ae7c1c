// A language's own glyphs and texts on the page: a Japanese player's page fetches the Japanese cut once (a
// second start takes it from the worker), hands it to the program and says its texts in Japanese; an
// English player's fetches no font; a language chosen in the options comes with a new start.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { sharedBrowser, serve, siteDir, Game } from './harness.mjs';

const shared = sharedBrowser();
const FONT = /^\/(NotoSansCJK|DejaVuSans\w*)-[\w-]+\.[0-9a-f]+\.(otf|ttf)$/;
const japanese = fs.readdirSync(siteDir).find((n) => /^NotoSansCJK-ja\.[0-9a-f]+\.otf$/.test(n));

async function start(context, server) {
  const page = await context.newPage();
  const game = new Game(page);
  await game.open(server.url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await game.storageIdle();
  return page;
}

const TEXTS = /^\/strings-[\w-]+\.[0-9a-f]+\.csv$/;
const textsFetched = (server) => server.answered.filter((a) => TEXTS.test(a.path)).map((a) => a.path);
// The home screen's level label as the string table says it in `language` (its cells hold no commas).
function levelOne(language) {
  const table = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../content/text/strings.csv');
  const lines = fs.readFileSync(table, 'utf8').split('\n');
  const column = lines[0].split(',').indexOf(language);
  return lines.find((l) => l.startsWith('common.level,')).split(',')[column].replace('{0}', '1');
}
const levelLabel = async (page) =>
  (await page.evaluate(() => window.inkduelStateDump())).widgets.find((w) => w.path === 'MAIN/TOP/textStage')?.text;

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
    assert.equal(await levelLabel(first), levelOne('ja'), 'the home screen speaks Japanese');
    assert.equal(size, fs.statSync(`${siteDir}/${japanese}`).size, 'the program reads the fetched cut');
    await first.close();
    const again = await start(context, server);
    assert.equal(await again.evaluate(() => FS.stat('/content/fonts/NotoSansCJK-ja.otf').size), size);
    const kept = await again.evaluate(async (name) => !!(await caches.match(new URL(name, location.href).href)), japanese);
    assert.ok(kept, 'the worker keeps the cut');
    assert.deepEqual(fontsFetched(server), [`/${japanese} 200`], 'fetched once, only the Japanese one');
    assert.deepEqual(textsFetched(server).map((p) => p.split('.')[0]), ['/strings-ja'], 'its texts too, once');
    await context.close();
  } finally {
    await server.close();
  }
});

test('a language chosen in the options starts the page again in it, with its files fetched once', { skip: !japanese && 'the site has no language files (no string table in this tree)' }, async () => {
  const server = await serve();
  const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
  try {
    const context = await shared.browser.newContext({ ...phone, locale: 'en-US' });
    const page = await start(context, server);
    const game = new Game(page);
    game.cdp = await context.newCDPSession(page);
    assert.equal(await levelLabel(page), levelOne('en'));
    await game.tapButton('OnTouchSettings');
    await game.frames(20);
    // The row after English is Spanish: the tap saves the choice, and the page starts again.
    const rect = await page.evaluate(() => window.inkduelWidgetRect('OnTouchLanguage'));
    const at = await game.toPage([rect[0] + rect[2] / 2, rect[1] + rect[3] / 2]);
    await game.touch('touchStart', at);
    await game.frames(1);
    const restarted = page.waitForNavigation({ timeout: 30000 });
    await game.touch('touchEnd', null);
    await restarted;
    await page.waitForFunction(() => window.inkduelFrame && window.inkduelFrame() > 0, null, { timeout: 30000 });
    assert.equal(await levelLabel(page), levelOne('es'), 'the new start speaks Spanish');
    assert.equal(await page.evaluate(() => JSON.parse(FS.readFile('/inkduel/settings.json', { encoding: 'utf8' })).language), 'es');
    assert.deepEqual(textsFetched(server).map((p) => p.split('.')[0]), ['/strings-es'], 'only the Spanish texts, once');
    assert.deepEqual(fontsFetched(server).map((p) => p.split('.')[0].split(' ')[0]), ['/DejaVuSans-es']);
    await context.close();
  } finally {
    await server.close();
  }
});
