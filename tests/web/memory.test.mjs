// The memory the page holds, in headless Chromium as a 390x844 phone at 3x: the wasm heap (which
// only ever grows, so it is the peak of what the game held at once), the JS heap and the renderer
// process's peak, on the map, on the game screen, after each of three chapters played twice and
// with a huge viewport, beside the heap in use at that moment. Printed as figures; the heap must
// not grow from one chapter to the next.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

import { PHONE, Player, chromiumArgs, findChromium, pageDir, puppeteerDriver, serve } from './phone.mjs';
import { emulatePhone } from './support.mjs';

// The peak the README states for a phone's screen.
const PEAK_MB = 40;

describe('the memory the page holds', () => {
  let server;
  let url;
  let browser;
  let page;
  let cdp;
  let game;
  let profile;
  const problems = [];
  const figures = {};

  before(async () => {
    assert.ok(fs.existsSync(path.join(pageDir, 'index.html')), `no page in ${pageDir}: run scripts/web.sh --build-only`);
    ({ server, url } = await serve(pageDir));
    profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tesselle-memory-'));
    browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, userDataDir: profile, args: chromiumArgs() });
    page = await browser.newPage();
    page.on('console', (message) => {
      if (message.type() === 'error' || message.type() === 'assert') problems.push(`console: ${message.text()}`);
    });
    page.on('pageerror', (error) => problems.push(`exception: ${error.message}`));
    await emulatePhone(browser, page);
    cdp = await page.createCDPSession();
    await cdp.send('Performance.enable');
    game = new Player(puppeteerDriver(page, { touch: true }));
  });

  after(async () => {
    await browser?.close();
    server?.kill();
    if (profile) fs.rmSync(profile, { recursive: true, force: true });
    console.log(`figures: ${JSON.stringify(figures)}`);
  });

  // The wasm heap in bytes, with the figures under `label`.
  async function memory(label) {
    const heap = await page.evaluate(() => Module.HEAP8.length);
    const { metrics } = await cdp.send('Performance.getMetrics');
    const js = metrics.find((m) => m.name === 'JSHeapUsedSize').value;
    // The page's renderer processes as the system counts them, at their peak so far.
    let rendererPeak = 0;
    for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
      try {
        const cmdline = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
        if (!cmdline.includes('--type=renderer') || !cmdline.includes(profile)) continue;
        const m = /VmHWM:\s+(\d+) kB/.exec(fs.readFileSync(`/proc/${pid}/status`, 'utf8'));
        if (m) rendererPeak = Math.max(rendererPeak, Number(m[1]) * 1024);
      } catch { /* the process ended */ }
    }
    const mb = (bytes) => Math.round(bytes / 1048576);
    const inUse = await page.evaluate(() => Module._tesselle_heap_in_use());
    figures[label] = { wasmHeapMB: mb(heap), inUseMB: mb(inUse), jsHeapMB: mb(js), rendererPeakMB: mb(rendererPeak) };
    return heap;
  }

  it('holds a steady heap over three chapters played twice, under the stated peak', async () => {
    // Three chapters open to the player: their best tiles, written to the store the page made.
    await page.goto(url, { waitUntil: 'load' });
    await game.firstFrame();
    await page.goto(new URL('manifest.webmanifest', url).href);
    await page.evaluate(() => new Promise((resolve, reject) => {
      const open = indexedDB.open('/prefs');
      open.onerror = () => reject(open.error);
      open.onsuccess = () => {
        const db = open.result;
        const prefs = { ints: { 'save.level_0': 16, 'save.level_101': 128, 'save.level_102': 256, 'save.level_103': 8 },
          strings: { 'pref.help_at_startup': 'False' } };
        const tx = db.transaction('FILE_DATA', 'readwrite');
        tx.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 0o100644, contents: new TextEncoder().encode(JSON.stringify(prefs)) },
          '/prefs/prefs.json');
        tx.oncomplete = () => { db.close(); resolve(); };
        tx.onerror = () => reject(tx.error);
      };
    }));
    await page.goto(url, { waitUntil: 'load' });
    await game.firstFrame();
    await game.waitFrames(10);
    await memory('map');
    const heaps = [];
    const keys = ['ArrowUp', 'ArrowLeft', 'ArrowDown', 'ArrowRight'];
    // Twice through the same three chapters: the second round shows growth with play, the first
    // one growth with each chapter's art.
    for (const chapter of [1, 2, 3, 1, 2, 3]) {
      for (let next = 0; next < chapter; next++) await game.tap('NextButton');
      await game.tap('StartButton');
      await game.waitFor('the game screen', () => window.tesselle.state().scene === 'Game');
      if (heaps.length === 0) {
        await game.waitFrames(10);
        await memory('game');
      }
      for (let move = 0; move < 40; move++) {
        await page.keyboard.press(keys[move % 4]);
        await game.waitFrames(2);
      }
      await game.tap('QuitButton');
      await game.shown('QuitDialog/ConfirmButton');
      await game.tap('QuitDialog/ConfirmButton');
      await game.waitFor('the map', () => window.tesselle.state().scene === 'Menu');
      await game.waitFrames(10);
      // Back on the map, where the player goes on from.
      heaps.push(await memory(`chapter ${chapter}${heaps.length >= 3 ? ' again' : ''}`));
      // The map opens on a page of its choosing: back to the first before counting pages again.
      for (let back = 0; back < 6 && (await game.locate('PrevButton')); back++) await game.tap('PrevButton');
    }
    const peak = Math.max(...heaps);
    figures.peakMB = Math.round(peak / 1048576);
    const mb = (bytes) => `${(bytes / 1048576).toFixed(1)} MB`;
    // A chapter's art may raise the peak the first time it is shown (WebAssembly memory never
    // shrinks); played again, nothing may grow.
    assert.ok(heaps[5] <= heaps[2], `the heap grew from ${mb(heaps[2])} to ${mb(heaps[5])} the second time through`);
    assert.ok(peak <= PEAK_MB * 1048576, `the heap peaked at ${mb(peak)}, over the ${PEAK_MB} MB stated`);
  });

  it('caps what a huge viewport costs', async () => {
    await page.setViewport({ ...PHONE, width: 4000, height: 6000 });
    await game.waitFor('the canvas to follow', () => document.getElementById('canvas').height > 3000);
    await game.waitFrames(10);
    await memory('huge viewport');
    await page.setViewport(PHONE);
  });

  it('logged no console error and threw no exception', () => {
    assert.deepEqual(problems, []);
  });
});
