// Shared set-up of the browser tests: the local server, headless Chromium with WebGL in software, a
// phone context with touch, and helpers that read the game's state and touch the page through the
// DevTools protocol (real touch events, not synthetic mouse clicks).
import { before, after } from 'node:test';
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServer } from '../serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const siteDir = process.env.INKDUEL_SITE_DIR || path.resolve(here, '../../build-web/site');
export const outDir = process.env.INKDUEL_WEB_TEST_OUT || path.resolve(here, '../../build-web/test-output');

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* next */ }
  }
  throw new Error('no chromium on PATH');
}

export async function launch(extraArgs = []) {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    ...extraArgs];
  // Chromium's sandbox cannot start as root; as anyone else it stays on.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: findChromium(), args });
}

// Serves the site (or `root`), the test scripts under /tests/, and a remote-configuration answer that
// the test can change (undefined: the site's own file, null: the server answers 404, a failed fetch).
// `bytesSent()` counts every byte sent, headers included; `answered` lists the answers.
export async function serve({ root = siteDir, mounts = {} } = {}) {
  const state = { remote: undefined };
  const server = await startServer({
    root,
    mounts: { '/tests/': path.join(here, 'scripts'), ...mounts },
    extra(req, res, url) {
      if (url.pathname !== '/remote_config.json' || state.remote === undefined) return false;
      if (state.remote === null) { res.writeHead(404); res.end(); return true; }
      res.writeHead(200, { 'Content-Type': 'application/json', 'Cache-Control': 'no-store' });
      res.end(state.remote);
      return true;
    },
  });
  state.url = `http://127.0.0.1:${server.address().port}/`;
  state.bytesSent = () => server.bytesSent();
  state.answered = server.answered;
  state.close = () => new Promise((ok) => server.close(ok));
  return state;
}

// The browser and the server a test file shares: started before its first test, closed after its last.
// Read `shared.browser` and `shared.server` inside the tests.
export function sharedBrowser() {
  const shared = { browser: null, server: null };
  before(async () => { shared.browser = await launch(); shared.server = await serve(); });
  after(async () => { await shared.browser?.close(); await shared.server?.close(); });
  return shared;
}

// `options` adds to or overrides the context's options (Playwright's newContext).
export async function phone(browser, options = {}) {
  return browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true, ...options,
  });
}

// A page on a phone of its own, whose console and page errors are collected in `errors`.
export async function phonePage(browser, options = {}) {
  const context = await phone(browser, options);
  const page = await context.newPage();
  const errors = [];
  watchErrors(page, errors);
  return { context, page, errors };
}

// Collects console errors (and warnings with `warnings`) and page errors for the whole run of a page.
export function watchErrors(page, errors, { warnings = false } = {}) {
  page.on('console', (m) => {
    if (m.type() === 'error' || (warnings && m.type() === 'warning')) errors.push(m.type() === 'error' ? m.text() : `${m.type()}: ${m.text()}`);
  });
  page.on('pageerror', (e) => errors.push(String(e)));
}

export class Game {
  constructor(page) { this.page = page; this.shots = 0; }
  async open(url) {
    await this.page.goto(url);
    await this.page.waitForFunction(() => window.inkduelFrame && window.inkduelFrame() > 0, null,
      { timeout: 30000 });
    this.cdp = await this.page.context().newCDPSession(this.page);
  }
  dump() { return this.page.evaluate(() => window.inkduelStateDump()); }
  frame() { return this.page.evaluate(() => window.inkduelFrame()); }
  async frames(n) {
    const target = (await this.frame()) + n;
    await this.page.waitForFunction((t) => window.inkduelFrame() >= t, target, { timeout: 60000 });
  }
  // Waits until `test(dump)` holds, checking every few frames.
  async until(test, what, timeoutMs = 60000) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      const d = await this.dump();
      if (test(d)) return d;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}; state ${d.gameState}`);
      await this.frames(3);
    }
  }
  toPage(ref) { return this.page.evaluate(([x, y]) => window.inkduelReferenceToPage(x, y), ref); }
  async touch(type, point) {
    await this.touches(type, point ? [point] : []);
  }
  // Several fingers at once: `points` are the fingers still on the glass, finger i has id i + 1.
  async touches(type, points) {
    const touchPoints = points.map((p, i) => p && ({ x: p[0], y: p[1], id: i + 1, radiusX: 4, radiusY: 4, force: 1 }))
      .filter(Boolean);
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }
  // A finger stroke through reference points, one move a frame, as a person's drag arrives.
  async stroke(refPoints, { steps = 4, holdFrames = 0 } = {}) {
    const pts = [];
    for (const p of refPoints) pts.push(await this.toPage(p));
    await this.touch('touchStart', pts[0]);
    await this.frames(1);
    for (let i = 1; i < pts.length; ++i) {
      for (let s = 1; s <= steps; ++s) {
        const t = s / steps;
        await this.touch('touchMove', [pts[i - 1][0] + (pts[i][0] - pts[i - 1][0]) * t,
          pts[i - 1][1] + (pts[i][1] - pts[i - 1][1]) * t]);
        await this.frames(1);
      }
    }
    if (holdFrames) await this.frames(holdFrames);
    await this.touch('touchEnd', null);
    await this.frames(2);
  }
  // Touches the middle of the active button bound to `name`, or of the input field of that name.
  async tapButton(name) {
    const rect = await this.page.evaluate((h) => window.inkduelWidgetRect(h), name);
    if (!rect) throw new Error(`no active button or field for ${name}`);
    const p = await this.toPage([rect[0] + rect[2] / 2, rect[1] + rect[3] / 2]);
    await this.touch('touchStart', p);
    await this.frames(1);
    await this.touch('touchEnd', null);
    await this.frames(2);
  }
  async screenshot(name) {
    fs.mkdirSync(outDir, { recursive: true });
    const file = path.join(outDir, `${String(++this.shots).padStart(2, '0')}-${name}.png`);
    await this.page.screenshot({ path: file });
    return file;
  }
  storageIdle() {
    return this.page.waitForFunction(() => window.inkduelStorageIdle(), null, { timeout: 10000 });
  }
}
