// Opens a report page in headless Chromium, as a designer would open it from disk, and writes what a
// test needs to judge it: the console errors and warnings, how wide the page is against the window,
// where each chart area lies with its legends' symbols, and a screenshot of the page.
// usage: node check-page.mjs REPORT.html SHOT.png RESULT.json [WIDTH]
import { chromium } from 'playwright-core';
import { writeFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';

const [page_, shot, result, widthArg] = process.argv.slice(2);
if (!page_ || !shot || !result) {
  console.error('usage: node check-page.mjs REPORT.html SHOT.png RESULT.json [WIDTH]');
  process.exit(2);
}
const width = Number(widthArg || 1200);
const executablePath = process.env.CHROMIUM || '/usr/bin/chromium';
// Chromium's sandbox refuses to start as root; only then is it switched off.
const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
const browser = await chromium.launch({ executablePath, args, headless: true });
const errors = [];
try {
  // A phone-sized window is a touch screen too, so the page meets it as a phone's browser would.
  const phone = width < 600;
  const page = await browser.newPage({ viewport: { width, height: phone ? 844 : 900 }, deviceScaleFactor: 1,
                                       isMobile: phone, hasTouch: phone });
  page.on('console', (m) => {
    if (m.type() === 'error' || m.type() === 'warning') errors.push(m.type() + ': ' + m.text());
  });
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('requestfailed', (r) => errors.push('request failed: ' + r.url()));
  await page.goto(pathToFileURL(page_).href);
  const total = await page.locator('.chart').count();
  await page.waitForFunction((n) => document.querySelectorAll('.chart[data-drawn="1"]').length === n,
                             total, { timeout: 30000 }).catch(() => errors.push('not every chart was drawn'));
  const pageWidth = await page.evaluate(() => document.documentElement.scrollWidth);
  const charts = await page.$$eval('.chart', (els) => els.map((e) => {
    const r = e.getBoundingClientRect();
    // Each legend's symbols: whether it is drawn as a stroke and with which dashes.
    const legends = [...e.querySelectorAll('.role-legend')].map((legend) => ({
      title: legend.querySelector('.role-legend-title text')?.textContent || '',
      symbols: [...legend.querySelectorAll('.role-legend-symbol path')].map((p) => ({
        stroke: p.getAttribute('stroke') || '',
        fill: p.getAttribute('fill') || '',
        dash: p.getAttribute('stroke-dasharray') || '',
        opacity: p.getAttribute('opacity') || p.getAttribute('fill-opacity') || '',
      })),
    }));
    const labels = [...e.querySelectorAll('.role-axis-label text')].map((t) => {
      const b = t.getBoundingClientRect();
      return { text: t.textContent, x: b.x, width: b.width, y: b.y };
    });
    return { id: e.id, x: r.x + window.scrollX, y: r.y + window.scrollY, width: r.width, height: r.height,
             svgWidth: e.querySelector('svg')?.getBoundingClientRect().width || 0,
             marks: e.querySelectorAll('svg path, svg rect, svg line').length, legends, labels };
  }));
  const tables = await page.$$eval('table', (els) => els.map((t) => ({
    width: t.getBoundingClientRect().width,
    scrolls: getComputedStyle(t.parentElement).overflowX === 'auto',
  })));
  await page.screenshot({ path: shot, fullPage: true });
  writeFileSync(result, JSON.stringify({ width, pageWidth, errors, charts, tables }, null, 2));
} finally {
  await browser.close();
}
