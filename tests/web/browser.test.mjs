// The browser page played as on a phone: headless Chromium emulating a 390x844 screen at 3x with
// touch, driven by touch events only. It taps through the map, swipes on the board, opens and
// closes a dialog, reloads, and fails on any console error or unhandled exception.
//
//   TESSELLE_PAGE  the built page folder (default build-web/game/page)
//   CHROMIUM       the browser (default: chromium, chromium-browser or google-chrome on PATH)
//   TESSELLE_SHOTS where the screenshots go (default: the page folder's parent, shots/)
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

import { slide, spawnedTile } from './board.mjs';
import { PHONE, chromiumArgs, emulatePhone, findChromium, pageDir, pause, serve } from './support.mjs';

const shotsDir = path.resolve(process.env.TESSELLE_SHOTS ?? path.join(pageDir, '../shots'));
// What the browser may download before the map's first frame, as sent.
const FIRST_FRAME_BUDGET = 1024 * 1024;

describe('the browser page on a phone', () => {
  let server;
  let url;
  let browser;
  let page;
  let profile;
  const problems = [];      // console errors and unhandled exceptions
  const figures = {};
  let freshCoins;  // the coins of a player who has not played yet

  // A phone's tab on the page's browser, its console watched.
  async function openPage() {
    const tab = await browser.newPage();
    tab.on('console', (message) => {
      if (message.type() === 'error' || message.type() === 'assert') problems.push(`console: ${message.text()}`);
    });
    tab.on('pageerror', (error) => problems.push(`exception: ${error.message}`));
    await emulatePhone(browser, tab);
    return tab;
  }

  before(async () => {
    assert.ok(fs.existsSync(path.join(pageDir, 'index.html')), `no page in ${pageDir}: run scripts/web.sh --build-only`);
    ({ server, url } = await serve(pageDir));
    profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tesselle-chromium-'));
    browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, userDataDir: profile, args: chromiumArgs() });
    page = await openPage();
    fs.mkdirSync(shotsDir, { recursive: true });
  });

  after(async () => {
    await browser?.close();
    server?.kill();
    if (profile) fs.rmSync(profile, { recursive: true, force: true });
    if (Object.keys(figures).length) console.log(`figures: ${JSON.stringify(figures)}`);
  });

  // --- the game, seen and touched through the page ---
  const state = () => page.evaluate(() => window.tesselle.state());
  const locate = (objectPath) => page.evaluate((p) => window.tesselle.locate(p), objectPath);
  const frames = () => page.evaluate(() => window.tesselle.frameStats().frames);
  async function waitFrames(n) {
    const target = (await frames()) + n;
    await page.waitForFunction((t) => window.tesselle.frameStats().frames >= t, { timeout: 20000 }, target);
  }
  async function waitFor(what, predicate, arg) {
    await page.waitForFunction(predicate, { timeout: 20000, polling: 50 }, arg)
      .catch(() => assert.fail(`timed out waiting for ${what}`));
  }
  // A point of the canvas (fractions from its top left) in page pixels.
  async function onCanvas(at) {
    const box = await page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { x: r.x, y: r.y, width: r.width, height: r.height };
    });
    return { x: box.x + at.x * box.width, y: box.y + at.y * box.height };
  }
  async function tapOn(objectPath) {
    const at = await locate(objectPath);
    assert.ok(at, `${objectPath} is on the screen`);
    const { x, y } = await onCanvas(at);
    await page.touchscreen.touchStart(x, y);
    await waitFrames(1);
    await page.touchscreen.touchEnd();
    await waitFrames(2);
  }
  const shown = (objectPath) => waitFor(`${objectPath} to show`, (p) => window.tesselle.locate(p) !== null, objectPath);
  const gone = (objectPath) => waitFor(`${objectPath} to go`, (p) => window.tesselle.locate(p) === null, objectPath);
  // The help's four pages, read to the end.
  async function readHelp() {
    await tapOn('HelpDialog1/NextButton');
    await tapOn('HelpDialog2/NextButton');
    await tapOn('HelpDialog3/NextButton');
    await tapOn('HelpDialog4/OkButton');
    await gone('HelpDialog4');
  }
  // How many writes have reached IndexedDB; stored(n) waits for one more than n, and no write under way.
  const writes = async () => (await page.evaluate(() => window.tesselle.storage())).stored;
  const stored = (count) => waitFor('the save to reach IndexedDB', (n) => {
    const s = window.tesselle.storage();
    return s.stored > n && !s.busy;
  }, count);
  async function screenshot(name) {
    await page.screenshot({ path: path.join(shotsDir, `${name}.png`) });
  }

  // The board stands on its corner: each direction is a diagonal swipe towards one of its edges.
  // The steps of the finger are sent at once, as a phone reports a quick flick.
  const SWIPES = { Up: [1, -1], Left: [-1, -1], Down: [-1, 1], Right: [1, 1] };
  async function swipe(direction) {
    const centre = await onCanvas(await locate('TouchBoard'));
    const [dx, dy] = SWIPES[direction];
    const reach = 70;  // page pixels along each axis, a short flick of the thumb
    const steps = 12;
    await page.touchscreen.touchStart(centre.x - dx * reach / 2, centre.y - dy * reach / 2);
    await waitFrames(1);
    const moves = [];
    for (let step = 1; step <= steps; step++) {
      const t = step / steps - 0.5;
      moves.push(page.touchscreen.touchMove(centre.x + dx * reach * t, centre.y + dy * reach * t));
    }
    await Promise.all(moves);
    await page.touchscreen.touchEnd();
    await waitFrames(2);
  }

  it('draws the map within its time and download budgets', async () => {
    await page.goto(url, { waitUntil: 'load' });
    await waitFor('the first frame', () => window.tesselleFirstFrameAt !== undefined);
    figures.firstFrameMs = Math.round(await page.evaluate(() => window.tesselleFirstFrameAt));
    // What came over the network before the first frame, as the server sent it (headers included).
    const fetched = await page.evaluate(() => [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
      .filter((e) => e.responseEnd <= window.tesselleFirstFrameAt)
      .map((e) => [new URL(e.name).pathname, e.transferSize]));
    figures.downloadBytes = fetched.reduce((sum, [, bytes]) => sum + bytes, 0);
    const names = fetched.map(([name]) => name).join(' ');
    assert.match(names, /\/tesselle\.[0-9a-f]{16}\.wasm/);
    assert.match(names, /\/tesselle\.[0-9a-f]{16}\.data/);
    assert.doesNotMatch(names, /tesselle-more/, 'the other chapters come after the first frame');
    assert.ok(figures.downloadBytes <= FIRST_FRAME_BUDGET, `${figures.downloadBytes} bytes before the first frame: ${names}`);
    const first = await state();
    assert.equal(first.scene, 'Menu');
    freshCoins = first.coins;
    const canvas = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    assert.deepEqual(canvas, [PHONE.width * PHONE.deviceScaleFactor, PHONE.height * PHONE.deviceScaleFactor], 'one canvas pixel per screen pixel');
  });

  it('says the map to a screen reader: Play with its chapter, and each page Next and Previous show', async () => {
    // The help opens by itself until its last page is confirmed.
    await shown('HelpDialog1/NextButton');
    await screenshot('map-help');
    await readHelp();
    // Past the last control Tab leaves them all, and says nothing.
    const tabTo = async (start) => {
      for (let i = 0; i < 8 && !(await spoken()).startsWith(start); i++) await press('Tab');
      return spoken();
    };
    assert.equal(await tabTo('Play'), 'Play chapter 1, First Steps');
    assert.equal(await tabTo('Next chapter'), 'Next chapter');
    assert.match(await pressAndHear('Enter'), /^Chapter 2 of \d+\. The Tile Road\. Sunrise Meadow\. Best tile\. /);
    assert.equal(await tabTo('Play'), 'Play chapter 2, Sunrise Meadow');
    assert.equal(await tabTo('Previous chapter'), 'Previous chapter');
    assert.match(await pressAndHear('Enter'), /^Chapter 1 of \d+\. Tutorial\. First Steps\. /);
  });

  it('opens a chapter by a tap on Play once the help is read', async () => {
    await screenshot('map');
    await tapOn('StartButton');
    await waitFor('the game screen', () => window.tesselle.state().scene === 'Game');
    await waitFrames(10);
    assert.equal(await locate('HelpDialog1'), null, 'the confirmed help stays closed');
    assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), 'running', 'the sound started with the touches');
  });

  it('moves the tiles as each diagonal swipe says', async () => {
    let checked = 0;
    for (const direction of ['Up', 'Right', 'Down', 'Left', 'Up', 'Left']) {
      const before = (await state()).board;
      const expected = slide(before, direction);
      if (JSON.stringify(expected) === JSON.stringify(before)) continue;  // that way is blocked
      await swipe(direction);
      await waitFor('the turn', (b) => JSON.stringify(window.tesselle.state().board) !== b, JSON.stringify(before));
      const after = (await state()).board;
      assert.ok(spawnedTile(expected, after), `${direction}: ${JSON.stringify(before)} became ${JSON.stringify(after)}`);
      checked++;
    }
    assert.ok(checked >= 3, `only ${checked} swipes could be checked`);
    await waitFrames(20);  // the tiles come to rest
    await screenshot('game');
    // Frame timing of the page itself once the screen is still.
    figures.frames = await page.evaluate(() => window.tesselle.frameStats());
  });

  // Played without seeing it: keys alone, and what the page gives a screen reader.
  const spoken = () => page.evaluate(() => document.getElementById('speech').textContent);
  const boardText = () => page.evaluate(() => document.getElementById('board-text').textContent);
  const saidCount = () => page.evaluate(() => window.tesselleSpeak.said || 0);
  async function press(key) {
    await page.keyboard.press(key);
    await waitFrames(2);
  }
  // A key that makes the game say something (a move, a blocked move, a button's name).
  async function pressAndHear(key) {
    const before = await saidCount();
    await page.keyboard.press(key);
    await waitFor(`something said after ${key}`, (n) => (window.tesselleSpeak.said || 0) > n, before);
    await pause(40);  // a repeated sentence is put back after a moment
    return spoken();
  }
  const ARROWS = ['ArrowUp', 'ArrowLeft', 'ArrowDown', 'ArrowRight'];

  it('says every move in its live region and plays the chapter to its win with the keyboard alone', async () => {
    const region = await page.evaluate(() => {
      const e = document.getElementById('speech');
      return [e.getAttribute('role'), e.getAttribute('aria-live')];
    });
    assert.deepEqual(region, ['status', 'polite']);
    let said = 0;
    const GOAL = 16;  // the tutorial's, the chapter a new player is on
    for (let i = 0; i < 600 && Math.max(...(await state()).board.flat()) < GOAL; i++) {
      if (await locate('LooseDialog')) {
        await press('Enter');  // the dialog's first control, its close button, takes the move back
        continue;
      }
      const before = (await state()).board;
      const text = await pressAndHear(ARROWS[i % 4]);
      const after = (await state()).board;
      if (JSON.stringify(after) === JSON.stringify(before)) {
        assert.equal(text, 'No tile can move that way.');
        continue;
      }
      const direction = ARROWS[i % 4].slice(5).toLowerCase();
      const highest = Math.max(...after.flat());
      assert.match(text, new RegExp(`^Moved ${direction}\\. .*New \\d+ in row \\d, column \\d\\. Highest tile ${highest}\\.$`));
      const rows = after.map((row, y) => `Row ${y + 1}: ${row.map((v) => (v ? String(v) : 'empty')).join(', ')}.`);
      assert.equal(await boardText(), rows.join(' '));
      said++;
    }
    // The board the swipes above left goes on (the game in progress is kept), so the win may be near.
    assert.ok(said >= 1, 'no move was said');
    await shown('WinDialog1');
    await waitFor('the win to be said', () => document.getElementById('speech').textContent.startsWith('Well done!'));
    // Tab to the button that says "Next chapter", as a player who hears the names would.
    let name = '';
    for (let i = 0; i < 6 && name !== 'Next chapter'; i++) name = await pressAndHear('Tab');
    assert.equal(name, 'Next chapter');
    await screenshot('keyboard-focus');
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'en', 'the page says which language it speaks');
    await press('Enter');
    await gone('WinDialog1');
    await waitFrames(5);
    assert.equal((await state()).scene, 'Game');
  });

  it('follows the viewport when the phone changes it', async () => {
    await page.setViewport({ ...PHONE, width: 360, height: 740, deviceScaleFactor: 2 });
    await waitFor('the canvas to follow', () => document.getElementById('canvas').width === 720);
    await waitFrames(5);
    assert.deepEqual(await page.evaluate(() => [document.getElementById('canvas').height]), [1480]);
    assert.ok(await locate('SettingsButton'), 'the screen is laid out again');
    await page.setViewport(PHONE);
    await waitFor('the canvas to come back', (w) => document.getElementById('canvas').width === w, PHONE.width * 3);
    await waitFrames(5);
  });

  it('opens and closes the settings by touch', async () => {
    await tapOn('SettingsButton');
    await shown('SettingsDialog/CloseButton');
    await screenshot('settings');
    await tapOn('SettingsDialog/CloseButton');
    await gone('SettingsDialog');
  });

  it('stays on the page on Escape and on the back gesture', async () => {
    await page.evaluate(() => { window.samePage = true; });
    await page.keyboard.press('Escape');
    await waitFrames(3);
    await page.goBack({ timeout: 5000 }).catch(() => {});
    await waitFrames(3);
    assert.equal(await page.evaluate(() => window.samePage), true, 'the page was not left');
    assert.equal((await state()).scene, 'Game');
  });

  it('keeps the progress across a reload, offline', async () => {
    await waitFor('the saves to reach IndexedDB', () => {
      const s = window.tesselle.storage();
      return s.stored > 0 && !s.busy;
    });
    const coins = (await state()).coins;
    assert.ok(coins > freshCoins, 'the swipes earned coins');
    // Once the service worker holds the page, it plays with no server at all.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await waitFor('the service worker to take the page', () => navigator.serviceWorker.controller !== null);
    server.kill();
    await page.reload({ waitUntil: 'load' });
    await waitFor('the first frame', () => window.tesselleFirstFrameAt !== undefined);
    // The other chapters' pictures too, from the worker's cache.
    await waitFor('the other chapters', () => window.tesselleMoreAt !== undefined);
    await waitFrames(10);
    const now = await state();
    assert.equal(now.scene, 'Menu');
    assert.equal(now.coins, coins, 'the coins are still there');
    assert.equal(await locate('HelpDialog1'), null, 'the help read before the reload stays closed');
  });

  it('continues the board in progress after a reload, with the turn played last', async () => {
    await tapOn('StartButton');
    await waitFor('the game screen', () => window.tesselle.state().scene === 'Game');
    await waitFrames(10);
    // A game in progress or, after the keyboard's win above, a new one: the turn below is kept either way.
    const board = (await state()).board;
    assert.ok(board.flat().some((v) => v > 0), `no board: ${JSON.stringify(board)}`);

    const writesBefore = await writes();
    const direction = ['Up', 'Right', 'Down', 'Left'].find((d) => JSON.stringify(slide(board, d)) !== JSON.stringify(board));
    await swipe(direction);
    await waitFor('the turn', (b) => JSON.stringify(window.tesselle.state().board) !== b, JSON.stringify(board));
    const played = (await state()).board;
    // The turn is stored at once, without the page being hidden.
    await stored(writesBefore);
    await page.reload({ waitUntil: 'load' });
    await waitFor('the first frame', () => window.tesselleFirstFrameAt !== undefined);
    await waitFrames(10);
    await tapOn('StartButton');
    await waitFor('the game screen', () => window.tesselle.state().scene === 'Game');
    await waitFrames(10);
    assert.deepEqual((await state()).board, played);
    await screenshot('game-continued');
  });

  it('starts from the defaults when the stored progress is damaged', async () => {
    await page.close();  // its last save goes first
    page = await openPage();
    // A document of the page's origin that does not start the game, to damage its store.
    await page.goto(new URL('manifest.webmanifest', url).href);
    await page.evaluate(() => new Promise((resolve, reject) => {
      const open = indexedDB.open('/prefs');
      open.onerror = () => reject(open.error);
      open.onsuccess = () => {
        const db = open.result;
        const tx = db.transaction('FILE_DATA', 'readwrite');
        const contents = new TextEncoder().encode('{"ints": {"save.level_');
        tx.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 0o100644, contents }, '/prefs/prefs.json');
        tx.oncomplete = () => { db.close(); resolve(); };
        tx.onerror = () => reject(tx.error);
      };
      // The copy of the last write the page keeps beside it, damaged too.
      localStorage.setItem('tesselle.prefs.pending', '{"ints": {"save.level_');
    }));
    const before = problems.length;
    await page.goto(url, { waitUntil: 'load' });
    await waitFor('the first frame', () => window.tesselleFirstFrameAt !== undefined);
    await waitFrames(10);
    const now = await state();
    assert.equal(now.scene, 'Menu');
    assert.equal(now.coins, freshCoins, 'a damaged store gives the defaults');
    await shown('HelpDialog1');
    // The one line the game logs about the damaged file is expected here.
    const logged = problems.splice(before);
    assert.equal(logged.length, 1, logged.join('\n'));
    assert.match(logged[0], /preferences .*damaged/);
  });

  it('stores what changed at once, without waiting for the page to be hidden', async () => {
    const writesBefore = await writes();
    // Reading the help to its end changes a setting.
    await readHelp();
    await stored(writesBefore);
    await page.reload({ waitUntil: 'load' });
    await waitFor('the first frame', () => window.tesselleFirstFrameAt !== undefined);
    await waitFrames(10);
    assert.equal(await locate('HelpDialog1'), null, 'the help read before the reload stays closed');
  });

  it('shows the pictures of a chapter opened before they arrived', async () => {
    // A first visit again, from another origin (another port): the other chapters' pictures are
    // held back until the tutorial is open.
    ({ server, url } = await serve(pageDir));
    await page.close();
    page = await openPage();
    const held = [];
    await page.setRequestInterception(true);
    const hold = (request) => {
      if (/\/tesselle-more\.[0-9a-f]{16}\.data$/.test(request.url())) held.push(request);
      else request.continue();
    };
    page.on('request', hold);
    await page.goto(url, { waitUntil: 'load' });
    await waitFor('the first frame', () => window.tesselleFirstFrameAt !== undefined);
    await readHelp();
    await tapOn('StartButton');
    await waitFor('the game screen', () => window.tesselle.state().scene === 'Game');
    await waitFrames(10);
    assert.equal(await page.evaluate(() => window.tesselle.picture('CompletionPreviewImage')), null);
    assert.equal(await page.evaluate(() => document.getElementById('more').hidden), false, 'the loading badge shows');
    page.off('request', hold);
    held.splice(0).forEach((request) => request.continue());
    await waitFor('the best tile\'s picture', () => /^Levels\/tutorial\/\d{4}-preview$/.test(window.tesselle.picture('CompletionPreviewImage')));
    await waitFor('the badge to go', () => document.getElementById('more').hidden);
    await screenshot('pictures-arrived');
  });

  it('logged no console error and threw no exception', () => {
    assert.deepEqual(problems, []);
  });
});
