// Opens a report page in headless Chromium, as a designer would open it from disk, and writes what a
// test needs to judge it: the console errors, where each chart area lies, and a screenshot of the page.
// usage: node check-page.mjs REPORT.html SHOT.png RESULT.json
import { chromium } from 'playwright-core';
import { writeFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';

const [page_, shot, result] = process.argv.slice(2);
if (!page_ || !shot || !result) {
  console.error('usage: node check-page.mjs REPORT.html SHOT.png RESULT.json');
  process.exit(2);
}
const executablePath = process.env.CHROMIUM || '/usr/bin/chromium';
// Chromium's sandbox refuses to start as root; only then is it switched off.
const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
const browser = await chromium.launch({ executablePath, args, headless: true });
const errors = [];
try {
  const page = await browser.newPage({ viewport: { width: 1200, height: 900 }, deviceScaleFactor: 1 });
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('requestfailed', (r) => errors.push('request failed: ' + r.url()));
  await page.goto(pathToFileURL(page_).href);
  const total = await page.locator('.chart').count();
  await page.waitForFunction((n) => document.querySelectorAll('.chart[data-drawn="1"]').length === n,
                             total, { timeout: 30000 }).catch(() => errors.push('not every chart was drawn'));
  const charts = await page.$$eval('.chart', (els) => els.map((e) => {
    const r = e.getBoundingClientRect();
    return { id: e.id, x: r.x + window.scrollX, y: r.y + window.scrollY, width: r.width, height: r.height,
             marks: e.querySelectorAll('svg path, svg rect, svg line').length };
  }));
  await page.screenshot({ path: shot, fullPage: true });
  writeFileSync(result, JSON.stringify({ errors, charts }, null, 2));
} finally {
  await browser.close();
}
