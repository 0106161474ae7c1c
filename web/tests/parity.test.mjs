// One script, run by the native program headless and by the page with a fixed dt and the same seed,
// gives the same state dumps: timestamps aside, numbers within 1e-4 (relative above 1: a float of a
// thousand pixels is only that fine to 1e-4 itself).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { sharedBrowser, watchErrors, siteDir } from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const native = process.env.INKDUEL_NATIVE_BIN || path.resolve(here, '../../build/apps/inkduel/inkduel');
const script = path.join(here, 'scripts', 'parity.jsonl');
const dumps = fs.readFileSync(script, 'utf8').split('\n').filter(Boolean).map((l) => JSON.parse(l))
  .filter((a) => a.dump).map((a) => a.dump);
const lastFrame = Math.max(...fs.readFileSync(script, 'utf8').split('\n').filter(Boolean)
  .map((l) => JSON.parse(l).frame));

// Keys that hold wall-clock time.
const CLOCK_KEYS = new Set(['time', 'lastLoginTime', 'totalPlayTime']);

function compare(a, b, where, out) {
  if (typeof a === 'number' && typeof b === 'number') {
    if (Math.abs(a - b) > 1e-4 * Math.max(1, Math.abs(a))) out.push(`${where}: ${a} != ${b}`);
  } else if (Array.isArray(a) && Array.isArray(b)) {
    if (a.length !== b.length) out.push(`${where}: length ${a.length} != ${b.length}`);
    else a.forEach((x, i) => compare(x, b[i], `${where}[${i}]`, out));
  } else if (a && b && typeof a === 'object' && typeof b === 'object') {
    const keys = new Set([...Object.keys(a), ...Object.keys(b)]);
    for (const k of keys) {
      if (CLOCK_KEYS.has(k)) continue;
      if (!(k in a) || !(k in b)) out.push(`${where}.${k}: only on one side`);
      else compare(a[k], b[k], `${where}.${k}`, out);
    }
  } else if (a !== b) {
    out.push(`${where}: ${JSON.stringify(a)} != ${JSON.stringify(b)}`);
  }
}

const shared = sharedBrowser();

test('a scripted run gives the same dumps natively and in the page', { skip: !fs.existsSync(native) &&
    `no native build at ${native}` }, async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'inkduel-parity-'));
  fs.mkdirSync(path.join(dir, 'data'));
  fs.copyFileSync(path.join(siteDir, 'remote_config.json'), path.join(dir, 'data', 'remote_config.json'));
  execFileSync(native, ['--headless', '--script', script, '--seed', '7', '--fixed-dt', '--data-dir',
    path.join(dir, 'data'), '--frames', String(lastFrame + 1)], { cwd: dir, stdio: 'ignore' });

  // A 360 x 640 page at twice the density is the native run's 720 x 1280.
  const context = await shared.browser.newContext({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 2,
    isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const errors = [];
  watchErrors(page, errors);
  await page.goto(`${shared.server.url}?script=tests/parity.jsonl&seed=7&fixed-dt=1&frames=${lastFrame + 1}`);
  await page.waitForFunction(() => window.inkduelExitStatus !== undefined, null, { timeout: 120000 });
  assert.equal(await page.evaluate(() => window.inkduelExitStatus), 0);

  for (const name of dumps) {
    const nativeDump = JSON.parse(fs.readFileSync(path.join(dir, name), 'utf8'));
    const webDump = JSON.parse(await page.evaluate((n) => window.inkduelReadFile('/' + n), name));
    const diffs = [];
    compare(nativeDump, webDump, name, diffs);
    assert.deepEqual(diffs, [], `${name} differs`);
  }
  assert.deepEqual(errors, []);
  await context.close();
  fs.rmSync(dir, { recursive: true, force: true });
});

test('a script from another origin or an absolute path is refused', async () => {
  const context = await shared.browser.newContext();
  const page = await context.newPage();
  const errors = [];
  watchErrors(page, errors);
  for (const bad of ['http://example.invalid/s.jsonl', '//example.invalid/s.jsonl', '/tests/parity.jsonl',
    'javascript:alert(1)', '..\\\\tests\\\\parity.jsonl']) {
    errors.length = 0;
    await page.goto(`${shared.server.url}?script=${encodeURIComponent(bad)}`);
    await page.waitForFunction(() => document.getElementById('notice').style.display === 'block');
    assert.match(await page.textContent('#notice'), /relative path/, bad);
    assert.equal(await page.evaluate(() => (window.inkduelFrame ? window.inkduelFrame() : 0)), 0, `${bad} must not start the game`);
  }
  await context.close();
});
