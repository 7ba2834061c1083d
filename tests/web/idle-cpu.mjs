// What an idle map costs the phone: the CPU time of the renderer processes and of the browser's
// GPU process while the map sits untouched, against a blank page's in the same run. Each sample
// is a fresh browser; blank and game samples are interleaved and their medians compared. The
// measurement starts 30 s after the page settled: in the first half minute after a load V8 is
// still optimising the wasm and collecting the start's garbage on its own threads, a cost of the
// load and not of the idle screen. Prints the figures; fails only on a clear breach: the game
// costing more than 5 ms of CPU a second above the blank page (the aim is 1.3 times the blank
// page; the clock counts in 10 ms steps, so a window long enough to see that takes minutes).
//
//   node tests/web/idle-cpu.mjs      (after scripts/web.sh --build-only)
//   TESSELLE_PAGE       the built page folder (default build-web/game/page)
//   TESSELLE_IDLE_PORT  the port the page is served on (default 8102)
//   TESSELLE_IDLE_RUNS  interleaved pairs (default 3); TESSELLE_IDLE_SECONDS per sample (default 20)
//   CHROMIUM            the browser (default: chromium, chromium-browser or google-chrome on PATH)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

import { findChromium, serve } from './support.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const pageDir = path.resolve(process.env.TESSELLE_PAGE ?? path.join(here, '../../build-web/game/page'));
const port = Number(process.env.TESSELLE_IDLE_PORT ?? 8102);
const runs = Number(process.env.TESSELLE_IDLE_RUNS ?? 3);
const seconds = Number(process.env.TESSELLE_IDLE_SECONDS ?? 20);
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const BLANK = 'data:text/html,<!doctype html><title>blank</title><body></body>';
// After the last touch the map's PLAY pulse runs for six seconds, the loop rests a second after
// the last drawn frame and slows further four seconds later; V8's own work after a load ends within
// half a minute.
const SETTLE_MS = 30000;
const BREACH_MS_PER_S = 5;

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

// CPU seconds so far of the renderer processes and of the GPU process.
async function cpu(session) {
  const { processInfo } = await session.send('SystemInfo.getProcessInfo');
  const sum = (type) => processInfo.filter((p) => p.type === type).reduce((s, p) => s + p.cpuTime, 0);
  return { renderer: sum('renderer'), gpu: sum('GPU') };
}

// One fresh browser showing `what` ("blank" or "game"), measured once it is still.
async function sample(what, url) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tesselle-idle-'));
  const args = ['--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-quic', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, userDataDir: profile, args });
  try {
    const page = (await browser.pages())[0] ?? await browser.newPage();
    await page.emulate({ viewport: PHONE, userAgent: (await browser.userAgent()) + ' Mobile' });
    if (what === 'game') {
      await page.goto(url, { waitUntil: 'load' });
      await page.waitForFunction(() => window.tesselleFirstFrameAt !== undefined, { timeout: 60000 });
      // The help opens by itself on a first visit: close it as a player would, by touch.
      await page.waitForFunction(() => window.tesselle.locate('HelpDialog1/CloseButton') !== null, { timeout: 20000 });
      const at = await page.evaluate(() => {
        const p = window.tesselle.locate('HelpDialog1/CloseButton');
        const r = document.getElementById('canvas').getBoundingClientRect();
        return { x: r.x + p.x * r.width, y: r.y + p.y * r.height };
      });
      await page.touchscreen.touchStart(at.x, at.y);
      await pause(100);
      await page.touchscreen.touchEnd();
      await page.waitForFunction(() => window.tesselle.locate('HelpDialog1') === null, { timeout: 20000 });
    } else {
      await page.goto(url, { waitUntil: 'load' });
    }
    await pause(SETTLE_MS);
    const session = await browser.target().createCDPSession();
    const before = await cpu(session);
    const framesBefore = what === 'game' ? await page.evaluate(() => window.tesselle.frameStats().frames) : 0;
    await pause(seconds * 1000);
    const after = await cpu(session);
    const frames = what === 'game' ? await page.evaluate(() => window.tesselle.frameStats().frames) - framesBefore : 0;
    return { renderer: after.renderer - before.renderer, gpu: after.gpu - before.gpu, frames };
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

if (!fs.existsSync(path.join(pageDir, 'index.html'))) {
  console.error(`no page in ${pageDir}: run scripts/web.sh --build-only`);
  process.exit(2);
}
const { server } = await serve(pageDir, port);
const samples = { blank: [], game: [] };
try {
  for (let i = 0; i < runs; i++) {
    for (const what of ['blank', 'game']) {
      const s = await sample(what, what === 'blank' ? BLANK : `http://127.0.0.1:${port}/`);
      samples[what].push(s);
      console.log(`${what} ${i + 1}: renderer ${s.renderer.toFixed(3)} s, GPU ${s.gpu.toFixed(3)} s` +
        (what === 'game' ? `, ${s.frames} game frames` : '') + ` in ${seconds} s`);
    }
  }
} finally {
  server.kill();
}
const figure = (what, key) => median(samples[what].map((s) => (key ? s[key] : s.renderer + s.gpu)));
const ratio = (key) => figure('game', key) / figure('blank', key);
const figures = {
  seconds,
  runs,
  blank: { renderer: figure('blank', 'renderer'), gpu: figure('blank', 'gpu'), total: figure('blank') },
  game: { renderer: figure('game', 'renderer'), gpu: figure('game', 'gpu'), total: figure('game'),
    frames: median(samples.game.map((s) => s.frames)) },
  ratio: { renderer: ratio('renderer'), gpu: ratio('gpu'), total: ratio() },
};
console.log(`idle map figures: ${JSON.stringify(figures)}`);
const extra = ((figures.game.total - figures.blank.total) / seconds) * 1000;
console.log(`idle map, renderer + GPU CPU: ${(figures.game.total * 1000).toFixed(0)} ms against a blank page's ` +
  `${(figures.blank.total * 1000).toFixed(0)} ms in ${seconds} s (${figures.ratio.total.toFixed(2)}x, aim <= 1.3x; ` +
  `${extra.toFixed(1)} ms a second more)`);
if (!(extra <= BREACH_MS_PER_S)) {
  console.error(`the idle map costs ${extra.toFixed(1)} ms of CPU a second more than a blank page (breach: ${BREACH_MS_PER_S})`);
  process.exit(1);
}
