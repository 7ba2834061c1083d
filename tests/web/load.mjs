// How the page starts on a phone's mobile network: a first and a repeat visit through a proxy that
// adds a 150 ms round trip and a 1.6 Mbit/s downlink to every download (the service worker's too),
// with the CPU four times slower; then Lighthouse's mobile run. Prints the figures as JSON and fails
// only on a clear regression (LIMITS).
//
//   node load.mjs            TESSELLE_PAGE, CHROMIUM as for the browser tests
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

import { emulatePhone, findChromium, pageDir, serve } from './support.mjs';
import { throttlingProxy } from './throttle.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
// Clear regressions only: the times swing by half on a busy machine, the bytes and scores do not.
const LIMITS = {
  bytesBeforeFirstFrame: 1000 * 1000,
  firstVisitMs: 15000,
  repeatVisitMs: 6000,
  performance: 0.5,
  accessibility: 0.95,
  bestPractices: 1,
};

// Each start's long tasks (PerformanceObserver sees them from the page's first script on).
function watchLongTasks() {
  window.tesselleLongTasks = [];
  new PerformanceObserver((list) => {
    for (const task of list.getEntries()) window.tesselleLongTasks.push([task.startTime, task.duration]);
  }).observe({ type: 'longtask', buffered: true });
}

async function visit(browser, url) {
  const tab = await browser.newPage();
  await emulatePhone(browser, tab);
  const cdp = await tab.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await tab.evaluateOnNewDocument(watchLongTasks);
  await tab.goto(url, { waitUntil: 'load' });
  await tab.waitForFunction(() => window.tesselleFirstFrameAt !== undefined, { timeout: 120000, polling: 100 });
  const figures = await tab.evaluate(() => {
    const at = window.tesselleFirstFrameAt;
    const fetched = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
      .filter((e) => e.responseEnd <= at);
    const before = window.tesselleLongTasks.filter(([start]) => start <= at);
    return {
      firstFrameMs: Math.round(at),
      bytesBeforeFirstFrame: fetched.reduce((sum, e) => sum + e.transferSize, 0),
      longestTaskMs: Math.round(Math.max(0, ...before.map(([, d]) => d))),
      blockingMs: Math.round(before.reduce((sum, [, d]) => sum + Math.max(0, d - 50), 0)),
    };
  });
  return { tab, figures };
}

async function visits(url) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tesselle-load-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, userDataDir: profile, args });
  try {
    const first = await visit(browser, url);
    // The repeat visit comes once the first has everything and the worker holds it.
    await first.tab.waitForFunction(() => window.tesselleMoreAt !== undefined, { timeout: 120000, polling: 200 });
    await first.tab.evaluate(async () => {
      await navigator.serviceWorker.ready;
      while (!navigator.serviceWorker.controller) await new Promise((r) => setTimeout(r, 50));
    });
    const allBytes = await first.tab.evaluate(() => performance.getEntriesByType('resource').reduce((s, e) => s + e.transferSize, 0)
      + performance.getEntriesByType('navigation')[0].transferSize);
    await first.tab.close();
    const repeat = await visit(browser, url);
    await repeat.tab.close();
    return { first: { ...first.figures, allBytes }, repeat: repeat.figures };
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

function lighthouse(url) {
  const out = path.join(os.tmpdir(), `tesselle-lighthouse-${process.pid}.json`);
  const flags = '--headless=new --no-sandbox --enable-unsafe-swiftshader --use-angle=swiftshader';
  const run = spawnSync(path.join(here, 'node_modules/.bin/lighthouse'), [url, '--quiet', '--output=json', `--output-path=${out}`,
    '--form-factor=mobile', '--only-categories=performance,accessibility,best-practices', `--chrome-flags=${flags}`],
  { env: { ...process.env, CHROME_PATH: findChromium() }, stdio: 'inherit', timeout: 180000 });
  assert.equal(run.status, 0, 'lighthouse failed');
  const report = JSON.parse(fs.readFileSync(out, 'utf8'));
  fs.rmSync(out, { force: true });
  const audit = (id) => Math.round(report.audits[id].numericValue);
  const findings = [];
  for (const id of ['accessibility', 'best-practices']) {
    for (const ref of report.categories[id].auditRefs) {
      const a = report.audits[ref.id];
      if (ref.weight > 0 && a.score !== null && a.score < 1) findings.push(`${id}: ${ref.id} (${a.title})`);
    }
  }
  return {
    performance: report.categories.performance.score,
    accessibility: report.categories.accessibility.score,
    bestPractices: report.categories['best-practices'].score,
    firstContentfulPaintMs: audit('first-contentful-paint'),
    largestContentfulPaintMs: audit('largest-contentful-paint'),
    speedIndexMs: audit('speed-index'),
    totalBlockingTimeMs: audit('total-blocking-time'),
    findings,
  };
}

const { server, url } = await serve(pageDir);
const proxy = await throttlingProxy(url);
let figures;
try {
  figures = { mobile: await visits(proxy.url), lighthouse: lighthouse(url) };
} finally {
  await proxy.close();
  server.kill();
}
console.log(`load figures: ${JSON.stringify(figures, null, 2)}`);

const { first, repeat } = figures.mobile;
const { lighthouse: scores } = figures;
const problems = [
  [first.bytesBeforeFirstFrame <= LIMITS.bytesBeforeFirstFrame, `${first.bytesBeforeFirstFrame} bytes before the first frame`],
  [first.firstFrameMs <= LIMITS.firstVisitMs, `first visit: first frame after ${first.firstFrameMs} ms`],
  [repeat.firstFrameMs <= LIMITS.repeatVisitMs, `repeat visit: first frame after ${repeat.firstFrameMs} ms`],
  [scores.performance >= LIMITS.performance, `Lighthouse performance ${scores.performance}`],
  [scores.accessibility >= LIMITS.accessibility, `Lighthouse accessibility ${scores.accessibility}`],
  [scores.bestPractices >= LIMITS.bestPractices, `Lighthouse best practices ${scores.bestPractices}`],
].filter(([ok]) => !ok).map(([, what]) => what);
assert.deepEqual(problems, [], `clear regressions (limits: ${JSON.stringify(LIMITS)})`);
