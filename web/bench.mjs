// Benchmarks of the web build: the size of everything the page loads (raw, gzip, Brotli per file), the
// time from navigation to the first drawn frame in headless Chromium (median of 5 fresh visits), and
// the CPU time of a frame during a battle.
//   node web/bench.mjs            (after scripts/build-web.sh)
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { launch, serve, phone, siteDir, Game } from './tests/harness.mjs';

const loaded = ['index.html', 'page.js', 'inkduel.js', 'inkduel.wasm', 'manifest.webmanifest', 'sw.js',
  'icon-192.png', 'icon-512.png'];
const kb = (n) => (n / 1024).toFixed(1).padStart(8);
let total = { raw: 0, gzip: 0, brotli: 0 };
console.log('file                      raw KB  gzip KB  brotli KB');
for (const name of loaded) {
  const bytes = fs.readFileSync(path.join(siteDir, name));
  const gzip = zlib.gzipSync(bytes, { level: 9 }).length;
  const brotli = zlib.brotliCompressSync(bytes, {
    params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  }).length;
  total.raw += bytes.length; total.gzip += gzip; total.brotli += brotli;
  console.log(`${name.padEnd(22)}${kb(bytes.length)} ${kb(gzip)} ${kb(brotli)}`);
}
console.log(`${'total'.padEnd(22)}${kb(total.raw)} ${kb(total.gzip)} ${kb(total.brotli)}   (goal: Brotli <= 350 KB)`);

const browser = await launch();
const server = await serve();
// The first frame drawn is the start-up picture; the game's own first frame follows once its templates
// are built.
const firstFrames = [], gameFrames = [];
for (let i = 0; i < 5; ++i) {
  const context = await phone(browser);
  const page = await context.newPage();
  await page.goto(server.url + '?no-sw=1');
  await page.waitForFunction(() => window.inkduelFirstGameFrame !== undefined, null, { timeout: 30000 });
  firstFrames.push(await page.evaluate(() => window.inkduelFirstFrame));
  gameFrames.push(await page.evaluate(() => window.inkduelFirstGameFrame));
  await context.close();
}
const report = (what, times, goal) => {
  times.sort((a, b) => a - b);
  console.log(`${what} after navigation (ms): ${times.map((t) => t.toFixed(0)).join(' ')}; ` +
    `median ${times[2].toFixed(0)}${goal}`);
};
report('first frame drawn', firstFrames, ' (goal: <= 1000)');
report('first game frame', gameFrames, '');

// A battle: a stroke, FIGHT, then the frames' mean CPU time over 5 s of fighting.
const context = await phone(browser);
const page = await context.newPage();
const game = new Game(page);
await game.open(server.url + '?no-sw=1');
let d = await game.until((s) => s.gameState === 'DRAW' && s.drawing, 'the drawing screen');
await game.stroke([d.drawing.props[0].screen, d.drawing.weaponBase.screen], { steps: 8 });
await game.tapButton('OnTouchFight');
await game.until((s) => s.gameState === 'BATTLE', 'the battle');
await page.evaluate(() => Module._inkduel_take_frame_ms());
await page.waitForTimeout(5000);
const frameMs = await page.evaluate(() => Module._inkduel_take_frame_ms());
console.log(`frame CPU time in battle (ms, mean over 5 s): ${frameMs.toFixed(2)}`);
await context.close();
await browser.close();
await server.close();
