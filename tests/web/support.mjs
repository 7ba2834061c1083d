// What the browser tests share: the browser, the page's own server and the phone they emulate.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
export const pageDir = path.resolve(process.env.TESSELLE_PAGE ?? path.join(here, '../../build-web/game/page'));
export const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// The first of `names` on PATH, or the program the environment variable names; null when none.
export function findProgram(names, variable) {
  if (process.env[variable]) return process.env[variable];
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of names) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  return null;
}

export function findChromium() {
  const found = findProgram(['chromium', 'chromium-browser', 'google-chrome'], 'CHROMIUM');
  if (!found) throw new Error('no Chromium found: install it (apt-get install chromium) or set CHROMIUM');
  return found;
}

// Chromium's flags for WebGL without a GPU (SwiftShader, which it wants chosen explicitly), on a
// machine whose network reaches nothing but the page.
export function chromiumArgs() {
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return args;
}

export const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The page served as scripts/web.sh serves it (scripts/serve.py), on 127.0.0.1 at `port` (0: a
// free one).
export function serve(dir, port = 0) {
  return new Promise((resolve, reject) => {
    const script = path.join(here, '../../scripts/serve.py');
    const server = spawn('python3', ['-B', '-u', script, dir, '--port', String(port)], { stdio: ['ignore', 'pipe', 'inherit'] });
    server.on('error', reject);
    let out = '';
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const m = /serving (http:\/\/\S+)/.exec(out);
      if (m) resolve({ server, url: m[1] });
    });
    server.on('exit', (code) => reject(new Error(`the page server ended (${code})`)));
  });
}

// A phone's tab: its screen, touch and a mobile Chrome's user agent.
export async function emulatePhone(browser, tab) {
  await tab.emulate({
    viewport: PHONE,
    userAgent: (await browser.userAgent()).replace('HeadlessChrome', 'Chrome').replace(/\(X11;[^)]*\)/, '(Linux; Android 14)') + ' Mobile',
  });
}
