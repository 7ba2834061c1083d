// What phones do to a page, done to the real page in headless Chromium (390x844 at 3x, touch): the
// WebGL context lost and restored on both screens and with a dialog open, or lost for good; the
// page frozen and resumed, left for the back-forward cache and restored; the phone turned sideways
// and back; viewports one pixel high and very large; a notch's safe areas; a touch cancelled.
// (memory.test.mjs measures what the page holds.)
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

import { slide, spawnedTile } from './board.mjs';
import { PHONE, Player, chromiumArgs, findChromium, pageDir, pause, puppeteerDriver, serve } from './phone.mjs';

// How much of the screen may differ between two looks at a still screen (anti-aliasing of
// textures made again, a blinking caret of a shine): far less than a blank or another screen.
const SAME_SCREEN = 0.02;

describe('the browser page through what phones do to it', () => {
  let server;
  let url;
  let browser;
  let page;
  let cdp;
  let game;
  let profile;
  const problems = [];

  async function openPage(address = url) {
    page = await browser.newPage();
    page.on('console', (message) => {
      if (message.type() === 'error' || message.type() === 'assert') problems.push(`console: ${message.text()}`);
    });
    page.on('pageerror', (error) => problems.push(`exception: ${error.message}`));
    await page.emulate({ viewport: PHONE, userAgent: (await browser.userAgent()).replace('HeadlessChrome', 'Chrome') + ' Mobile' });
    cdp = await page.createCDPSession();
    game = new Player(puppeteerDriver(page, { touch: true }));
    if (address) {
      await page.goto(address, { waitUntil: 'load' });
      await game.firstFrame();
    }
  }

  before(async () => {
    assert.ok(fs.existsSync(path.join(pageDir, 'index.html')), `no page in ${pageDir}: run scripts/web.sh --build-only`);
    ({ server, url } = await serve(pageDir));
    profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tesselle-robust-'));
    browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, userDataDir: profile, args: chromiumArgs() });
    await openPage();
  });

  after(async () => {
    await browser?.close();
    server?.kill();
    if (profile) fs.rmSync(profile, { recursive: true, force: true });
  });

  // The share of pixels that differ clearly between two screenshots (PNG, base64), measured in
  // the page itself.
  function difference(a, b) {
    return page.evaluate(async ([one, two]) => {
      const pixels = async (data) => {
        const image = new Image();
        image.src = `data:image/png;base64,${data}`;
        await image.decode();
        const c = document.createElement('canvas');
        c.width = image.width;
        c.height = image.height;
        const g = c.getContext('2d');
        g.drawImage(image, 0, 0);
        return g.getImageData(0, 0, c.width, c.height).data;
      };
      const [p, q] = [await pixels(one), await pixels(two)];
      if (p.length !== q.length) return 1;
      let differ = 0;
      for (let i = 0; i < p.length; i += 4) {
        if (Math.abs(p[i] - q[i]) + Math.abs(p[i + 1] - q[i + 1]) + Math.abs(p[i + 2] - q[i + 2]) > 48) differ++;
      }
      return differ / (p.length / 4);
    }, [a, b]);
  }
  const look = () => page.screenshot({ encoding: 'base64' });

  // The phone takes the WebGL context away, and gives it back after `restoreAfterMs` (or never).
  function loseContext(restoreAfterMs) {
    return page.evaluate((ms) => {
      const canvas = document.getElementById('canvas');
      const gl = canvas.getContext('webgl2') || canvas.getContext('webgl');
      const lose = gl.getExtension('WEBGL_lose_context');
      lose.loseContext();
      if (ms !== null) setTimeout(() => lose.restoreContext(), ms);
    }, restoreAfterMs ?? null);
  }

  // The screen as it was once the context came back, and the game still answering the finger.
  async function survivesLostContext(name) {
    await pause(1500);  // what opened with the screen has come to rest
    await game.waitFrames(20);
    const before = await look();
    await loseContext(1500);
    await pause(300);
    const stopped = await game.frames();
    await pause(300);
    assert.equal(await game.frames(), stopped, 'no frame runs while the context is gone');
    const blank = await look();
    await game.waitFrames(10);
    const back = await look();
    await game.screenshot(`restored-${name}`);
    assert.ok(await difference(before, blank) > 0.2, 'the lost context did blank the canvas');
    const changed = await difference(before, back);
    assert.ok(changed < SAME_SCREEN, `${(100 * changed).toFixed(1)}% of the restored screen differs`);
  }

  it('comes back as it was when the map loses its GPU context with the settings open', async () => {
    await game.readHelp();
    await game.tap('SettingsButton');
    await game.shown('SettingsDialog/CloseButton');
    await survivesLostContext('map-settings');
    await game.tap('SettingsDialog/CloseButton');
    await game.gone('SettingsDialog');
  });

  it('comes back as it was when the game screen loses its GPU context, and plays on', async () => {
    await game.tap('StartButton');
    await game.waitFor('the game screen', () => window.tesselle.state().scene === 'Game');
    await survivesLostContext('game');
    let moved = false;
    for (const direction of ['Up', 'Right', 'Down', 'Left']) {
      const before = (await game.state()).board;
      const expected = slide(before, direction);
      if (JSON.stringify(expected) === JSON.stringify(before)) continue;
      await game.swipe(direction);
      await game.waitFor('the turn', (b) => JSON.stringify(window.tesselle.state().board) !== b, JSON.stringify(before));
      assert.ok(spawnedTile(expected, (await game.state()).board), `${direction} played as the rules say`);
      moved = true;
      break;
    }
    assert.ok(moved, 'a swipe played after the context came back');
  });

  it('goes on where it was after the page is frozen, without a jump or a second save', async () => {
    const freeze = async (ms) => {
      await cdp.send('Page.setWebLifecycleState', { state: 'frozen' });
      await pause(ms);
      await cdp.send('Page.setWebLifecycleState', { state: 'active' });
      // A frozen page is hidden too: it shows again when the player comes back to it.
      const other = await browser.newPage();
      await page.bringToFront();
      await other.close();
      await game.waitFrames(5);
      await game.waitFor('the saves to settle', () => !window.tesselle.storage().busy);
    };
    const board = (await game.state()).board;
    // Frozen in the middle of a slide: the next frame must not move it to its end at once.
    for (const direction of ['Up', 'Right', 'Down', 'Left']) {
      if (JSON.stringify(slide(board, direction)) === JSON.stringify(board)) continue;
      await game.swipe(direction);
      break;
    }
    await freeze(1500);
    const stats = await page.evaluate(() => window.tesselle.frameStats());
    assert.ok(stats.stepMaxMs <= 50.5, `a frame moved the game on by ${stats.stepMaxMs} ms`);
    const stored = (await page.evaluate(() => window.tesselle.storage())).stored;
    await freeze(500);
    assert.equal((await page.evaluate(() => window.tesselle.storage())).stored, stored, 'nothing new to save, nothing saved');
    assert.equal((await game.state()).scene, 'Game');
  });

  it('goes on where it was when the page comes back from the back-forward cache', async () => {
    const board = (await game.state()).board;
    await page.evaluate(() => {
      window.stayed = true;
      window.addEventListener('pageshow', (e) => { window.restoredFromCache = e.persisted; });
    });
    await page.goto(new URL('manifest.webmanifest', url).href);
    await page.goBack({ waitUntil: 'load' });
    const restored = await page.evaluate(() => window.restoredFromCache === true && window.stayed === true);
    assert.ok(restored, 'the page came back from the back-forward cache');
    await game.waitFrames(5);
    assert.deepEqual((await game.state()).board, board, 'the board as it was left');
    await game.tap('SettingsButton');
    await game.shown('SettingsDialog/CloseButton');
    await game.tap('SettingsDialog/CloseButton');
    await game.gone('SettingsDialog');
  });

  it('keeps the game whole when the phone is turned sideways and back', async () => {
    const board = (await game.state()).board;
    const sideways = { ...PHONE, width: PHONE.height, height: PHONE.width, isLandscape: true };
    await page.setViewport(sideways);
    await game.waitFor('the canvas to follow', (h) => document.getElementById('canvas').height === h, sideways.height * 3);
    await game.waitFrames(5);
    const box = await game.canvasBox();
    assert.equal(box.y, 0);
    assert.equal(box.height, sideways.height, 'the column is as high as the screen');
    assert.ok(Math.abs(box.x + box.width / 2 - sideways.width / 2) < 1, 'the column is centred');
    for (const control of ['SettingsButton', 'QuitButton', 'UndoButton', 'TouchBoard']) {
      const at = await game.locate(control);
      assert.ok(at && at.x > 0 && at.x < 1 && at.y > 0 && at.y < 1, `${control} lies inside the column`);
    }
    await game.screenshot('sideways');
    await game.tap('QuitButton');
    await game.shown('QuitDialog/CancelButton');
    await game.tap('QuitDialog/CancelButton');
    await game.gone('QuitDialog');
    await page.setViewport(PHONE);
    await game.waitFor('the canvas to come back', (w) => document.getElementById('canvas').width === w, PHONE.width * 3);
    await game.waitFrames(5);
    assert.deepEqual(await game.canvasBox(), { x: 0, y: 0, width: PHONE.width, height: PHONE.height });
    assert.deepEqual((await game.state()).board, board);
  });

  it('waits out a viewport folded to a line and caps the canvas of a huge one', async () => {
    for (const [width, height] of [[390, 1], [1, 1], [5000, 1], [1, 844]]) {
      await page.setViewport({ ...PHONE, width, height });
      await pause(300);
    }
    await page.setViewport({ ...PHONE, width: 4000, height: 6000 });
    await game.waitFor('the canvas to follow', () => document.getElementById('canvas').height > 3000);
    await game.waitFrames(5);
    const canvas = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    assert.ok(canvas[0] <= 4096 && canvas[1] <= 4096, `the canvas is ${canvas.join('x')} pixels`);
    await page.setViewport(PHONE);
    await game.waitFor('the canvas to come back', (h) => document.getElementById('canvas').height === h, PHONE.height * 3);
    await game.tap('QuitButton');
    await game.shown('QuitDialog/CancelButton');
    await game.tap('QuitDialog/CancelButton');
    await game.gone('QuitDialog');
  });

  it('lets a cancelled touch go without a console error', async () => {
    const at = await game.onCanvas({ x: 0.5, y: 0.5 });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: at.x, y: at.y }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchCancel', touchPoints: [] });
    await game.waitFrames(3);
    assert.deepEqual(problems.filter((p) => /touchcancel/.test(p)), []);
  });

  it('keeps the top bar and the dialogs clear of a notch', async () => {
    await page.goto(`${url}?insets=47,0,34,0`, { waitUntil: 'load' });
    await game.firstFrame();
    await game.waitFrames(5);
    const box = await game.canvasBox();
    assert.deepEqual(box, { x: 0, y: 47, width: PHONE.width, height: PHONE.height - 47 - 34 });
    await game.tap('SettingsButton');
    await game.shown('SettingsDialog/CloseButton');
    await game.screenshot('notch-settings');
    const close = await game.onCanvas(await game.locate('SettingsDialog/CloseButton'));
    assert.ok(close.y > 47, 'the dialog closes below the notch');
    await game.tap('SettingsDialog/CloseButton');
    await game.gone('SettingsDialog');
  });

  it('offers a reload when the GPU context does not come back, and keeps the progress', async () => {
    await page.goto(url, { waitUntil: 'load' });
    await game.firstFrame();
    const coins = (await game.state()).coins;
    await loseContext(null);
    await game.waitFor('the message', () => !document.getElementById('lost').hidden, undefined, 8000);
    await game.screenshot('gpu-lost');
    const button = await page.evaluate(() => {
      const r = document.getElementById('reload').getBoundingClientRect();
      return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
    });
    const reloaded = page.waitForNavigation({ waitUntil: 'load' });
    await page.touchscreen.tap(button.x, button.y);
    await reloaded;
    await game.firstFrame();
    await game.waitFrames(5);
    assert.equal((await game.state()).coins, coins);
    assert.equal(await game.locate('HelpDialog1'), null, 'the help read before stays closed');
  });

  it('logged no console error and threw no exception', () => {
    assert.deepEqual(problems, []);
  });
});
