// Where a fresh visit's start-up time goes: the page's performance marks, the program's downloads and
// the moment the program's start-up picture is on the canvas, one line per visit, in ms after navigation.
//   node web/bench-marks.mjs [VISITS]      (after scripts/build-web.sh; default 5)
import { launch, serve, phone } from './tests/harness.mjs';

const visits = Math.max(1, Number(process.argv[2] || 5));
const browser = await launch();
for (let i = 0; i < visits; ++i) {
  const server = await serve();
  const context = await phone(browser);
  const page = await context.newPage();
  await page.goto(server.url);
  await page.waitForFunction(() => window.inkduelFirstGameFrame !== undefined, null, { timeout: 60000 });
  const marks = await page.evaluate(() => {
    const nav = performance.getEntriesByType('navigation')[0];
    const loads = performance.getEntriesByType('resource').filter((r) => /\.(wasm|js)$/.test(r.name))
      .map((r) => `${r.name.split('/').pop()} ${r.startTime.toFixed(0)}-${r.responseEnd.toFixed(0)}`);
    const measures = performance.getEntriesByType('measure')
      .map((m) => `${m.name} ${m.startTime.toFixed(0)}+${m.duration.toFixed(0)}`);
    return [`domInteractive ${nav.domInteractive.toFixed(0)}`, ...loads,
      ...performance.getEntriesByType('mark').map((m) => `${m.name} ${m.startTime.toFixed(0)}`), ...measures,
      `picture ${window.inkduelFirstFrame.toFixed(0)}`, `game frame ${window.inkduelFirstGameFrame.toFixed(0)}`];
  });
  console.log(marks.join(' | '));
  await context.close();
  await server.close();
}
await browser.close();
