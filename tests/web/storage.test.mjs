// The player's progress in the browser: storage that fails in each way a browser fails, reloads and
// renderer kills at random moments right after a change, and two tabs of the game at once.
//
//   TESSELLE_PAGE    the built page folder (default build-web/game/page)
//   TESSELLE_RUNS    reload and kill runs of the campaign (default 30)
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';

import { Tab, launch, pageDir, pause, serve, shotsDir } from './page.mjs';

const RUNS = Number(process.env.TESSELLE_RUNS ?? 30);
const SOUND = 'app.settings_sound';

describe('the progress kept in the browser', () => {
  let server;
  let url;
  let browser;
  const figures = {};

  before(async () => {
    assert.ok(fs.existsSync(path.join(pageDir, 'index.html')), `no page in ${pageDir}: run scripts/web.sh --build-only`);
    ({ server, url } = await serve(pageDir));
    browser = await launch();
  });

  after(async () => {
    await browser?.close();
    server?.kill();
    if (Object.keys(figures).length) console.log(`figures: ${JSON.stringify(figures)}`);
  });

  // A tab in a browser context of its own: its own IndexedDB, as a new visitor has. `inject` runs in
  // the page before any of its scripts.
  async function freshTab(inject, arg) {
    const context = await browser.createBrowserContext();
    const tab = await Tab.open(context);
    if (inject) await tab.page.evaluateOnNewDocument(inject, arg);
    return tab;
  }

  const noticeShown = (tab) => tab.shown('StorageNotice');
  const noticeGone = (tab) => tab.gone('StorageNotice');

  // Each way the storage fails, put into the page before it starts.
  const unusable = [
    ['no IndexedDB at all', () => { Object.defineProperty(window, 'indexedDB', { value: undefined }); }],
    ['an open that is refused', () => {
      IDBFactory.prototype.open = function () { throw new DOMException('refused here', 'SecurityError'); };
    }],
    ['an open that never answers', () => {
      IDBFactory.prototype.open = function () { return new EventTarget(); };
    }],
  ];
  for (const [what, inject] of unusable) {
    it(`starts from the defaults and plays with ${what}, and says progress cannot be kept`, async () => {
      const tab = await freshTab(inject);
      const started = Date.now();
      await tab.start(url);
      figures[`startMs ${what}`] = Date.now() - started;
      assert.equal((await tab.state()).scene, 'Menu');
      await tab.readHelp();
      await noticeShown(tab);
      await tab.tapOn('StartButton');
      await tab.waitFor('the game screen', () => window.tesselle.state().scene === 'Game');
      await noticeShown(tab);
      if (what === unusable[0][0]) {
        fs.mkdirSync(shotsDir, { recursive: true });
        await tab.page.screenshot({ path: path.join(shotsDir, 'storage-notice.png') });
      }
      assert.ok((await tab.storage()).problem, 'the page knows why');
      // One line says the first write failed; the same failure again is not news.
      const lines = tab.problems.filter((line) => !/not saved/.test(line));
      assert.deepEqual(lines, []);
      assert.ok(tab.problems.length <= 1, tab.problems.join('\n'));
      await tab.page.browserContext().close();
    });
  }

  // Aborts every write transaction while window.failWrites is set, as a full quota does at commit.
  const abortingWrites = () => {
    window.failWrites = false;
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
      const request = put.apply(this, args);
      if (window.failWrites) this.transaction.abort();
      return request;
    };
  };

  it('survives writes that abort, says so, and stores the next write once storage works again', async () => {
    const tab = await freshTab(abortingWrites);
    await tab.start(url);
    await tab.readHelp();
    await tab.waitFor('the help read to be stored', () => !window.tesselle.storage().busy);
    await tab.page.evaluate(() => { window.failWrites = true; });
    await tab.tapOn('SettingsButton');
    await tab.shown('SettingsDialog/SoundButton');
    await tab.tapOn('SettingsDialog/SoundButton');
    await noticeShown(tab);
    assert.equal(tab.problems.length, 1, tab.problems.join('\n'));
    assert.match(tab.problems[0], /not saved .*abort/i);
    await tab.tapOn('SettingsDialog/SoundButton');  // another change, another failed write: not logged again
    await tab.waitFrames(10);
    assert.equal(tab.problems.length, 1, tab.problems.join('\n'));
    assert.equal((await tab.storage()).busy, false, 'a failed write holds no later one');

    await tab.page.evaluate(() => { window.failWrites = false; });
    await tab.tapOn('SettingsDialog/SoundButton');
    await noticeGone(tab);
    const stored = await tab.stored();
    assert.equal(stored.strings[SOUND], 'False', 'the third toggle is stored');
    await tab.page.browserContext().close();
  });

  it('brings back after a reload a change whose write never reached IndexedDB', async () => {
    const tab = await freshTab(abortingWrites);
    await tab.start(url);
    await tab.readHelp();
    await tab.waitFor('the help read to be stored', () => !window.tesselle.storage().busy);
    await tab.page.evaluate(() => { window.failWrites = true; });
    await tab.tapOn('SettingsButton');
    await tab.shown('SettingsDialog/SoundButton');
    await tab.tapOn('SettingsDialog/SoundButton');
    await noticeShown(tab);
    assert.equal((await tab.stored()).strings[SOUND], 'True', 'IndexedDB did not get it');
    await tab.start();  // the reload's page writes again
    await tab.waitFor('the writes of the start', () => window.tesselle.storage().stored > 0 && !window.tesselle.storage().busy);
    assert.equal((await tab.stored()).strings[SOUND], 'False');
    assert.equal(tab.problems.length, 1, tab.problems.join('\n'));  // the aborted write's line
    await tab.page.browserContext().close();
  });

  it('reads a record an older build left with a number as its timestamp', async () => {
    const tab = await freshTab();
    await tab.page.goto(new URL('manifest.webmanifest', url).href);
    await tab.page.evaluate(() => new Promise((resolve, reject) => {
      const open = indexedDB.open('/prefs', 21);
      open.onupgradeneeded = () => open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
      open.onsuccess = () => {
        const db = open.result;
        const tx = db.transaction('FILE_DATA', 'readwrite');
        const text = '{"strings": {"pref.help_at_startup": "False"}, "ints": {"save.level_101": 32}}';
        tx.objectStore('FILE_DATA').put({ timestamp: 1767225600000, mode: 33188, contents: new TextEncoder().encode(text) },
          '/prefs/prefs.json');
        tx.oncomplete = () => { db.close(); resolve(); };
        tx.onerror = () => reject(tx.error);
      };
    }));
    await tab.start(url);
    assert.equal(await tab.locate('HelpDialog1'), null, 'the stored settings were read');
    await tab.tapOn('SettingsButton');
    await tab.shown('SettingsDialog/SoundButton');
    await tab.tapOn('SettingsDialog/SoundButton');
    await tab.waitFor('the write', () => window.tesselle.storage().stored > 0 && !window.tesselle.storage().busy);
    assert.equal((await tab.stored()).ints['save.level_101'], 32);
    assert.deepEqual(tab.problems, []);
    await tab.page.browserContext().close();
  });

  it(`keeps every change across ${RUNS} reloads and renderer kills at random moments right after it`, async () => {
    const context = await browser.createBrowserContext();
    let tab = await Tab.open(context);
    await tab.start(url);
    await tab.readHelp();
    const lostRuns = [];
    const delays = [];
    const kinds = { reload: 0, kill: 0 };
    for (let run = 0; run < RUNS; run++) {
      await tab.tapOn('SettingsButton');
      await tab.shown('SettingsDialog/SoundButton');
      const was = (await tab.stored())?.strings?.[SOUND] ?? 'True';
      await tab.tapOn('SettingsDialog/SoundButton');
      // The change is made in the frame after the finger lifts; then anything may happen.
      await tab.waitFrames(1);
      const delay = Math.floor(Math.random() * 120);
      delays.push(delay);
      await pause(delay);
      const want = was === 'True' ? 'False' : 'True';
      if (run % 2 === 0) {
        kinds.reload++;
        await tab.page.reload({ waitUntil: 'load' });
      } else {
        kinds.kill++;
        // The renderer dies at once and never answers the command: wait for the crash itself.
        const crashed = new Promise((resolve) => tab.page.once('error', resolve));
        const cdp = await tab.page.createCDPSession();
        cdp.send('Page.crash').catch(() => {});
        await Promise.race([crashed, pause(5000)]);
        await tab.page.close().catch(() => {});
        tab = await Tab.open(context, tab.problems);
        await tab.page.goto(url, { waitUntil: 'load' });
      }
      await tab.waitFor('the first frame', () => window.tesselleFirstFrameAt !== undefined);
      await tab.waitFrames(3);
      await tab.waitFor('the writes of the start', () => !window.tesselle.storage().busy);
      const now = (await tab.stored())?.strings?.[SOUND];
      if (now !== want) lostRuns.push({ run, kind: run % 2 ? 'kill' : 'reload', delay });
    }
    figures.campaign = { runs: RUNS, ...kinds, changesLost: lostRuns.length, delaysMs: [Math.min(...delays), Math.max(...delays)] };
    assert.deepEqual(lostRuns, [], `${lostRuns.length} of ${RUNS} changes lost`);
    assert.deepEqual(tab.problems, []);
    await context.close();
  });

  it('lets no tab replace what another stored with older progress, and shows each what the other saved', async () => {
    const context = await browser.createBrowserContext();
    const b = await Tab.open(context);  // opened first
    await b.start(url);
    await b.readHelp();
    const fresh = (await b.state()).coins;
    const a = await Tab.open(context, b.problems);
    await a.page.bringToFront();  // B is hidden now, as a tab behind another is
    await a.start(url);
    await a.tapOn('StartButton');
    await a.waitFor('the game screen', () => window.tesselle.state().scene === 'Game');
    // Tab A plays until its coins pass `coins`, and its saves are done.
    async function playPast(coins) {
      for (let turn = 0; turn < 200 && (await a.state()).coins <= coins; turn++) {
        await a.page.keyboard.press(['ArrowUp', 'ArrowLeft', 'ArrowDown', 'ArrowRight'][turn % 4]);
        await a.waitFrames(2);
      }
      assert.ok((await a.state()).coins > coins, `tab A's coins passed ${coins}`);
      await a.waitFor('A\'s saves', () => !window.tesselle.storage().busy);
      return (await a.state()).coins;
    }
    const first = await playPast(fresh);

    // B comes to the front and takes up A's progress, without a reload.
    await b.page.bringToFront();
    await b.waitFor('B to take up A\'s coins', (c) => window.tesselle.state().coins === c, first);

    // Now B misses its return to the front (some browsers do not say) and saves its older copy.
    await a.page.bringToFront();
    const second = await playPast(first);
    const best = (await a.stored()).ints;
    await b.page.evaluate(() => {
      window.addEventListener('visibilitychange', (e) => e.stopImmediatePropagation(), true);
    });
    await b.page.bringToFront();
    assert.equal((await b.state()).coins, first, 'B still shows its older copy');
    const writes = (await b.storage()).stored;
    await b.tapOn('SettingsButton');
    await b.shown('SettingsDialog/SoundButton');
    await b.tapOn('SettingsDialog/SoundButton');
    await b.waitFor('B\'s save', (n) => window.tesselle.storage().stored > n && !window.tesselle.storage().busy, writes);
    const stored = await b.stored();
    for (const [key, value] of Object.entries(best)) {
      if (key.startsWith('save.level_')) assert.ok(stored.ints[key] >= value, `${key}: ${stored.ints[key]} after ${value}`);
    }
    assert.equal(stored.strings[SOUND], 'False', 'B\'s own change is stored too');
    assert.equal((await b.state()).coins, second, 'B took up A\'s progress with its own save');

    await a.page.bringToFront();
    await a.start();
    assert.equal((await a.state()).coins, second, 'A reloads with its coins');
    figures.twoTabs = { freshCoins: fresh, coinsOfA: [first, second], coinsOfBAfterItsSave: second };
    assert.deepEqual(b.problems, []);
    await context.close();
  });
});
