// Drives the web app in Debian's headless Chromium as a phone (412x915 CSS pixels at a pixel
// ratio of 2.625, touch, a notch), the app served by web/serve.py from the dist folder as
// scripts/web.sh serves it. One browser, several checks:
// - a missing or truncated pack ends in a message that says so and a retry button that works;
// - the page boots to the running world without a console error, the game's information lines
//   at the console's log level, and the canvas shows the game (many colours, not black);
// - the top bar and the gear lie inside the notch's safe area; a phone turned on its side is
//   asked to turn back, and the UI, scaled to the shorter side, keeps its top bar under a third;
// - a touch drag walks the digger to a hole, digging raises Sand, and a tab killed right after
//   the pickup was saved keeps it; a second finger changes nothing and a cancelled touch stops;
// - with the server stopped, a reload starts the game from the service worker's copy.
// It prints the first visit's bytes, the time from navigation to the running world and the
// frame rate: figures, not checks (speed is held by the benchmarks).
// Usage: node page-test.mjs DIST_DIR SCREENSHOT_DIR SERVE_SCRIPT (scripts/web-test.sh runs it).
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import puppeteer from 'puppeteer-core';

const [distDir, shotDir, serveScript] = process.argv.slice(2);
if (!distDir || !shotDir || !serveScript) {
  console.error('usage: node page-test.mjs DIST_DIR SCREENSHOT_DIR SERVE_SCRIPT');
  process.exit(2);
}

// The phone: 412x915 CSS pixels at 2.625 is a 1081x2402 screen; the notch and the home bar.
const PHONE = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
const NOTCH = { top: 48, bottom: 34, left: 0, right: 0 };
const TURNED = { width: 915, height: 412, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: true };
const TURNED_NOTCH = { top: 0, bottom: 21, left: 48, right: 0 };
// World 1's first hole lies north-north-east of the start, at (1.4, 3.7).
const HOLE = [1.4, 3.7];
const TIMEOUT_MS = 90000;

let failures = 0;
const consoleLines = []; // the pages' consoles, shown when something fails
function check(ok, what, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
  if (!ok) failures++;
}
const figure = (what, value) => console.log(`     ${what}: ${value}`);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The app's own server, on a free port; resolves once it listens.
function startServer() {
  const child = spawn('python3', [serveScript, distDir, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    const lines = readline.createInterface({ input: child.stdout });
    lines.once('line', (line) => {
      const m = /^serving (http:\/\/\S+)$/.exec(line);
      if (m) resolve({ child, url: m[1] });
      else reject(new Error(`the server said: ${line}`));
    });
    child.once('exit', (code) => reject(new Error(`the server stopped (${code})`)));
  });
}
function stopServer(server) {
  return new Promise((resolve) => {
    if (server.child.exitCode !== null || server.child.signalCode !== null) return resolve();
    server.child.once('exit', resolve);
    server.child.kill('SIGTERM');
  });
}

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
const layout = (page) => page.evaluate(() => Module.quarnLayout());

// A page of the phone, with the notch's insets where Chromium can emulate them.
async function phonePage(context, insets) {
  const page = await context.newPage();
  await page.emulate({ viewport: PHONE, userAgent: (await browser.userAgent()).replace('Headless', '') + ' Mobile' });
  const cdp = await page.createCDPSession();
  await setInsets(cdp, insets);
  page.on('console', (msg) => consoleLines.push(`${msg.type()}: ${msg.text()}`));
  return { page, cdp };
}
async function setInsets(cdp, insets) {
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
}

// Errors a page reports while `during` runs.
function watchErrors(page) {
  const errors = [];
  page.on('console', (msg) => {
    if (msg.type() === 'error') errors.push(msg.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('requestfailed', (request) => errors.push(`request failed: ${request.url()}`));
  return errors;
}

// Distinct colours (a sample of every 16th pixel) and the mean brightness of a screenshot.
async function looks(page) {
  const png = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (data) => {
    const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${data}`)).blob());
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const g = canvas.getContext('2d');
    g.drawImage(bitmap, 0, 0);
    const px = g.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const colours = new Set();
    let light = 0;
    let n = 0;
    for (let i = 0; i < px.length; i += 64) {
      colours.add((px[i] << 16) | (px[i + 1] << 8) | px[i + 2]);
      light += 0.299 * px[i] + 0.587 * px[i + 1] + 0.114 * px[i + 2];
      n++;
    }
    return { colours: colours.size, brightness: light / n };
  }, png);
}

// Is rect a ([x, y, w, h], pixels from the bottom left) inside rect b?
const inside = (a, b) => a && b && a[0] >= b[0] - 0.5 && a[1] >= b[1] - 0.5 &&
  a[0] + a[2] <= b[0] + b[2] + 0.5 && a[1] + a[3] <= b[1] + b[3] + 0.5;

const server = await startServer();
const url = server.url;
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
  // --- A broken download says what went wrong and its retry works (a context of its own).
  {
    const context = await browser.createBrowserContext();
    const { page } = await phonePage(context, NOTCH);
    const pack = fs.readFileSync(path.join(distDir, 'quarn.data'));
    let mode = 'missing';
    await page.setRequestInterception(true);
    page.on('request', (request) => {
      if (!request.url().endsWith('/quarn.data') || mode === 'whole') {
        request.continue();
      } else if (mode === 'missing') {
        request.respond({ status: 404, contentType: 'text/plain', body: 'Not Found' });
      } else {
        request.respond({ status: 200, contentType: 'application/octet-stream', body: pack.subarray(0, pack.length >> 1) });
      }
    });
    // The message shown once the download gave up, or null when none came.
    const failed = () => waitFor(page, `the message of a ${mode} pack`, () => {
      const status = document.getElementById('status');
      return status.className === 'error' && !document.getElementById('retry').hidden ? status.textContent : null;
    }, undefined, 30000).catch(() => null);
    await page.goto(url, { waitUntil: 'load' });
    const missing = await failed();
    check(/404/.test(missing) && /quarn\.data/.test(missing), 'a missing pack says so and offers a retry', missing || 'no message');
    await sleep(1500); // the other files' downloads have stopped: nothing writes over the message
    await page.screenshot({ path: path.join(shotDir, 'download-error.png') });
    const kept = await page.evaluate(() => document.getElementById('status').textContent);
    check(kept === missing, 'the message stays while the player reads it', kept);
    mode = 'truncated';
    await page.click('#retry');
    const truncated = await failed();
    check(/broke off/.test(truncated) && truncated !== missing, 'a truncated pack says so and offers a retry', truncated || 'no message');
    mode = 'whole';
    await page.click('#retry');
    const recovered = await waitFor(page, 'the running world after a retry', worldRunning).catch(() => null);
    check(recovered !== null, 'a retry with the server back starts the game');
    await context.close();
  }

  // --- The phone with a notch: the first visit.
  let { page, cdp } = await phonePage(browser.defaultBrowserContext(), NOTCH);
  let errors = watchErrors(page);
  const lines = [];
  page.on('console', (msg) => lines.push({ type: msg.type(), text: msg.text() }));
  await cdp.send('Network.enable');
  let wire = 0;
  let raw = 0;
  cdp.on('Network.dataReceived', (e) => { raw += e.dataLength; });
  cdp.on('Network.loadingFinished', (e) => { wire += e.encodedDataLength; });
  const navigated = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  const booted = await waitFor(page, 'the running world', worldRunning);
  const bootSeconds = (Date.now() - navigated) / 1000;
  check(true, 'boots to the running world');
  figure('navigation to the running world', `${bootSeconds.toFixed(1)} s`);
  figure('first visit', `${(raw / 1e6).toFixed(2)} MB of files, ${(wire / 1e6).toFixed(2)} MB sent`);
  const infos = lines.filter((l) => /\[info\]/.test(l.text));
  check(infos.length > 0 && infos.every((l) => l.type === 'log'), 'the game\'s information lines go to the console\'s log',
    `${infos.length} lines, ${infos.filter((l) => l.type !== 'log').length} at another level`);

  // What the player sees: the game, not a black or empty canvas.
  await sleep(1000);
  const seen = await looks(page);
  check(seen.colours >= 64 && seen.brightness > 40, 'the canvas shows the game',
    `${seen.colours} colours, brightness ${seen.brightness.toFixed(0)}`);
  await page.screenshot({ path: path.join(shotDir, 'portrait-notch.png') });

  // The notch: the top bar and the gear inside the safe area, the gear clear of the bar.
  const notched = await layout(page);
  check(inside(notched.topBar, notched.safeArea) && inside(notched.gear, notched.safeArea),
    'the top bar and the gear lie inside the notch\'s safe area',
    `safe ${JSON.stringify(notched.safeArea)}, bar ${JSON.stringify(notched.topBar)}, gear ${JSON.stringify(notched.gear)}`);
  check(notched.gear[1] + notched.gear[3] <= notched.topBar[1] + 0.5, 'the gear sits below the top bar');

  // The frame rate standing still, and whether game time keeps up with it.
  await page.evaluate(() => Module.quarnFrameTime());
  const gameFrom = (await state(page)).time;
  const wallFrom = Date.now();
  await sleep(6000);
  const frames = await page.evaluate(() => Module.quarnFrameTime());
  const gameTook = (await state(page)).time - gameFrom;
  const wallTook = (Date.now() - wallFrom) / 1000;
  const scene = (await layout(page)).scene;
  figure('frames', `${(frames.frames / wallTook).toFixed(1)} a second, the game's own work ${frames.meanMs.toFixed(1)} ms ` +
    `a frame, the scene drawn at ${scene.join('x')} of ${notched.screen.join('x')}`);
  figure('game time', `${gameTook.toFixed(2)} s in ${wallTook.toFixed(2)} s`);

  // Turned on its side: asked to turn back; the UI, scaled to the shorter side, stays small.
  await page.setViewport(TURNED);
  await setInsets(cdp, TURNED_NOTCH);
  const turned = await waitFor(page, 'the turned layout', () => {
    const l = Module.quarnLayout();
    return l.screen[0] > l.screen[1] && l.topBar ? l : null;
  }, undefined, 20000).catch(() => null);
  const asked = await page.evaluate(() => document.documentElement.classList.contains('turned') &&
    getComputedStyle(document.getElementById('turn')).display !== 'none');
  check(asked, 'a phone on its side is asked to turn back');
  check(turned !== null && turned.topBar[3] < turned.screen[1] / 3 && inside(turned.gear, turned.safeArea),
    'on its side the top bar takes under a third of the height, the gear inside the safe area',
    turned ? `bar ${turned.topBar[3].toFixed(0)} of ${turned.screen[1]} px` : 'no layout');
  await page.screenshot({ path: path.join(shotDir, 'landscape.png') });
  await page.setViewport(PHONE);
  await setInsets(cdp, NOTCH);
  await waitFor(page, 'the upright layout', () => Module.quarnLayout().screen[1] > Module.quarnLayout().screen[0], undefined, 20000);

  // Touch drags on the lower screen, towards the hole, until the digger is in reach of it.
  // Frames of a software-rendered headless browser are slow and uneven, so each drag is short:
  // down, across and up arrive together and the digger takes a step of a frame or two, aimed
  // afresh from where the last one ended.
  const touch = (session, type, touchPoints) => session.send('Input.dispatchTouchEvent', { type, touchPoints });
  const from = booted.player.pos;
  const finger = { x: PHONE.width / 2, y: PHONE.height * 0.75 };
  const track = [];
  let player = (await state(page)).player;
  const distance = (p) => Math.hypot(p.pos[0] - HOLE[0], p.pos[2] - HOLE[1]);
  for (let drag = 0; drag < 80 && distance(player) > 1.7; drag++) {
    const dx = HOLE[0] - player.pos[0];
    const dz = HOLE[1] - player.pos[2];
    const len = Math.hypot(dx, dz);
    await Promise.all([
      touch(cdp, 'touchStart', [{ x: finger.x, y: finger.y, id: 1 }]),
      touch(cdp, 'touchMove', [{ x: finger.x + 40 * dx / len, y: finger.y - 40 * dz / len, id: 1 }]),
      touch(cdp, 'touchEnd', []),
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

  // Standing by the hole it digs; the sand flies to it. The moment a pickup is saved the tab
  // is killed, with no page-hide or unload: what reached IndexedDB is all that is left.
  const dug = await waitFor(page, 'sand from the hole', () => {
    const s = Module.quarnState();
    return s.user.Sand > 0 ? s : null;
  }, undefined, 120000).catch(() => null);
  check(dug !== null, 'digging a hole raises Sand', dug ? `Sand ${dug.user.Sand}` : `Sand stayed 0; the digger: ${JSON.stringify(track)}`);
  await page.screenshot({ path: path.join(shotDir, 'dig.png') });
  // The saves are written at most once a second of play, each followed by a copy to IndexedDB:
  // a second after this moment the pickup is written, and once no copy runs or waits any more
  // it is in IndexedDB.
  const [sand, seenAt, playedAt] = await page.evaluate(() => {
    const s = Module.quarnState();
    return [s.user.Sand, performance.now(), s.time];
  });
  await waitFor(page, 'a second of play', (time) => Module.quarnState().time > time + 1.05, playedAt, 20000);
  const savedAt = await waitFor(page, 'the save to reach IndexedDB',
    () => Module.quarnSavesSettled() && performance.now(), undefined, 20000);
  figure('a pickup to its save in IndexedDB', `${(savedAt - seenAt).toFixed(0)} ms`);
  check(errors.length === 0, 'no console error', errors.slice(0, 5).join(' | '));
  const storage = await page.evaluate(() => Module.quarnStorage);
  check(storage === 'persistent' || storage === 'best-effort', 'persistent storage is asked for', storage);
  const controlled = await waitFor(page, 'the service worker', () => navigator.serviceWorker.controller !== null, undefined, 30000)
    .catch(() => false);
  check(controlled, 'the service worker takes the page over');
  await cdp.send('Page.crash').catch(() => {});
  await page.close().catch(() => {});

  ({ page, cdp } = await phonePage(browser.defaultBrowserContext(), NOTCH));
  errors = watchErrors(page);
  await page.goto(url, { waitUntil: 'load' });
  const again = await waitFor(page, 'the running world after the kill', worldRunning);
  check(again.user.Sand >= sand && sand > 0, 'a tab killed right after a pickup keeps it',
    `Sand ${sand} saved, ${again.user.Sand} after`);

  // The first finger steers; a second finger changes nothing; a cancelled touch (a system
  // gesture taking over) ends the drag.
  const first = { x: finger.x, y: finger.y, id: 1 };
  await touch(cdp, 'touchStart', [first]);
  await touch(cdp, 'touchMove', [{ ...first, x: first.x - 40 }]);
  const west = await waitFor(page, 'the digger to walk west', () => {
    const p = Module.quarnState().player;
    return p.isMove && p.forward[0] < -0.9 ? p : null;
  }, undefined, 20000).catch(() => null);
  const second = { x: PHONE.width * 0.8, y: PHONE.height * 0.4, id: 2 };
  await touch(cdp, 'touchStart', [{ ...first, x: first.x - 40 }, second]);
  await touch(cdp, 'touchMove', [{ ...first, x: first.x - 40 }, { ...second, y: second.y - 100 }]);
  await sleep(600);
  const still = (await state(page)).player;
  check(west !== null && still.isMove && still.forward[0] < -0.9, 'a second finger is ignored',
    `forward ${JSON.stringify(still.forward)}`);
  await touch(cdp, 'touchCancel', []);
  const stopped = await waitFor(page, 'the digger to stop', () => !Module.quarnState().player.isMove, undefined, 20000)
    .catch(() => false);
  check(stopped, 'a cancelled touch ends the drag');
  check(errors.length === 0, 'no console error after the kill', errors.slice(0, 5).join(' | '));

  // Offline: the server stops; a reload starts the game from the service worker's copy.
  await stopServer(server);
  await page.reload({ waitUntil: 'load' });
  const offline = await waitFor(page, 'the running world offline', worldRunning).catch(() => null);
  check(offline !== null && offline.user.Sand >= sand, 'with the server stopped a reload starts the game',
    offline ? `Sand ${offline.user.Sand}` : 'it did not start');
  await page.screenshot({ path: path.join(shotDir, 'offline.png') });
} catch (error) {
  check(false, String(error.message || error));
} finally {
  await browser.close();
  await stopServer(server);
  fs.rmSync(profile, { recursive: true, force: true });
}
if (failures) {
  console.log('--- the pages\' consoles, last 40 lines ---\n' + consoleLines.slice(-40).join('\n'));
}
console.log(failures ? `web test: ${failures} failed` : 'web test: all passed');
process.exit(failures ? 1 : 0);
