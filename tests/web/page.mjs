// What the storage tests share: Chromium with a profile of its own, and a phone's tab played by touch.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { PHONE, chromiumArgs, findChromium, pageDir, serve } from './support.mjs';

export { PHONE, findChromium, pageDir, serve };
export const shotsDir = path.resolve(process.env.TESSELLE_SHOTS ?? path.join(pageDir, '../shots'));

// Headless Chromium with a profile of its own, removed by close().
export async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tesselle-chromium-'));
  const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, userDataDir: profile, args: chromiumArgs() });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

export const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A phone's tab on the game: its console watched, touched as a finger would.
export class Tab {
  constructor(page, problems) {
    this.page = page;
    this.problems = problems;  // console errors and unhandled exceptions, as "console: ..." lines
  }

  static async open(context, problems = []) {
    const page = await context.newPage();
    page.on('console', (message) => {
      if (message.type() === 'error' || message.type() === 'assert') problems.push(`console: ${message.text()}`);
    });
    page.on('pageerror', (error) => problems.push(`exception: ${error.message}`));
    const agent = await context.browser().userAgent();
    await page.emulate({
      viewport: PHONE,
      userAgent: agent.replace('HeadlessChrome', 'Chrome').replace(/\(X11;[^)]*\)/, '(Linux; Android 14)') + ' Mobile',
    });
    return new Tab(page, problems);
  }

  state() { return this.page.evaluate(() => window.tesselle.state()); }
  storage() { return this.page.evaluate(() => window.tesselle.storage()); }
  locate(objectPath) { return this.page.evaluate((p) => window.tesselle.locate(p), objectPath); }

  async waitFor(what, predicate, arg, timeout = 20000) {
    try {
      await this.page.waitForFunction(predicate, { timeout, polling: 50 }, arg);
    } catch (e) {
      throw new Error(`timed out waiting for ${what}`);
    }
  }
  async waitFrames(n) {
    const target = (await this.page.evaluate(() => window.tesselle.frameStats().frames)) + n;
    await this.waitFor(`${n} frames`, (t) => window.tesselle.frameStats().frames >= t, target);
  }
  // Loads the page (or reloads it) and waits for the game's first frames.
  async start(url) {
    if (url) await this.page.goto(url, { waitUntil: 'load' });
    else await this.page.reload({ waitUntil: 'load' });
    await this.waitFor('the first frame', () => window.tesselleFirstFrameAt !== undefined);
    await this.waitFrames(5);
  }
  // A tap on the middle of the object at `objectPath`.
  async tapOn(objectPath) {
    const at = await this.locate(objectPath);
    if (!at) throw new Error(`${objectPath} is not on the screen`);
    const box = await this.page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { x: r.x, y: r.y, width: r.width, height: r.height };
    });
    await this.page.touchscreen.touchStart(box.x + at.x * box.width, box.y + at.y * box.height);
    await this.waitFrames(1);
    await this.page.touchscreen.touchEnd();
  }
  shown(objectPath) {
    return this.waitFor(`${objectPath} to show`, (p) => window.tesselle.locate(p) !== null, objectPath);
  }
  gone(objectPath) {
    return this.waitFor(`${objectPath} to go`, (p) => window.tesselle.locate(p) === null, objectPath);
  }
  // Reads the help to its end, as a new player does.
  async readHelp() {
    await this.shown('HelpDialog1/NextButton');
    for (const page of ['HelpDialog1/NextButton', 'HelpDialog2/NextButton', 'HelpDialog3/NextButton', 'HelpDialog4/OkButton']) {
      await this.tapOn(page);
      await this.waitFrames(2);
    }
    await this.gone('HelpDialog4');
  }
  // What IndexedDB holds for the game, read by the page itself: {strings, ints} or null.
  stored() {
    return this.page.evaluate(() => new Promise((resolve, reject) => {
      const open = indexedDB.open('/prefs');
      open.onerror = () => reject(open.error);
      open.onsuccess = () => {
        const db = open.result;
        if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve(null); return; }
        const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/prefs/prefs.json');
        get.onsuccess = () => {
          db.close();
          resolve(get.result ? JSON.parse(new TextDecoder().decode(get.result.contents)) : null);
        };
        get.onerror = () => reject(get.error);
      };
    }));
  }
  // What a phone's browser does when the player switches to another app and back.
  async setVisible(visible) {
    await this.page.evaluate((v) => {
      Object.defineProperty(document, 'visibilityState', { value: v ? 'visible' : 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, visible);
  }
}
