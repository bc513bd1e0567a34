// The browser build in Debian's Chromium (headless, WebGL2 through SwiftShader): it starts and draws
// the title card, takes touches, fires a volley, keeps its save across a reload, pauses in a hidden
// tab, and the bot plays level 1 to its end. Screenshots go to the output folder.
//   VOLLEYRA_WEB_BUILD   the served folder (default build/web)
//   VOLLEYRA_WEB_OUT     where screenshots and timings go (default build/web-test)
'use strict';
const { test, before, after } = require('node:test');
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
  page.on('console', (m) => {
    const text = m.text();
    if (/abort|exception|uncaught|RuntimeError/i.test(text)) problems.push(`console: ${text}`);
  });
  page.firstFrameMs = await loadGame(page, query);
  return page;
}

async function loadGame(page, query, reload = false) {
  const started = Date.now();
  if (reload) await page.reload();
  else await page.goto(`${origin}/volleyra.html${query}`);
  await page.waitForFunction(() => window.Module && Module.calledRun && Module._volleyra_frames() > 0,
                             { timeout: 90000, polling: 50 });
  return Date.now() - started;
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
async function touch(page, points, holdMs = 150) {
  const cdp = await page.target().createCDPSession();
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [points[0]] });
  for (const p of points.slice(1)) {
    await sleep(holdMs);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [p] });
  }
  await sleep(holdMs);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

before(async () => {
  assert.ok(fs.existsSync(path.join(buildDir, 'volleyra.html')), `no browser build in ${buildDir} (scripts/build-web)`);
  fs.mkdirSync(outDir, { recursive: true });
  server = await serve(buildDir);
  origin = `http://127.0.0.1:${server.address().port}`;
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
                '--autoplay-policy=no-user-gesture-required', '--mute-audio'];
  // Chromium's sandbox cannot start as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  browser = await puppeteer.launch({ executablePath: chromium, headless: true, args });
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

test('a drag from the launcher fires a volley that ends the turn; the save survives a reload', async () => {
  const page = await openGame('?level=1&seed=3');
  assert.equal(await page.evaluate(() => Module._volleyra_turns_ended()), 0);
  // Press on the board, pull back (down) and a little aside, let go: the balls fly up the board.
  // The launcher listens only once the fight's opening has played, so early drags do nothing.
  const from = BOARD;
  let ended = false;
  for (let attempt = 0; attempt < 12 && !ended; ++attempt) {
    await sleep(1500);
    await touch(page, [from, { x: from.x + 8, y: from.y + 40 }, { x: from.x + 16, y: from.y + 80 },
                       { x: from.x + 24, y: from.y + 120 }]);
    await sleep(500);
    await page.screenshot({ path: path.join(outDir, 'volley.png') });
    for (let i = 0; i < 10 && !ended; ++i) {
      ended = await page.evaluate(() => Module._volleyra_turns_ended() >= 1);
      if (!ended) await sleep(500);
    }
  }
  assert.ok(ended, 'no drag fired a volley that ended its turn');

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

test('a hidden tab pauses the game; showing it again resumes', async () => {
  const page = await openGame('?level=1&seed=5');
  await sleep(500);
  // What the page does on visibilitychange, which a headless tab never sees.
  await page.evaluate(() => Module._volleyra_set_hidden(1));
  const f0 = await frames(page);
  await sleep(1000);
  assert.equal(await frames(page), f0, 'the game ran on in a hidden tab');
  await page.evaluate(() => Module._volleyra_set_hidden(0));
  await waitFor(page, (n) => Module._volleyra_frames() > n, 'frames resumed', 10000, f0);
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

test('no page raised an error, aborted or failed a request', () => {
  assert.deepEqual(problems, []);
});
