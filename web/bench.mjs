// Benchmarks of the web build, in headless Chromium on a phone viewport:
// - what a first visit of a new player transfers (every response with its headers, the service worker's
//   too, counted by the server) against the budget, and what a repeat visit transfers;
// - the first paint after navigation and the game's first frame (and the program's start-up picture
//   before it) as a ratio to the first frame of a bare page that only makes a WebGL 1 context and clears
//   it (web/bench/bare.html), medians of fresh visits alternated with the bare page;
// - the first paint and first frame on a throttled phone link, once;
// - the JS heap over a stretch of play, and the CPU time of a frame during a battle.
//   node web/bench.mjs [ROUNDS] [HEAP_SECONDS]      (after scripts/build-web.sh; defaults 9 and 120)
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch, serve, phone, Game } from './tests/harness.mjs';

const rounds = Math.max(1, Number(process.argv[2] || 9));
const heapSeconds = Math.max(10, Number(process.argv[3] || 120));
const BUDGET = 368640;
const here = path.dirname(fileURLToPath(import.meta.url));
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const list = (xs, digits = 0) => xs.map((x) => x.toFixed(digits)).join(' ');

const browser = await launch();
const bareServer = await serve({ mounts: { '/bench/': path.join(here, 'bench') } });

async function bareFirstFrame() {
  const context = await phone(browser);
  const page = await context.newPage();
  await page.goto(bareServer.url + 'bench/bare.html');
  await page.waitForFunction(() => window.bareFirstFrame !== undefined);
  const t = await page.evaluate(() => window.bareFirstFrame);
  await context.close();
  return t;
}

// A new player's first visit on a server of its own, then a repeat visit in the same browser profile.
async function freshVisit() {
  const server = await serve();
  const context = await phone(browser);
  const page = await context.newPage();
  await page.goto(server.url);
  await page.waitForFunction(() => window.inkduelFirstGameFrame !== undefined, null, { timeout: 60000 });
  const timing = await page.evaluate(() => ({
    paint: performance.getEntriesByName('first-paint')[0]?.startTime ?? NaN,
    gameFrame: window.inkduelFirstGameFrame,
    picture: window.inkduelFirstFrame,
  }));
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.evaluate(async () => {
    for (;;) {
      const keys = await caches.keys();
      if (keys.length && (await (await caches.open(keys[0])).keys()).length >= 7) return;
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  });
  await page.waitForFunction(() => window.inkduelStorageIdle());
  const first = server.bytesSent();
  await page.close();
  const again = await context.newPage();
  await again.goto(server.url);
  await again.waitForFunction(() => window.inkduelFrame && window.inkduelFrame() > 0, null, { timeout: 60000 });
  await again.waitForFunction(() => window.inkduelStorageIdle());
  const repeat = server.bytesSent() - first;
  await context.close();
  await server.close();
  return { ...timing, first, repeat };
}

const bare = [], paint = [], ratio = [], pictureRatio = [], firstBytes = [], repeatBytes = [];
for (let i = 0; i < rounds; ++i) {
  const b = await bareFirstFrame();
  const v = await freshVisit();
  bare.push(b); paint.push(v.paint); ratio.push(v.gameFrame / b); pictureRatio.push(v.picture / b);
  firstBytes.push(v.first); repeatBytes.push(v.repeat);
}
console.log(`first paint after navigation (ms): ${list(paint)}; median ${median(paint).toFixed(0)} (goal: <= 100)`);
console.log(`bare page's first frame (ms): ${list(bare)}; median ${median(bare).toFixed(0)}`);
console.log(`game's first frame / bare page's: ${list(ratio, 2)}; median ${median(ratio).toFixed(2)} (goal: <= 1.3)`);
// Where the rest goes: the program's start-up picture is drawn before the game scene is prepared.
console.log(`the program's start-up picture / bare page's first frame: ${list(pictureRatio, 2)}; ` +
  `median ${median(pictureRatio).toFixed(2)}`);
console.log(`first visit (B, headers included): ${firstBytes.join(' ')}; median ${median(firstBytes)} ` +
  `of ${BUDGET} (${(100 * median(firstBytes) / BUDGET).toFixed(1)} %)`);
console.log(`repeat visit (B): ${repeatBytes.join(' ')}; median ${median(repeatBytes)} (goal: <= 5120)`);

// A phone link of 1.6 Mbit/s with 150 ms round trips: when something is on screen, when the game is.
{
  const server = await serve();
  const context = await phone(browser);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions',
    { offline: false, latency: 150, downloadThroughput: 200000, uploadThroughput: 100000 });
  await page.goto(server.url + '?no-sw=1', { waitUntil: 'commit' });
  await page.waitForFunction(() => window.inkduelFirstGameFrame !== undefined, null, { timeout: 120000 });
  const t = await page.evaluate(() => ({ paint: performance.getEntriesByName('first-paint')[0]?.startTime,
    gameFrame: window.inkduelFirstGameFrame }));
  console.log(`throttled link: first paint ${t.paint.toFixed(0)} ms (goal: <= 500), first game frame ` +
    `${t.gameFrame.toFixed(0)} ms`);
  await context.close();
  await server.close();
}

// The heap over a stretch of play: a stroke and a fight now and then, the frames in between.
{
  const context = await phone(browser);
  const page = await context.newPage();
  const game = new Game(page);
  await game.open(bareServer.url);
  const cdp = await context.newCDPSession(page);
  const heap = async () => {
    await cdp.send('HeapProfiler.collectGarbage');
    return (await cdp.send('Runtime.getHeapUsage')).usedSize / 1048576;
  };
  await game.until((s) => s.gameState === 'DRAW', 'the drawing screen');
  const start = await heap();
  const end = Date.now() + heapSeconds * 1000;
  while (Date.now() < end) {
    const d = await game.dump();
    if (d.gameState === 'DRAW' && d.drawing && d.drawing.props[0]) {
      await game.stroke([d.drawing.props[0].screen, d.drawing.weaponBase.screen], { steps: 4 });
      await game.tapButton('OnTouchFight');
    }
    await page.waitForTimeout(2000);
  }
  console.log(`JS heap after ${heapSeconds} s of play (MB): ${start.toFixed(2)} -> ${(await heap()).toFixed(2)}`);

  // A battle: the frames' mean CPU time over 5 s of fighting.
  await page.reload();
  await game.open(bareServer.url);
  const d = await game.until((s) => s.gameState === 'DRAW' && s.drawing, 'the drawing screen');
  await game.stroke([d.drawing.props[0].screen, d.drawing.weaponBase.screen], { steps: 8 });
  await game.tapButton('OnTouchFight');
  await game.until((s) => s.gameState === 'BATTLE', 'the battle');
  await page.evaluate(() => Module._inkduel_take_frame_ms());
  await page.waitForTimeout(5000);
  const frameMs = await page.evaluate(() => Module._inkduel_take_frame_ms());
  console.log(`frame CPU time in battle (ms, mean over 5 s): ${frameMs.toFixed(2)}`);
  await context.close();
}
await browser.close();
await bareServer.close();
