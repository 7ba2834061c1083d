// What the browser tests of the page's hard days share: the page, its server and Chromium (from
// support.mjs), and a player's hands on a tab (taps and swipes through the game's own look at
// where its objects are), written over a small driver so that any browser engine can be played.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { PHONE, chromiumArgs, findChromium, findProgram, pageDir, pause, serve } from './support.mjs';

export { PHONE, chromiumArgs, findChromium, findProgram, pageDir, pause, serve };
export const shotsDir = path.resolve(process.env.TESSELLE_SHOTS ?? path.join(pageDir, '../shots'));

// A puppeteer tab as the driver Player plays through: touch when the tab has it, else the mouse.
export function puppeteerDriver(page, { touch }) {
  return {
    touch,
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    async down(x, y) { if (touch) await page.touchscreen.touchStart(x, y); else { await page.mouse.move(x, y); await page.mouse.down(); } },
    // The steps of a finger sent at once, as a phone reports a quick flick.
    async moves(points) {
      if (touch) await Promise.all(points.map(([x, y]) => page.touchscreen.touchMove(x, y)));
      else for (const [x, y] of points) await page.mouse.move(x, y);
    },
    async up() { if (touch) await page.touchscreen.touchEnd(); else await page.mouse.up(); },
    screenshot: (file) => page.screenshot({ path: file }),
  };
}

// The board stands on its corner: each direction is a diagonal swipe towards one of its edges.
const SWIPES = { Up: [1, -1], Left: [-1, -1], Down: [-1, 1], Right: [1, 1] };

// The game seen and touched through the page (window.tesselle, see web/page.js).
export class Player {
  constructor(driver) { this.driver = driver; }
  state() { return this.driver.evaluate(() => window.tesselle.state()); }
  locate(objectPath) { return this.driver.evaluate((p) => window.tesselle.locate(p), objectPath); }
  async frames() { return this.driver.evaluate(() => window.tesselle.frameStats()?.frames ?? 0); }

  // Polls `predicate` (a function run in the page with `arg`) until it is true.
  async waitFor(what, predicate, arg, timeout = 20000) {
    const until = Date.now() + timeout;
    for (;;) {
      if (await this.driver.evaluate(predicate, arg).catch(() => false)) return;
      if (Date.now() > until) assert.fail(`timed out waiting for ${what}`);
      await pause(50);
    }
  }
  async waitFrames(n) {
    const target = (await this.frames()) + n;
    await this.waitFor(`${n} frames`, (t) => (window.tesselle.frameStats()?.frames ?? 0) >= t, target);
  }
  firstFrame() { return this.waitFor('the first frame', () => window.tesselleFirstFrameAt !== undefined); }
  shown(objectPath) { return this.waitFor(`${objectPath} to show`, (p) => window.tesselle.locate(p) !== null, objectPath); }
  gone(objectPath) { return this.waitFor(`${objectPath} to go`, (p) => window.tesselle.locate(p) === null, objectPath); }

  // A point of the canvas (fractions from its top left) in page pixels.
  async onCanvas(at) {
    const box = await this.canvasBox();
    return { x: box.x + at.x * box.width, y: box.y + at.y * box.height };
  }
  canvasBox() {
    return this.driver.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { x: r.x, y: r.y, width: r.width, height: r.height };
    });
  }
  async tap(objectPath) {
    const at = await this.locate(objectPath);
    assert.ok(at, `${objectPath} is on the screen`);
    const { x, y } = await this.onCanvas(at);
    await this.driver.down(x, y);
    await this.waitFrames(1);
    await this.driver.up();
    await this.waitFrames(2);
  }
  async swipe(direction) {
    const centre = await this.onCanvas(await this.locate('TouchBoard'));
    const [dx, dy] = SWIPES[direction];
    const reach = 70;  // page pixels along each axis, a short flick of the thumb
    const steps = 12;
    await this.driver.down(centre.x - dx * reach / 2, centre.y - dy * reach / 2);
    await this.waitFrames(1);
    const points = [];
    for (let step = 1; step <= steps; step++) {
      const t = step / steps - 0.5;
      points.push([centre.x + dx * reach * t, centre.y + dy * reach * t]);
    }
    await this.driver.moves(points);
    // The finger lifts after its travel has been seen: lifted in the same frame, a slow frame would
    // see no finger at all.
    await this.waitFrames(1);
    await this.driver.up();
    await this.waitFrames(2);
  }
  async screenshot(name) {
    fs.mkdirSync(shotsDir, { recursive: true });
    await this.driver.screenshot(path.join(shotsDir, `${name}.png`));
  }

  // The help that opens by itself, read to its end.
  async readHelp() {
    await this.shown('HelpDialog1/NextButton');
    for (const button of ['HelpDialog1/NextButton', 'HelpDialog2/NextButton', 'HelpDialog3/NextButton', 'HelpDialog4/OkButton'])
      await this.tap(button);
    await this.gone('HelpDialog4');
  }
}
