// The page's main path in the three engines phones run: Chromium (Android's browsers), WebKitGTK
// (the engine of every iPhone browser) and Firefox ESR. Each one opens the map, reads the help,
// plays a few moves checked against the rules, opens and closes a dialog, reloads with the
// progress kept and reloads again with no server at all.
//
//   Chromium  headless, phone emulation, touch (puppeteer over DevTools)
//   Firefox   under a display (its headless mode has no WebGL here), the mouse: a desktop Firefox
//             gives a page no touch events (WebDriver BiDi's touch actions arrive as the mouse)
//   WebKit    MiniBrowser under a display, the mouse: WebKitGTK gives a desktop page no touch events
//
// Firefox and WebKit need a display: scripts/web-test.sh runs this under xvfb-run.
//   FIREFOX, WEBKIT_DRIVER, MINIBROWSER  the programs, when not at their Debian places
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

import { slide, spawnedTile } from './board.mjs';
import { PHONE, Player, chromiumArgs, findChromium, findProgram, pageDir, pause, puppeteerDriver, serve } from './phone.mjs';

const MINIBROWSER = process.env.MINIBROWSER ?? '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const WEBDRIVER_PORT = Number(process.env.WEBKIT_DRIVER_PORT ?? 8171);

// A WebDriver session of WebKitWebDriver, spoken to with fetch: just what Player needs.
async function webkitSession() {
  const program = findProgram(['WebKitWebDriver'], 'WEBKIT_DRIVER');
  assert.ok(program, 'no WebKitWebDriver: install webkit2gtk-driver');
  const driver = spawn(program, [`--port=${WEBDRIVER_PORT}`], { stdio: 'ignore' });
  const base = `http://127.0.0.1:${WEBDRIVER_PORT}`;
  async function call(method, route, body) {
    const response = await fetch(base + route, {
      method, headers: { 'content-type': 'application/json' }, body: body === undefined ? undefined : JSON.stringify(body),
      signal: AbortSignal.timeout(60000),
    });
    const reply = await response.json();
    if (reply.value?.error) throw new Error(`WebDriver ${route}: ${reply.value.error}: ${reply.value.message}`);
    return reply.value;
  }
  let session;
  for (let attempt = 0; !session; attempt++) {
    try {
      session = await call('POST', '/session', { capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': {
        binary: MINIBROWSER, args: ['--automation'] } } } });
    } catch (error) {
      if (attempt > 40) throw error;
      await pause(250);  // the driver is still starting
    }
  }
  const route = `/session/${session.sessionId}`;
  const point = (x, y) => ({ type: 'pointerMove', duration: 0, origin: 'viewport', x: Math.round(x), y: Math.round(y) });
  const mouse = (actions) => call('POST', `${route}/actions`,
    { actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }] });
  return {
    touch: false,
    evaluate: (fn, arg) => call('POST', `${route}/execute/sync`, { script: `return (${fn})(arguments[0]);`, args: [arg ?? null] }),
    down: (x, y) => mouse([point(x, y), { type: 'pointerDown', button: 0 }]),
    moves: (points) => mouse(points.map(([x, y]) => point(x, y))),
    up: () => mouse([{ type: 'pointerUp', button: 0 }]),
    async screenshot(file) { fs.writeFileSync(file, Buffer.from(await call('GET', `${route}/screenshot`), 'base64')); },
    goto: (url) => call('POST', `${route}/url`, { url }),
    reload: () => call('POST', `${route}/refresh`, {}),
    resize: (width, height) => call('POST', `${route}/window/rect`, { width, height }),
    async close() {
      await call('DELETE', route).catch(() => {});
      driver.kill();
    },
  };
}

// Errors the page logs, where the driver cannot report them (classic WebDriver has no console):
// caught from the moment the page has loaded.
const WATCH_ERRORS = () => {
  if (window.seenProblems) return;
  window.seenProblems = [];
  const error = console.error.bind(console);
  console.error = (...args) => { window.seenProblems.push(args.join(' ')); error(...args); };
  window.addEventListener('error', (e) => window.seenProblems.push(String(e.message)));
};

const ENGINES = {
  async chromium(profile) {
    const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, userDataDir: profile, args: chromiumArgs() });
    const page = await browser.newPage();
    await page.emulate({ viewport: PHONE, userAgent: (await browser.userAgent()).replace('HeadlessChrome', 'Chrome') + ' Mobile' });
    return fromPuppeteer(browser, page, true);
  },
  async firefox(profile) {
    const executablePath = findProgram(['firefox-esr', 'firefox'], 'FIREFOX');
    assert.ok(executablePath, 'no Firefox: install firefox-esr');
    const browser = await puppeteer.launch({ browser: 'firefox', executablePath, headless: false, userDataDir: profile,
      extraPrefsFirefox: { 'media.autoplay.default': 0, 'dom.serviceWorkers.testing.enabled': true } });
    const page = (await browser.pages())[0] ?? await browser.newPage();
    await page.setViewport({ width: PHONE.width, height: PHONE.height, deviceScaleFactor: 2 });
    return fromPuppeteer(browser, page, false);
  },
  // An automation session keeps its storage in memory: enough for the reloads of one session.
  async webkit() {
    const tab = await webkitSession();
    await tab.resize(PHONE.width, PHONE.height);
    const problems = [];
    return {
      driver: tab,
      async goto(url) { await tab.goto(url); await tab.evaluate(WATCH_ERRORS); },
      async reload() { await tab.reload(); await tab.evaluate(WATCH_ERRORS); },
      async problems() { return problems.concat(await tab.evaluate(() => window.seenProblems ?? [])); },
      close: () => tab.close(),
    };
  },
};

function fromPuppeteer(browser, page, touch) {
  const problems = [];
  page.on('console', (message) => { if (message.type() === 'error') problems.push(`console: ${message.text()}`); });
  page.on('pageerror', (error) => problems.push(`exception: ${error.message}`));
  return {
    driver: puppeteerDriver(page, { touch }),
    goto: (url) => page.goto(url, { waitUntil: 'load' }),
    reload: () => page.reload({ waitUntil: 'load' }),
    problems: async () => problems,
    close: () => browser.close(),
  };
}

for (const engine of Object.keys(ENGINES)) {
  describe(`the main path in ${engine}`, () => {
    let server;
    let url;
    let profile;
    let tab;
    let game;
    let coins;

    before(async () => {
      assert.ok(fs.existsSync(path.join(pageDir, 'index.html')), `no page in ${pageDir}: run scripts/web.sh --build-only`);
      if (engine !== 'chromium') assert.ok(process.env.DISPLAY, `${engine} needs a display: run under xvfb-run (scripts/web-test.sh does)`);
      ({ server, url } = await serve(pageDir));
      profile = fs.mkdtempSync(path.join(os.tmpdir(), `tesselle-${engine}-`));
      tab = await ENGINES[engine](profile);
      game = new Player(tab.driver);
    });

    after(async () => {
      await tab?.close();
      server?.kill();
      if (profile) fs.rmSync(profile, { recursive: true, force: true });
    });

    it('draws the map and reads the help', async () => {
      await tab.goto(url);
      await game.firstFrame();
      assert.equal((await game.state()).scene, 'Menu');
      await game.readHelp();
      await game.screenshot(`${engine}-map`);
      coins = (await game.state()).coins;
    });

    it('plays moves as the rules say, with the sound started by the first touch', async (t) => {
      await game.tap('StartButton');
      await game.waitFor('the game screen', () => window.tesselle.state().scene === 'Game');
      await game.waitFrames(10);
      let checked = 0;
      let sound;
      for (const direction of ['Up', 'Right', 'Down', 'Left', 'Up', 'Left']) {
        const before = (await game.state()).board;
        const expected = slide(before, direction);
        if (JSON.stringify(expected) === JSON.stringify(before)) continue;
        await game.swipe(direction);
        await game.waitFor('the turn', (b) => JSON.stringify(window.tesselle.state().board) !== b, JSON.stringify(before));
        const after = (await game.state()).board;
        assert.ok(spawnedTile(expected, after), `${direction}: ${JSON.stringify(before)} became ${JSON.stringify(after)}`);
        // Read at once: a screen left idle without sound suspends the audio again, to spare the battery.
        if (checked === 0) sound = await game.driver.evaluate(() => Module.SDL2?.audioContext?.state);
        checked++;
      }
      assert.ok(checked >= 3, `only ${checked} swipes could be checked`);
      await game.waitFrames(20);
      await game.screenshot(`${engine}-game`);
      // Firefox under Xvfb finds no sound device here, and its audio stays suspended whatever the page does.
      if (engine !== 'firefox') assert.equal(sound, 'running');
      else t.diagnostic(`${engine}'s audio: ${sound}`);
    });

    it('opens and closes a dialog', async () => {
      await game.tap('SettingsButton');
      await game.shown('SettingsDialog/CloseButton');
      await game.screenshot(`${engine}-settings`);
      await game.tap('SettingsDialog/CloseButton');
      await game.gone('SettingsDialog');
    });

    it('keeps the progress across a reload, and plays offline', async () => {
      await game.waitFor('the saves to reach IndexedDB', () => {
        const s = window.tesselle.storage();
        return s.stored > 0 && !s.busy;
      });
      coins = (await game.state()).coins;
      await tab.reload();
      await game.firstFrame();
      await game.waitFrames(5);
      assert.equal((await game.state()).coins, coins, 'the coins after a reload');
      await game.waitFor('the service worker to take the page', () => navigator.serviceWorker?.controller != null);
      server.kill();
      await tab.reload();
      await game.firstFrame();
      await game.waitFrames(5);
      const now = await game.state();
      assert.equal(now.scene, 'Menu');
      assert.equal(now.coins, coins, 'the coins offline');
      assert.equal(await game.locate('HelpDialog1'), null, 'the help read before stays closed');
    });

    it('logged no console error and threw no exception', async () => {
      assert.deepEqual(await tab.problems(), []);
    });
  });
}
