// The page at rest and the phone's own settings, played as on a phone: left alone, the map stops
// asking for animation frames and its sound output sleeps, and a touch brings both back at once;
// the phone's reduced-motion setting shows in the settings, and a move is felt through the
// vibration API.
//
//   TESSELLE_PAGE  the built page folder (default build-web/game/page)
//   TESSELLE_SHOTS where the screenshots go (default: the page folder's parent, shots/)
//   CHROMIUM       the browser (default: chromium, chromium-browser or google-chrome on PATH)
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

import { PHONE, chromiumArgs, findChromium, pageDir, pause, serve } from './support.mjs';

const shotsDir = path.resolve(process.env.TESSELLE_SHOTS ?? path.join(pageDir, '../shots'));

describe('the page at rest and the phone settings', () => {
  let server;
  let url;
  let browser;
  let page;
  let profile;
  const problems = [];

  before(async () => {
    assert.ok(fs.existsSync(path.join(pageDir, 'index.html')), `no page in ${pageDir}: run scripts/web.sh --build-only`);
    ({ server, url } = await serve(pageDir));
    profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tesselle-rest-'));
    browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, userDataDir: profile, args: chromiumArgs() });
    page = await browser.newPage();
    page.on('console', (m) => { if (m.type() === 'error') problems.push(`console: ${m.text()}`); });
    page.on('pageerror', (e) => problems.push(`exception: ${e.message}`));
    await page.emulate({ viewport: PHONE, userAgent: (await browser.userAgent()).replace('HeadlessChrome', 'Chrome') + ' Mobile' });
    // The phone's motor, as the page sees it: every call is kept.
    await page.evaluateOnNewDocument(() => {
      window.buzzes = [];
      navigator.vibrate = (ms) => { window.buzzes.push(ms); return true; };
    });
  });

  after(async () => {
    await browser?.close();
    server?.kill();
    if (profile) fs.rmSync(profile, { recursive: true, force: true });
    assert.deepEqual(problems, []);
  });

  const locate = (p) => page.evaluate((q) => window.tesselle.locate(q), p);
  const frames = () => page.evaluate(() => window.tesselle.frameStats().frames);
  const audio = () => page.evaluate(() => Module.SDL2?.audioContext?.state ?? null);
  async function framesIn(ms) {
    const start = await frames();
    await pause(ms);
    return (await frames()) - start;
  }
  async function touchAt(at) {
    const box = await page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { x: r.x, y: r.y, width: r.width, height: r.height };
    });
    await page.touchscreen.touchStart(box.x + at.x * box.width, box.y + at.y * box.height);
    await pause(60);
    await page.touchscreen.touchEnd();
    await pause(150);
  }
  async function tapOn(objectPath) {
    const at = await locate(objectPath);
    assert.ok(at, `${objectPath} is on the screen`);
    await touchAt(at);
  }
  const waitFor = (what, predicate, arg) => page.waitForFunction(predicate, { timeout: 20000, polling: 50 }, arg)
    .catch(() => assert.fail(`timed out waiting for ${what}`));

  it('rests once the map is left alone and wakes at a touch', async () => {
    await page.goto(url, { waitUntil: 'load' });
    await waitFor('the help', () => window.tesselle?.locate('HelpDialog1/CloseButton') != null);
    await tapOn('HelpDialog1/CloseButton');
    // Animation frames come 30 times a second, fewer on a busy machine; at rest a timer gives 4, then 1.
    const pulsing = await framesIn(1000);
    assert.ok(pulsing >= 8, `${pulsing} frames in the second while PLAY pulses`);
    // PLAY pulses for six seconds after the last touch; a second later the loop rests.
    await pause(8000);
    const resting = await framesIn(3000);
    assert.ok(resting <= 13, `${resting} frames in 3 s at rest`);
    assert.equal(await audio(), 'suspended', 'the sound output sleeps once nothing plays');

    await touchAt({ x: 0.5, y: 0.14 });  // the wallpaper, away from every control
    const awake = await framesIn(1000);
    assert.ok(awake >= 8, `${awake} frames in the second after the touch`);
    assert.equal(await audio(), 'running');
  });

  it('follows the phone\'s reduced-motion setting and buzzes on a move', async () => {
    await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
    await tapOn('SettingsButton');
    await waitFor('the settings', () => window.tesselle.locate('SettingsDialog/CloseButton') !== null);
    assert.ok(await locate('SettingsDialog/MotionButton/Off'), 'motion shows as reduced');
    assert.equal(await locate('SettingsDialog/MotionButton/On'), null);
    assert.ok(await locate('SettingsDialog/HapticsButton/On'), 'a phone has the vibration switch, on');
    fs.mkdirSync(shotsDir, { recursive: true });
    await page.screenshot({ path: path.join(shotsDir, 'settings-phone.png') });
    await tapOn('SettingsDialog/CloseButton');
    await tapOn('StartButton');
    await waitFor('the game screen', () => window.tesselle.state().scene === 'Game');
    // The help, never read to its end, opens again with the screen; no key moves the board under it.
    await waitFor('the help', () => window.tesselle.locate('HelpDialog1/CloseButton') !== null);
    await tapOn('HelpDialog1/CloseButton');
    await pause(500);
    // Arrow keys until a merge or a wrong move: a plain slide is felt as nothing.
    for (let i = 0; i < 40 && (await page.evaluate(() => window.buzzes.length)) === 0; i++) {
      await page.keyboard.press(['ArrowUp', 'ArrowLeft', 'ArrowDown', 'ArrowRight'][i % 4]);
      await pause(120);
    }
    const buzzes = await page.evaluate(() => window.buzzes);
    assert.ok(buzzes.length > 0, 'a merge or a wrong move buzzed');
    for (const ms of buzzes) assert.ok([8, 18, 45].includes(ms), `a buzz of ${ms} ms`);
  });
});
