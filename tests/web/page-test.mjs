// Drives the web build in Debian's headless Chromium as a 1080x2280 phone with touch: the page
// boots to the running world without a console error, a touch drag on the lower screen walks the
// digger, walking up to a hole digs it and raises Sand, and a reload keeps the sand.
// Usage: node page-test.mjs BUILD_DIR SCREENSHOT.png (scripts/web-test.sh runs it).
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [buildDir, screenshotPath] = process.argv.slice(2);
if (!buildDir || !screenshotPath) {
  console.error('usage: node page-test.mjs BUILD_DIR SCREENSHOT.png');
  process.exit(2);
}

// The phone: 360x760 CSS pixels at a pixel ratio of 3 is a 1080x2280 screen.
const PHONE = { width: 360, height: 760, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// World 1's first hole lies north-north-east of the start, at (1.4, 3.7).
const HOLE = [1.4, 3.7];
const TIMEOUT_MS = 60000;

let failures = 0;
const consoleLines = []; // the page's console, shown when something fails
function check(ok, what, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
  if (!ok) failures++;
}

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
function serve(root) {
  const server = http.createServer((req, res) => {
    const name = path.normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^([/\\])+/, '');
    const file = path.join(root, name);
    if (!file.startsWith(path.resolve(root) + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function waitFor(page, what, predicate, arg, timeout = TIMEOUT_MS) {
  const start = Date.now();
  for (;;) {
    const value = await page.evaluate(predicate, arg).catch(() => null);
    if (value) return value;
    if (Date.now() - start > timeout) throw new Error(`timed out waiting for ${what}`);
    await sleep(20);
  }
}

// The world is running when the main procedure has started the world and the loading mask is gone.
const worldRunning = () => {
  if (!window.Module || !Module.calledRun || !Module.quarnState) return null;
  const s = Module.quarnState();
  return s.procedure === 'ProcedureMain' && s.status === 'START' && s.loading && !s.loading.active ? s : null;
};
const state = (page) => page.evaluate(() => Module.quarnState());

const root = path.resolve(buildDir);
const server = await serve(root);
const url = `http://127.0.0.1:${server.address().port}/quarn.html`;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quarn-chromium-'));
const args = [
  '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
  // WebGL 2 without a GPU: ANGLE on SwiftShader, Chromium's software renderer.
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args, defaultViewport: null });

try {
  const page = await browser.newPage();
  await page.emulate({ viewport: PHONE, userAgent: (await browser.userAgent()).replace('Headless', '') + ' Mobile' });
  const errors = [];
  page.on('console', (msg) => {
    const text = msg.text();
    consoleLines.push(`${msg.type()}: ${text}`);
    if (msg.type() === 'error' || /\[(error|critical)\]/.test(text)) errors.push(text);
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('requestfailed', (request) => errors.push(`request failed: ${request.url()}`));

  // Boot.
  const loadStart = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  await waitFor(page, 'the game to start', () => window.Module && Module.calledRun);
  const started = Date.now();
  const booted = await waitFor(page, 'the running world', worldRunning);
  check(true, 'boots to the running world', `${((Date.now() - loadStart) / 1000).toFixed(1)} s from load, ` +
        `${((Date.now() - started) / 1000).toFixed(1)} s after the pack was in`);
  const firstFrame = await page.evaluate(() => Module.quarnFirstFrameMs());
  console.log(`first frame: ${firstFrame.toFixed(0)} ms after the pack was in`);
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(canvas[1] > canvas[0], 'the canvas is portrait', canvas.join('x'));

  // Frame time of the running game, standing still.
  await page.evaluate(() => Module.quarnFrameTime());
  await sleep(3000);
  const frames = await page.evaluate(() => Module.quarnFrameTime());
  console.log(`frame: ${frames.meanMs.toFixed(2)} ms mean over ${frames.frames} frames (${(frames.frames / 3).toFixed(1)} fps)`);

  // Touch drags on the lower screen, towards the hole, until the digger is in reach of it.
  // Frames of a software-rendered headless browser are slow and uneven, so each drag is short:
  // down, across and up arrive together and the digger takes a step of a frame or two, aimed
  // afresh from where the last one ended.
  const cdp = await page.createCDPSession();
  const touch = (type, touchPoints) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  const from = booted.player.pos;
  const finger = { x: PHONE.width / 2, y: PHONE.height * 0.75 };
  const track = [];
  let player = booted.player;
  const distance = (p) => Math.hypot(p.pos[0] - HOLE[0], p.pos[2] - HOLE[1]);
  for (let drag = 0; drag < 80 && distance(player) > 1.7; drag++) {
    const dx = HOLE[0] - player.pos[0];
    const dz = HOLE[1] - player.pos[2];
    const len = Math.hypot(dx, dz);
    await Promise.all([
      touch('touchStart', [{ x: finger.x, y: finger.y, id: 1 }]),
      touch('touchMove', [{ x: finger.x + 40 * dx / len, y: finger.y - 40 * dz / len, id: 1 }]),
      touch('touchEnd', []),
    ]);
    player = await waitFor(page, 'the step to end', () => {
      const p = Module.quarnState().player;
      return p.isMove ? null : p;
    }, undefined, 20000);
    track.push(player.pos.map((v) => +v.toFixed(2)));
  }
  const moved = Math.hypot(player.pos[0] - from[0], player.pos[2] - from[2]);
  check(moved > 1, 'a touch drag on the lower screen moves the digger', `${moved.toFixed(2)} units`);
  check(distance(player) <= 1.75, 'the digger walks up to the hole', `${distance(player).toFixed(2)} units away`);

  // Standing by the hole it digs; the sand flies to it.
  const dug = await waitFor(page, 'sand from the hole', () => {
    const s = Module.quarnState();
    return s.user.Sand > 0 ? s : null;
  }, undefined, 120000).catch(() => null);
  check(dug !== null, 'digging a hole raises Sand', dug ? `Sand ${dug.user.Sand}` : `Sand stayed 0; the digger: ${JSON.stringify(track)}`);
  await sleep(1500); // the last drops land
  const sand = (await state(page)).user.Sand;
  await waitFor(page, 'the saves to reach IndexedDB', () => Module.quarnSavesSettled());
  await page.screenshot({ path: screenshotPath });

  // Reload: the game reads its saves back from IndexedDB.
  await page.reload({ waitUntil: 'load' });
  const again = await waitFor(page, 'the running world after the reload', worldRunning);
  check(again.user.Sand >= sand && sand > 0, 'after a reload the sand is still there',
        `Sand ${sand} before, ${again.user.Sand} after`);

  // The first finger steers; a second finger changes nothing; a cancelled touch (a system
  // gesture taking over) ends the drag.
  const cdp2 = await page.createCDPSession();
  const touch2 = (type, touchPoints) => cdp2.send('Input.dispatchTouchEvent', { type, touchPoints });
  const first = { x: finger.x, y: finger.y, id: 1 };
  await touch2('touchStart', [first]);
  await touch2('touchMove', [{ ...first, x: first.x - 40 }]);
  const west = await waitFor(page, 'the digger to walk west', () => {
    const p = Module.quarnState().player;
    return p.isMove && p.forward[0] < -0.9 ? p : null;
  }, undefined, 20000).catch(() => null);
  const second = { x: PHONE.width * 0.8, y: PHONE.height * 0.4, id: 2 };
  await touch2('touchStart', [{ ...first, x: first.x - 40 }, second]);
  await touch2('touchMove', [{ ...first, x: first.x - 40 }, { ...second, y: second.y - 100 }]);
  await sleep(600);
  const still = (await state(page)).player;
  check(west !== null && still.isMove && still.forward[0] < -0.9, 'a second finger is ignored',
        `forward ${JSON.stringify(still.forward)}`);
  await touch2('touchCancel', []);
  const stopped = await waitFor(page, 'the digger to stop', () => !Module.quarnState().player.isMove, undefined, 20000)
    .catch(() => false);
  check(stopped, 'a cancelled touch ends the drag');

  check(errors.length === 0, 'no console error', errors.slice(0, 5).join(' | '));
} catch (error) {
  check(false, String(error.message || error));
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
if (failures) {
  console.log('--- the page\'s console, last 40 lines ---\n' + consoleLines.slice(-40).join('\n'));
}
console.log(failures ? `web test: ${failures} failed` : 'web test: all passed');
process.exit(failures ? 1 : 0);
