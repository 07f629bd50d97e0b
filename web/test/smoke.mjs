// The page in a real browser. Serves the built page on 127.0.0.1, opens it in headless Chromium (the
// one on PATH, or BR_CHROMIUM) on a new, empty profile, taps to play, waits for the game's "run
// started", checks that the sound came on with the tap and that the canvas draws at the device pixel
// ratio, writes a screenshot, hides the page (which flushes the preferences to IndexedDB), and opens
// the page again in a new browser on the same profile to see them come back.
//
//   node web/test/smoke.mjs PAGE_DIR SCREENSHOT.png
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

const [pageDir, screenshot] = process.argv.slice(2);
if (!pageDir || !screenshot) {
  console.error('usage: node web/test/smoke.mjs PAGE_DIR SCREENSHOT.png');
  process.exit(2);
}
const timeoutMs = 120000; // software WebGL on two cores is slow to start

function findChromium() {
  if (process.env.BR_CHROMIUM) return process.env.BR_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {}
    }
  }
  throw new Error('no chromium on PATH: install Debian\'s chromium or set BR_CHROMIUM to a Chromium');
}

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };
function serve(folder) {
  const dir = path.resolve(folder);
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '');
    const file = path.resolve(dir, name);
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The machine's network is closed: no background connections; a new, empty profile. Chromium will
// not start as root without --no-sandbox, which turns its protection off: only then is it passed.
const root = process.getuid?.() === 0;
const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
               '--disable-component-update', '--disable-sync', ...(root ? ['--no-sandbox'] : [])];

async function open(profile, url, log) {
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(), headless: true, args: flags, chromiumSandbox: !root,
    viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true,
  });
  const page = context.pages()[0] || (await context.newPage());
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('page error: ' + e.message));
  await page.goto(url);
  return { context, page };
}

async function waitForLine(log, text, what) {
  const deadline = Date.now() + timeoutMs;
  while (!log.some((l) => l.includes(text))) {
    const failed = log.find((l) => l.startsWith('page error') || l.includes('Aborted('));
    if (failed) throw new Error(`${what}: ${failed}\n${log.join('\n')}`);
    if (Date.now() > deadline) throw new Error(`${what}: no "${text}" in ${timeoutMs / 1000} s; the page said:\n${log.join('\n')}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

const prefsFile = '/persist/beadrunner/prefs.json';
const server = await serve(pageDir);
const url = `http://127.0.0.1:${server.address().port}/beadrunner.html`;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'beadrunner-chromium-'));
const results = [];
let failed = 0;
function check(ok, what) {
  results.push(`${ok ? 'passed' : 'FAILED'}: ${what}`);
  if (!ok) failed++;
}
try {
  const log = [];
  let { context, page } = await open(profile, url, log);
  await waitForLine(log, 'scene "game" loaded', 'the game scene');
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight,
             ratio: window.devicePixelRatio };
  });
  check(canvas.width === Math.round(canvas.cssWidth * canvas.ratio) &&
        canvas.height === Math.round(canvas.cssHeight * canvas.ratio) && canvas.ratio === 2 &&
        canvas.cssHeight >= canvas.cssWidth,
        `the canvas draws ${canvas.width} x ${canvas.height} pixels for ${canvas.cssWidth} x ${canvas.cssHeight} ` +
        `CSS pixels at a pixel ratio of ${canvas.ratio}, portrait`);

  const box = await page.locator('#canvas').boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height * 0.6);
  await waitForLine(log, 'run started', 'the run after the tap');
  check(true, 'a tap starts the run ("run started")');
  const audio = await page.evaluate(async () => {
    const contexts = Module.beadrunnerAudioContexts || [];
    for (let i = 0; i < 50 && contexts.some((c) => c.state !== 'running'); i++)
      await new Promise((r) => setTimeout(r, 100));
    return contexts.map((c) => c.state);
  });
  check(audio.length > 0 && audio.every((s) => s === 'running'), `sound is on after the tap (audio contexts: ${audio.join(', ') || 'none'})`);
  await page.waitForTimeout(1500);
  await page.screenshot({ path: screenshot });
  check(fs.statSync(screenshot).size > 1000, `screenshot written to ${screenshot}`);

  // Hiding the page flushes the preferences, which go on to IndexedDB.
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await page.waitForFunction(() => (Module.beadrunnerStorageSynced || 0) > 0, null, { timeout: timeoutMs });
  const saved = await page.evaluate((f) => Module.beadrunnerReadFile(f), prefsFile);
  check(saved !== null && JSON.parse(saved) !== null, `hiding the page saved the preferences (${(saved || '').trim().replace(/\s+/g, ' ')})`);
  await context.close();

  const again = [];
  ({ context, page } = await open(profile, url, again));
  await waitForLine(again, 'scene "game" loaded', 'the game scene, the second time');
  const restored = await page.evaluate((f) => Module.beadrunnerReadFile(f), prefsFile);
  check(restored === saved, 'a new browser on the same profile reads the same preferences back from IndexedDB');
  await context.close();
} catch (e) {
  check(false, e.message);
} finally {
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
for (const r of results) console.log(r);
console.log(`smoke test: ${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
