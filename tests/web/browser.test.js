// The browser build in Debian's Chromium (headless, WebGL2 through SwiftShader): it starts and draws
// the title card, takes touches, fires a volley (and none for a cancelled touch), keeps its save
// across a reload, pauses in a hidden tab, and the bot plays level 1 to its end. On a phone over a
// slow link it loads within its budget, draws a fight at phone density about as fast as at 1x,
// and keeps real time at 10 fps; a broken IndexedDB or a second tab loses no progress silently;
// it installs, plays offline, and a bad address option never stops it. Screenshots and the
// measured figures (timings.json) go to the output folder.
//   VOLLEYRA_WEB_BUILD   the served folder (default build/web)
//   VOLLEYRA_WEB_OUT     where screenshots and timings go (default build/web-test)
'use strict';
const { test, before, after, afterEach } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const { serve } = require('./serve.js');

const repo = path.resolve(__dirname, '..', '..');
const buildDir = process.env.VOLLEYRA_WEB_BUILD || path.join(repo, 'build', 'web');
const outDir = process.env.VOLLEYRA_WEB_OUT || path.join(repo, 'build', 'web-test');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';

// A phone in portrait, a little wider than the game's 9:16 so the letterbox shows: the frame is
// 360 x 640 CSS pixels with 20-pixel black bars left and right.
const VIEW = { width: 400, height: 640, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
const FRAME = { x: 20, y: 0, w: 360, h: 640 };
const at = (u, v) => ({ x: FRAME.x + u * FRAME.w, y: FRAME.y + v * FRAME.h });
// A point on the board, above the launcher, where a drag starts.
const BOARD = at(0.5, 0.62);

let server, browser, origin;
const problems = [];  // uncaught errors, aborts and failed requests, from every page
const timings = {};

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function openGame(query = '') {
  const page = await browser.newPage();
  await page.setViewport(VIEW);
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('requestfailed', (r) => problems.push(`request failed: ${r.url()}`));
  page.on('response', (r) => { if (r.status() >= 400) problems.push(`HTTP ${r.status()}: ${r.url()}`); });
  watch(page);
  page.firstFrameMs = await loadGame(page, query);
  return page;
}

// Console lines of a page, kept for the test to read; faults and audio warnings are problems.
function watch(page) {
  page.consoleLines = [];
  page.on('console', (m) => {
    const text = m.text();
    page.consoleLines.push(text);
    if (/abort|exception|uncaught|RuntimeError/i.test(text)) problems.push(`console: ${text}`);
    if (/AudioContext was not allowed/i.test(text)) problems.push(`audio started before a gesture: ${text}`);
  });
}

async function loadGame(page, query, reload = false) {
  const started = Date.now();
  if (reload) await page.reload();
  else await page.goto(`${origin}/volleyra.html${query}`);
  await page.waitForFunction(() => window.Module && Module.calledRun && Module._volleyra_frames() > 0,
                             { timeout: 90000, polling: 50 });
  const firstFrame = Date.now() - started;
  // The title card draws before the rest of the code is in; a player's touch waits for it.
  await page.waitForFunction(() => Module.volleyraWhole(), { timeout: 30000, polling: 50 });
  return firstFrame;
}

const frames = (page) => page.evaluate(() => Module._volleyra_frames());

// The screen as the player sees it, from a real screenshot: the colours at some CSS points, and
// where the title card's colours are (the Story button's blue, the title's gold) in the frame
// above the launcher. Found by colour, not by place, so a new layout of the card still passes.
async function look(page, points, name) {
  const png = await page.screenshot({ path: path.join(outDir, `${name}.png`) });
  return page.evaluate(async (b64, pts, frame) => {
    const img = new Image();
    img.src = `data:image/png;base64,${b64}`;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const at = pts.map((p) => Array.from(g.getImageData(Math.round(p.x), Math.round(p.y), 1, 1).data));
    const h = Math.round(frame.h * 0.8);
    const d = g.getImageData(frame.x, frame.y, frame.w, h).data;
    const blue = { n: 0, x: 0, y: 0 };
    let gold = 0;
    for (let i = 0; i < d.length; i += 4) {
      const [r, gr, b] = [d[i], d[i + 1], d[i + 2]];
      if (b > 180 && b > r + 80) {
        blue.n++;
        blue.x += (i / 4) % frame.w;
        blue.y += Math.floor(i / 4 / frame.w);
      }
      if (r > 200 && gr > 150 && b < 110) gold++;
    }
    const area = frame.w * h;
    // A coarse picture of the whole frame (9 x 16 cells, mean RGB) to compare screens by.
    const all = g.getImageData(frame.x, frame.y, frame.w, frame.h).data;
    const grid = [];
    for (let gy = 0; gy < 16; ++gy) {
      for (let gx = 0; gx < 9; ++gx) {
        let r = 0, gr = 0, b = 0, n = 0;
        for (let y = Math.floor((gy * frame.h) / 16); y < Math.floor(((gy + 1) * frame.h) / 16); y += 2) {
          for (let x = Math.floor((gx * frame.w) / 9); x < Math.floor(((gx + 1) * frame.w) / 9); x += 2) {
            const i = (y * frame.w + x) * 4;
            r += all[i]; gr += all[i + 1]; b += all[i + 2]; ++n;
          }
        }
        grid.push([r / n, gr / n, b / n]);
      }
    }
    return {
      at,
      grid,
      blueShare: blue.n / area,
      goldShare: gold / area,
      blueCentre: blue.n ? { x: frame.x + blue.x / blue.n, y: frame.y + blue.y / blue.n } : null,
    };
  }, Buffer.from(png).toString('base64'), points, FRAME);
}

const isBlack = ([r, g, b]) => r + g + b < 10;
const brightness = (grid) => grid.reduce((s, [r, g, b]) => s + (r + g + b) / 3, 0) / grid.length;
const difference = (a, b) =>
  a.reduce((s, p, i) => s + (Math.abs(p[0] - b[i][0]) + Math.abs(p[1] - b[i][1]) + Math.abs(p[2] - b[i][2])) / 3, 0) / a.length;

async function waitFor(page, fn, what, timeout, arg) {
  try {
    await page.waitForFunction(fn, { timeout, polling: 200 }, arg);
  } catch {
    await page.screenshot({ path: path.join(outDir, `failed-${what.replace(/\W+/g, '-')}.png`) });
    assert.fail(`timed out waiting until ${what}`);
  }
}

// Touches through the DevTools protocol, each step a separate event as a finger makes them.
// The finger ends with `last`: touchEnd lifts it, touchCancel is the system taking it away.
async function touch(page, points, holdMs = 150, last = 'touchEnd') {
  const cdp = await page.target().createCDPSession();
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [points[0]] });
  for (const p of points.slice(1)) {
    await sleep(holdMs);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [p] });
  }
  await sleep(holdMs);
  await cdp.send('Input.dispatchTouchEvent', { type: last, touchPoints: [] });
  await cdp.detach();
}

before(async () => {
  assert.ok(fs.existsSync(path.join(buildDir, 'volleyra.html')), `no browser build in ${buildDir} (scripts/build-web)`);
  fs.mkdirSync(outDir, { recursive: true });
  server = await serve(buildDir);
  origin = `http://127.0.0.1:${server.address().port}`;
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--mute-audio'];
  // Chromium's sandbox cannot start as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  browser = await puppeteer.launch({ executablePath: chromium, headless: true, args });
});

// A test that failed half-way leaves no page behind to hold the save's lock for the next.
afterEach(async () => {
  for (const p of await browser.pages()) if (!p.isClosed() && p.url() !== 'about:blank') await p.close();
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  fs.writeFileSync(path.join(outDir, 'timings.json'), JSON.stringify(timings, null, 2) + '\n');
  console.log(`browser timings: ${JSON.stringify(timings)}`);
});

test('the title card is drawn letterboxed through WebGL2, and a tap on Story leaves it for the next screen', async () => {
  const page = await openGame('?seed=7');
  timings.firstFrameMs = page.firstFrameMs;
  const gl = await page.evaluate(() => ({
    webgl2: typeof WebGL2RenderingContext !== 'undefined' && GLctx instanceof WebGL2RenderingContext,
    error: GLctx.getError(),
  }));
  assert.deepEqual(gl, { webgl2: true, error: 0 });

  const f0 = await frames(page);
  const t0 = Date.now();
  await sleep(3000);
  const f1 = await frames(page);
  timings.framesPerSecond = Math.round((10 * (f1 - f0) * 1000) / (Date.now() - t0)) / 10;
  assert.ok(f1 > f0, 'frames stopped');

  const title = await look(page, [{ x: 5, y: 320 }, { x: VIEW.width - 5, y: 320 }], 'title');
  assert.ok(title.at.every(isBlack), `letterbox bars are not black: ${title.at}`);
  assert.ok(title.blueShare > 0.01, `no Story button on the title card (${title.blueShare})`);
  assert.ok(title.goldShare > 0.002, `no gold title on the title card (${title.goldShare})`);

  await touch(page, [title.blueCentre]);
  // The title card fades out and the next screen (the story's first page) is drawn in its place.
  for (let i = 0; ; ++i) {
    const now = await look(page, [], 'after-story');
    if (difference(now.grid, title.grid) > 25 && brightness(now.grid) > 25) break;
    assert.ok(i < 60, 'the title card stayed, or nothing was drawn after it, after a tap on Story');
    await sleep(500);
  }
  assert.equal(await page.evaluate(() => GLctx.getError()), 0);
  await page.close();
});

test('a cancelled touch fires nothing, a drag fires a volley that ends the turn; the save survives a reload', async () => {
  const page = await openGame('?level=1&seed=3');
  assert.equal(await page.evaluate(() => Module._volleyra_turns_ended()), 0);
  // The launcher listens once the fight's opening has played.
  await waitFor(page, () => Module._volleyra_aiming() === 1, 'the launcher waits for an aim', 60000);
  // Press on the board, pull back (down) and a little aside: the dots show the aim.
  const from = BOARD;
  const pull = [from, { x: from.x + 8, y: from.y + 40 }, { x: from.x + 16, y: from.y + 80 }, { x: from.x + 24, y: from.y + 120 }];
  // The system takes the touch mid-aim (its own gesture, a call): no volley.
  await touch(page, pull, 150, 'touchCancel');
  await sleep(1500);
  assert.deepEqual(await page.evaluate(() => [Module._volleyra_aiming(), Module._volleyra_turns_ended()]), [1, 0],
                   'a cancelled touch fired the volley');
  // The same drag, let go: the balls fly up the board and the turn ends.
  await touch(page, pull);
  await waitFor(page, () => Module._volleyra_aiming() === 0, 'the drag fired a volley', 5000);
  await sleep(500);
  await page.screenshot({ path: path.join(outDir, 'volley.png') });
  await waitFor(page, () => Module._volleyra_turns_ended() >= 1, 'the volley ended its turn', 60000);

  // Saved progress reaches IndexedDB and comes back after a reload.
  await waitFor(page, () => FS.analyzePath('/save/prefs.json').exists && !Module.volleyraSaving,
                'prefs.json was saved', 30000);
  const saved = await page.evaluate(() => FS.readFile('/save/prefs.json', { encoding: 'utf8' }));
  assert.ok(JSON.parse(saved), 'prefs.json is not JSON');
  await loadGame(page, '', true);
  const reloaded = await page.evaluate(() =>
    FS.analyzePath('/save/prefs.json').exists ? FS.readFile('/save/prefs.json', { encoding: 'utf8' }) : null);
  assert.ok(reloaded, 'prefs.json is gone after a reload');
  // Progress (the whole numbers) comes back as it was; texts may be restamped at launch, but stay.
  const before = JSON.parse(saved), afterReload = JSON.parse(reloaded);
  assert.deepEqual(afterReload.ints, before.ints);
  assert.deepEqual(Object.keys(afterReload.strings || {}).sort(), Object.keys(before.strings || {}).sort());
  await page.close();
});

test('a hidden tab pauses the game, showing it again resumes, and the browser\'s back is the game\'s back key', async () => {
  const page = await openGame('?level=1&seed=5');
  await sleep(500);
  // What the page does on visibilitychange, which a headless tab never sees.
  await page.evaluate(() => Module._volleyra_set_hidden(1));
  const f0 = await frames(page);
  await sleep(1000);
  assert.equal(await frames(page), f0, 'the game ran on in a hidden tab');
  await page.evaluate(() => Module._volleyra_set_hidden(0));
  await waitFor(page, (n) => Module._volleyra_frames() > n, 'frames resumed', 10000, f0);

  // The browser's back button is the game's back key: the page stays, the game gets Escape.
  const url = page.url();
  await page.evaluate(() => {
    window.backPresses = 0;
    const press = Module._volleyra_press_back;
    Module._volleyra_press_back = () => { ++window.backPresses; press(); };
  });
  await page.goBack();
  await waitFor(page, () => window.backPresses === 1, 'back reached the game', 5000);
  assert.equal(page.url(), url);
  const f1 = await frames(page);
  await waitFor(page, (n) => Module._volleyra_frames() > n, 'the game runs on after back', 5000, f1);
  await page.close();
});

test('the bot plays level 1 to its end', async () => {
  const page = await openGame('?bot=1&level=1&seed=1');
  const started = Date.now();
  await sleep(4000);
  await page.screenshot({ path: path.join(outDir, 'bot-fight.png') });
  await waitFor(page, () => Module._volleyra_outcome() !== 0, 'level 1 was decided', 240000);
  timings.level1Seconds = Math.round((Date.now() - started) / 100) / 10;
  timings.level1Outcome = (await page.evaluate(() => Module._volleyra_outcome())) > 0 ? 'won' : 'lost';
  timings.level1Turns = await page.evaluate(() => Module._volleyra_turns_ended());
  assert.ok(timings.level1Turns > 0);
  await sleep(1500);
  await page.screenshot({ path: path.join(outDir, 'bot-end.png') });
  await page.close();
});

// A mid-range phone on a slow mobile link: 390 x 844 CSS pixels at 3x, 1.6 Mbps down, 150 ms round
// trips, the processor four times slower. A fresh profile: nothing cached, no service worker.
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const SLOW_LINK = { offline: false, latency: 150, download: 1.6e6 / 8, upload: 0.75e6 / 8 };
// What the build holds, so that it never grows back; timings.json keeps the figures themselves.
// Bytes are exact, so their limit is the aim (450 KB) less a margin; the first frame's 3 s aim
// leaves room here for a loaded machine, whose processor the phone's fourfold slowdown multiplies;
// the density ratio (0.75-1 here: the buffer's density follows the frames; a loaded machine makes it
// noisy) holds at 0.7, above the 0.55-0.66 of a density chosen by the probe alone.
const PHONE_BUDGET = { bytes: 400 * 1024, firstFrameMs: 4500, densityFpsRatio: 0.7 };

async function fightFps(page, seconds = 3) {
  const f0 = await frames(page), t0 = Date.now();
  await sleep(seconds * 1000);
  return ((await frames(page)) - f0) * 1000 / (Date.now() - t0);
}

test('on a phone over a slow link it loads within budget, then fights as fast at phone density as at 1x', async () => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  watch(page);
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  await page.setViewport(PHONE);
  const cdp = await page.target().createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: SLOW_LINK.latency,
                                                       downloadThroughput: SLOW_LINK.download, uploadThroughput: SLOW_LINK.upload });
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  const sent = {};
  let counting = true;
  cdp.on('Network.responseReceived', (e) => { sent[e.requestId] = { url: e.response.url, bytes: 0 }; });
  cdp.on('Network.loadingFinished', (e) => { if (counting && sent[e.requestId]) sent[e.requestId].bytes = e.encodedDataLength; });
  const started = Date.now();
  await page.goto(`${origin}/volleyra.html?seed=7`);
  await page.waitForFunction(() => window.Module && Module.calledRun && Module._volleyra_frames() > 0, { timeout: 90000, polling: 20 });
  timings.phoneFirstFrameMs = Date.now() - started;
  counting = false;
  const files = Object.values(sent);
  timings.phoneBytes = files.reduce((n, f) => n + f.bytes, 0);
  timings.phoneFiles = Object.fromEntries(files.map((f) => [path.basename(new URL(f.url).pathname), f.bytes]));
  // The rest of the code comes while the title card stands; the game never waited for it.
  await page.waitForFunction(() => Module.volleyraWhole(), { timeout: 30000, polling: 20 });
  timings.phoneWholeCodeMs = Date.now() - started;
  assert.equal(await page.evaluate(() => Module.volleyraDeferredWaits), 0, 'the title card waited for the rest of the code');
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await sleep(1500);
  await page.screenshot({ path: path.join(outDir, 'phone.png') });

  // A fight with balls in the air, at the phone's density and then at 1x.
  await page.goto(`${origin}/volleyra.html?bot&level=1&seed=1`);
  await page.waitForFunction(() => Module.calledRun && Module._volleyra_turns_ended() >= 1, { timeout: 90000, polling: 200 });
  const buffer = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  const fps3 = await fightFps(page);
  await page.screenshot({ path: path.join(outDir, 'phone-fight.png') });
  await page.setViewport({ ...PHONE, deviceScaleFactor: 1 });
  await sleep(500);
  const fps1 = await fightFps(page);
  timings.sampleBudget = await page.evaluate(() => Module.volleyraSampleBudget || 0);
  timings.multisampling = await page.evaluate(() => Module.volleyraMultisampling !== false);
  timings.fightFps = { density3: Math.round(fps3 * 10) / 10, density1: Math.round(fps1 * 10) / 10, buffer3: buffer.join('x') };
  timings.fightFpsRatio = Math.round((100 * fps3) / fps1) / 100;
  // The drawing buffer stops at 2x (sharp on the phone, not 2.25 times the pixels for nothing),
  // lower on a GPU that cannot fill that many, never below 1x.
  assert.ok(buffer[0] >= 390 && buffer[0] <= 780 && Math.abs(buffer[1] / buffer[0] - 844 / 390) < 0.01, `${buffer}`);
  assert.ok(timings.fightFpsRatio >= PHONE_BUDGET.densityFpsRatio, `the fight runs at ${fps3.toFixed(1)} fps at 3x, ${fps1.toFixed(1)} at 1x`);

  // Held sideways: the portrait game turned a quarter, at full length, with a hint to turn the phone.
  const beforeTurn = await page.evaluate(() => [Module._volleyra_game_seconds(), Module._volleyra_turns_ended()]);
  await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await sleep(800);
  const turned = await page.evaluate(() => {
    const r = Module.canvas.getBoundingClientRect();
    return { turned: document.body.classList.contains('turned'), w: r.width, h: r.height, hint: document.getElementById('notice').textContent };
  });
  await page.screenshot({ path: path.join(outDir, 'landscape.png') });
  assert.ok(turned.turned && Math.round(turned.w) === 844 && Math.round(turned.h) === 390, JSON.stringify(turned));
  assert.match(turned.hint, /upright/);
  // Upright again, the same fight goes on in a buffer of the upright shape.
  await page.setViewport(PHONE);
  await sleep(800);
  const upright = await page.evaluate(() => [Module._volleyra_game_seconds(), Module._volleyra_turns_ended(),
                                             Module.canvas.width, Module.canvas.height]);
  await page.screenshot({ path: path.join(outDir, 'upright-again.png') });
  assert.ok(upright[0] > beforeTurn[0] && upright[1] >= beforeTurn[1], `the fight restarted: ${beforeTurn} then ${upright}`);
  assert.ok(Math.abs(upright[3] / upright[2] - 844 / 390) < 0.01, `${upright}`);
  // A desktop window keeps the letterboxed portrait frame. Dropping touch emulation makes the
  // browser load the page afresh, so this is a new desktop page: its fight shows the HUD and the
  // bricks only once the monster's entrance is over, so wait for its first turn to end.
  await page.setViewport({ width: 1280, height: 800, deviceScaleFactor: 1, isMobile: false, hasTouch: false });
  await page.waitForFunction(() => window.Module && Module.calledRun && Module._volleyra_turns_ended() >= 1, { timeout: 90000, polling: 200 });
  await page.screenshot({ path: path.join(outDir, 'desktop.png') });
  assert.equal(await page.evaluate(() => document.body.classList.contains('turned')), false);
  await context.close();
  // Within budget (the aim is 450 KB and 3 s).
  assert.ok(timings.phoneBytes <= PHONE_BUDGET.bytes, `a phone downloads ${timings.phoneBytes} bytes before the first frame`);
  assert.ok(timings.phoneFirstFrameMs <= PHONE_BUDGET.firstFrameMs, `the first frame took ${timings.phoneFirstFrameMs} ms on the phone profile`);
});

test('at a forced 10 frames a second the game keeps real time', async () => {
  const page = await browser.newPage();
  await page.setViewport(VIEW);
  watch(page);
  await page.evaluateOnNewDocument(() => {
    window.requestAnimationFrame = (cb) => setTimeout(() => cb(performance.now()), 100);
  });
  page.firstFrameMs = await loadGame(page, '?level=1&seed=2');
  await sleep(1000);
  const clocks = () => page.evaluate(() => [Module._volleyra_game_seconds(), Module._volleyra_fixed_seconds(), performance.now() / 1000]);
  const [g0, p0, w0] = await clocks();
  await sleep(4000);
  const [g1, p1, w1] = await clocks();
  timings.gameSecondsPerWallSecondAt10fps = Math.round((1000 * (g1 - g0)) / (w1 - w0)) / 1000;
  timings.physicsSecondsPerWallSecondAt10fps = Math.round((1000 * (p1 - p0)) / (w1 - w0)) / 1000;
  for (const rate of [timings.gameSecondsPerWallSecondAt10fps, timings.physicsSecondsPerWallSecondAt10fps])
    assert.ok(rate >= 0.95 && rate <= 1.05, `game seconds per wall second: ${rate}`);
  await page.close();
});

test('with IndexedDB missing, refusing or never answering, the game starts within 3 s and says once that progress is not kept', async () => {
  const breaks = {
    missing: () => { Object.defineProperty(window, 'indexedDB', { value: undefined }); },
    refusing: () => {
      IDBFactory.prototype.open = function () {
        const req = {};
        setTimeout(() => { req.error = new DOMException('refused', 'InvalidStateError'); if (req.onerror) req.onerror({}); }, 10);
        return req;
      };
    },
    silent: () => { IDBFactory.prototype.open = function () { return {}; }; },
  };
  timings.savesBrokenFirstFrameMs = {};
  for (const [how, broken] of Object.entries(breaks)) {
    const page = await browser.newPage();
    await page.setViewport(VIEW);
    watch(page);
    page.on('pageerror', (e) => problems.push(`page error (${how}): ${e.message}`));
    await page.evaluateOnNewDocument(broken);
    const ms = await loadGame(page, '?seed=3&sandbox-store=1');
    timings.savesBrokenFirstFrameMs[how] = ms;
    assert.ok(ms <= 3000, `${how}: the first frame took ${ms} ms`);
    await waitFor(page, () => /not be kept/.test(document.getElementById('notice').textContent), `${how}: the player was told`, 3000);
    // Progress made now still plays (in memory), and the player is told only once.
    await page.evaluate(() => Module._volleyra_add_coins(3));
    await sleep(300);
    assert.equal(page.consoleLines.filter((l) => /progress will not be kept/.test(l)).length, 1, how);
    await page.close();
  }
});

test('two tabs: one owns the save, the other takes it over on request, and every coin earned in either is kept', async () => {
  const coins = (p) => p.evaluate(() => Module._volleyra_coins());
  // The coins are in the save file and its copy to IndexedDB has finished.
  const saved = (p, n) => waitFor(p, (n) => {
    if (!FS.analyzePath('/save/prefs.json').exists || Module.volleyraSaving) return false;
    return JSON.parse(FS.readFile('/save/prefs.json', { encoding: 'utf8' })).ints.COINS === n;
  }, 'the save reached IndexedDB', 10000, n);
  const a = await openGame('?seed=8&sandbox-store=1');
  const start = await coins(a);
  await a.evaluate(() => Module._volleyra_add_coins(5));
  await saved(a, start + 5);

  const b = await browser.newPage();
  await b.setViewport(VIEW);
  watch(b);
  await b.goto(`${origin}/volleyra.html?seed=9&sandbox-store=1`);
  await waitFor(b, () => document.getElementById('owner').style.display === 'flex', 'the second tab says the game is open elsewhere', 20000);
  assert.equal(await b.evaluate(() => Module.calledRun === true), false, 'the second tab plays without owning the save');
  await b.click('#ownerButton');
  await b.waitForFunction(() => Module.calledRun && Module._volleyra_frames() > 0, { timeout: 30000, polling: 50 });
  assert.equal(await coins(b), start + 5, 'the second tab did not get the first tab\'s coins');
  await waitFor(a, () => document.getElementById('owner').style.display === 'flex', 'the first tab stepped aside', 5000);
  await b.evaluate(() => Module._volleyra_add_coins(7));
  await saved(b, start + 12);

  // Back to the first tab: it reloads and owns the save again, with both tabs' coins.
  await a.bringToFront();
  await Promise.all([a.waitForNavigation(), a.click('#ownerButton')]);
  await a.waitForFunction(() => window.Module && Module.calledRun && Module._volleyra_frames() > 0, { timeout: 30000, polling: 50 });
  assert.equal(await coins(a), start + 12);
  await waitFor(b, () => document.getElementById('owner').style.display === 'flex', 'the second tab stepped aside', 5000);
  await b.close();
  await a.close();
});

test('installable, and after one visit the game reloads and plays offline', async () => {
  // The browser's own profile: a private window can install nothing.
  const page = await browser.newPage();
  await page.setViewport(VIEW);
  watch(page);
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  await loadGame(page, '?seed=4');
  await waitFor(page, () => navigator.serviceWorker.controller !== null, 'the service worker took the page', 30000);
  const cdp = await page.target().createCDPSession();
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const manifest = await page.evaluate(() => fetch('volleyra.webmanifest').then((r) => r.json()));
  assert.equal(manifest.orientation, 'portrait');

  await page.setOfflineMode(true);
  await loadGame(page, '', true);
  assert.ok((await frames(page)) > 0);
  await page.setOfflineMode(false);
  await page.close();
});

test('a bad or unknown address option is named and left out; the rest works, and ?help lists them', async () => {
  const page = await openGame('?foo=1&level=abc&lang=fr&bot=search&seed=4&help');
  const ignored = page.consoleLines.filter((l) => /ignored the address option/.test(l));
  for (const named of ['foo', 'level=abc', 'lang=fr']) assert.ok(ignored.some((l) => l.includes(named)), `${named} not named: ${ignored}`);
  assert.equal(ignored.length, 3, ignored.join('\n'));
  const help = await page.evaluate(() => [document.getElementById('help').style.display, document.getElementById('helpText').textContent]);
  assert.equal(help[0], 'flex');
  assert.match(help[1], /\?level=N/);
  await page.click('#helpClose');
  const f0 = await frames(page);
  await waitFor(page, (n) => Module._volleyra_frames() > n + 10, 'the game plays on', 10000, f0);
  await page.close();
});

test('a share goes to the browser\'s own share sheet: shared earns the reward, closed earns nothing', async () => {
  for (const [how, answer, earns] of [['shared', 'resolve', true], ['closed', 'abort', false]]) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(VIEW);
    watch(page);
    await page.evaluateOnNewDocument((answer) => {
      navigator.share = (data) => {
        window.shared = data;
        return answer === 'resolve' ? Promise.resolve() : Promise.reject(new DOMException('closed', 'AbortError'));
      };
    }, answer);
    await loadGame(page, '?seed=6');
    const before = await page.evaluate(() => Module._volleyra_coins());
    await page.goto(`${origin}/volleyra.html?seed=6&screen=share`);
    await waitFor(page, () => window.shared !== undefined, `${how}: the share sheet was asked`, 20000);
    const shared = await page.evaluate(() => window.shared);
    assert.match(shared.url, /id=/, how);
    await sleep(1000);
    const after = await page.evaluate(() => Module._volleyra_coins());
    assert.equal(after > before, earns, `${how}: ${before} -> ${after} coins`);
    await context.close();
  }
});

test('no page raised an error, aborted or failed a request', () => {
  assert.deepEqual(problems, []);
});
