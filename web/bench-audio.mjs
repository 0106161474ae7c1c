// Touch to sound on the page, as bench_touch_latency measures it on the desktop: from a real touch
// (the release that makes a button's click, its event.timeStamp) to the moment the first sample of the
// button-press sound is due at the output. That moment is the Web Audio time the buffer holding the sample
// was started at, plus the sample's place in it, mapped to the page's clock by getOutputTimestamp (which
// counts the context's output latency); without it, baseLatency and outputLatency are added to the
// context's own clock. Music is turned down to nothing first, so the first sound after a tap is its own.
//   node web/bench-audio.mjs [TAPS]      (after scripts/build-web.sh; default 40)
import { launch, serve, Game } from './tests/harness.mjs';

const taps = Math.max(5, Number(process.argv[2] || 40));
const SILENT = 1e-4;  // below this a sample is the master stage's rounding, not a sound

// Runs in the page: every buffer the page schedules is looked through for its first sound, which is kept
// with the page-clock time it is due at the output; touch ends are kept with their time stamps.
function watchSound(silent) {
  window.soundsDue = [];
  window.touchEnds = [];
  addEventListener('touchend', (e) => window.touchEnds.push(e.timeStamp), { capture: true, passive: true });
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (when = 0, ...rest) {
    const ctx = this.context, buffer = this.buffer;
    let first = -1;
    for (let c = 0; c < buffer.numberOfChannels; ++c) {
      const data = buffer.getChannelData(c);
      const i = data.findIndex((x) => Math.abs(x) > silent);
      if (i >= 0 && (first < 0 || i < first)) first = i;
    }
    if (first >= 0) {
      const at = Math.max(when, ctx.currentTime) + first / buffer.sampleRate;
      const stamp = ctx.getOutputTimestamp ? ctx.getOutputTimestamp() : null;
      const due = stamp && stamp.performanceTime > 0
        ? stamp.performanceTime + (at - stamp.contextTime) * 1000
        : performance.now() + (at - ctx.currentTime + (ctx.baseLatency || 0) + (ctx.outputLatency || 0)) * 1000;
      window.soundsDue.push({ due, called: performance.now() });
    }
    return start.call(this, when, ...rest);
  };
}

const browser = await launch(['--autoplay-policy=no-user-gesture-required']);
const server = await serve();
// A small phone screen at one pixel per CSS pixel: the software GL draws it fast enough to hold 60
// frames a second, and the sound's path does not depend on the screen.
const context = await browser.newContext({
  viewport: { width: 360, height: 640 }, deviceScaleFactor: 1, isMobile: true, hasTouch: true,
});
await context.addInitScript(watchSound, SILENT);
const page = await context.newPage();
const game = new Game(page);
await game.open(server.url + '?no-sw=1');
await game.until((s) => s.gameState === 'DRAW', 'the drawing screen');
await game.tapButton('OnTouchSettings');
await game.frames(20);
for (let i = 0; i < 12; ++i) await game.tapButton('OnTouchMusicDown');
await game.frames(60);
const running = await page.evaluate(() => Module.inkduelAudio && Module.inkduelAudio.ctx.state);
if (running !== 'running') throw new Error(`the audio context is ${running}`);

const rect = await page.evaluate(() => window.inkduelWidgetRect('OnTouchMusicDown'));
const point = await game.toPage([rect[0] + rect[2] / 2, rect[1] + rect[3] / 2]);
const latencies = [], handled = [];
const began = { frame: await game.frame(), at: Date.now() };
for (let i = 0; i < taps; ++i) {
  await page.evaluate(() => { window.soundsDue.length = 0; window.touchEnds.length = 0; });
  await game.touch('touchStart', point);
  // The release comes at a random moment of a frame, as a finger's would.
  await page.waitForTimeout(30 + Math.random() * 17);
  await game.touch('touchEnd', null);
  await page.waitForTimeout(400);
  const { ends, due } = await page.evaluate(() => ({ ends: window.touchEnds.slice(), due: window.soundsDue.slice() }));
  if (ends.length !== 1) throw new Error(`expected one touch end, saw ${ends.length}`);
  const after = due.filter((t) => t.called >= ends[0]);
  if (!after.length) throw new Error('no sound after the tap');
  latencies.push(after[0].due - ends[0]);
  handled.push(after[0].called - ends[0]);
}
const fps = ((await game.frame()) - began.frame) / ((Date.now() - began.at) / 1000);
const quantile = (xs, q) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * q))];
const at = (q) => quantile(latencies, q);
latencies.sort((a, b) => a - b);
const info = await page.evaluate(() => {
  const c = Module.inkduelAudio.ctx;
  return { rate: c.sampleRate, base: c.baseLatency, output: c.outputLatency, lead: Module.inkduelAudio.lead,
    gaps: Module.inkduelAudio.gaps };
});
console.log(`touch to first sample of the button sound (ms, ${taps} taps): median ${at(0.5).toFixed(1)}, ` +
  `p90 ${at(0.9).toFixed(1)}, min ${latencies[0].toFixed(1)}, max ${latencies.at(-1).toFixed(1)} ` +
  `(context ${info.rate} Hz, baseLatency ${(1000 * (info.base || 0)).toFixed(1)} ms, ` +
  `outputLatency ${(1000 * (info.output || 0)).toFixed(1)} ms)`);
console.log(`of which touch to the sound's buffer being scheduled: median ${quantile(handled, 0.5).toFixed(1)}, ` +
  `p90 ${quantile(handled, 0.9).toFixed(1)}; the page ran ${fps.toFixed(1)} frames a second; the schedule's lead ` +
  `${(1000 * info.lead).toFixed(0)} ms after ${info.gaps} late frames`);
await context.close();
await browser.close();
await server.close();
