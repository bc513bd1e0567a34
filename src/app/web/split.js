// Splits the browser build's code in two (scripts/build-web runs it after the link, before pack.js):
// volleyra.wasm holds what the page runs up to the title card standing idle, and
// volleyra.deferred.wasm the rest (play, bots, shop, ads...), which the page fetches once the
// title card is drawn. Which functions those are is measured, not guessed: the link also writes
// an instrumented build, which runs here in Chromium on a phone-sized page and reports every
// function it called. Without Chromium the code stays whole, and says so.
//   node src/app/web/split.js build/web
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const crypto = require('node:crypto');
const { execFileSync } = require('node:child_process');

const out = process.argv[2];
const orig = path.join(out || '', 'volleyra.wasm.orig');
if (!out || !fs.existsSync(orig)) {
  console.error('usage: node split.js BUILD_DIR (after a link with -sSPLIT_MODULE)');
  process.exit(2);
}
const primary = path.join(out, 'volleyra.wasm');
const deferred = path.join(out, 'volleyra.deferred.wasm');
const stampFile = path.join(out, 'volleyra.split.json');
const IDLE_MS = 2500;  // the title card standing, its animations and first idle frames included

const digest = (file) => crypto.createHash('sha256').update(fs.readFileSync(file)).digest('hex');

// Nothing to do when this link's code was split already (a relink for the page alone rewrites
// volleyra.wasm with the instrumented build, so its digest tells).
function alreadySplit() {
  try {
    const stamp = JSON.parse(fs.readFileSync(stampFile, 'utf8'));
    return stamp.orig === digest(orig) && stamp.primary === digest(primary) &&
           (stamp.deferred === null || stamp.deferred === digest(deferred));
  } catch {
    return false;
  }
}

// The instrumented build, served from a scratch folder, to the title card and a while after it:
// one profile for a first visit and one for a return with a save.
async function profile(instrumented) {
  const puppeteer = require(path.join(__dirname, '..', '..', '..', 'tests', 'web', 'node_modules', 'puppeteer-core'));
  const { serve } = require(path.join(__dirname, '..', '..', '..', 'tests', 'web', 'serve.js'));
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'volleyra-split-'));
  for (const f of ['volleyra.html', 'volleyra.js', 'volleyra.data']) fs.copyFileSync(path.join(out, f), path.join(dir, f));
  fs.copyFileSync(instrumented, path.join(dir, 'volleyra.wasm'));
  const server = await serve(dir);
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--mute-audio'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    // A first visit, then a return with a save, each to the title card standing idle.
    const runs = [];
    for (const visit of ['first', 'return']) {
      if (visit === 'first') await page.goto(`http://127.0.0.1:${server.address().port}/volleyra.html?seed=7`);
      else await page.reload();
      await page.waitForFunction(() => window.Module && Module.calledRun && Module._volleyra_frames() > 0,
                                 { timeout: 120000, polling: 50 });
      await new Promise((r) => setTimeout(r, IDLE_MS));
      if (visit === 'first') {
        await page.waitForFunction(() => FS.analyzePath('/save/prefs.json').exists && !Module.volleyraSaving,
                                   { timeout: 30000, polling: 100 });
      }
      const bytes = await page.evaluate(() => {
        const size = 1 << 20, at = Module._malloc(size);
        const n = Module.asm.__write_profile(at, size);
        return Array.from(HEAPU8.subarray(at, at + n));
      });
      runs.push(Buffer.from(bytes));
    }
    return runs;
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

async function main() {
  if (alreadySplit()) return;
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'volleyra-profile-'));
  try {
    const instrumented = path.join(scratch, 'instrumented.wasm');
    fs.copyFileSync(primary, instrumented);
    let runs = null;
    try {
      runs = await profile(instrumented);
    } catch (e) {
      console.warn(`split.js: the code stays whole, no profile of the title card (${e.message})`);
    }
    for (const f of [deferred, `${deferred}.br`, `${deferred}.gz`]) fs.rmSync(f, { force: true });
    if (runs) {
      const files = runs.map((run, i) => {
        const f = path.join(scratch, `title-${i}.prof`);
        fs.writeFileSync(f, run);
        return f;
      });
      const prof = path.join(scratch, 'title.prof');
      execFileSync('wasm-split', ['--quiet', '--merge-profiles', ...files, '-o', prof], { stdio: 'inherit' });
      execFileSync('wasm-split', ['--all-features', '--quiet', '--split', `--profile=${prof}`, orig,
                                  '-o1', primary, '-o2', deferred], { stdio: 'inherit' });
    } else {
      // The whole code in one file, without the names the split would have needed.
      execFileSync('wasm-opt', ['--all-features', '--strip-debug', orig, '-o', primary], { stdio: 'inherit' });
    }
  } finally {
    fs.rmSync(scratch, { recursive: true, force: true });
  }
  const has = fs.existsSync(deferred);
  fs.writeFileSync(stampFile, JSON.stringify({ orig: digest(orig), primary: digest(primary),
                                               deferred: has ? digest(deferred) : null }) + '\n');
  const size = (f) => fs.statSync(f).size;
  console.log(has ? `split.js: ${size(primary)} bytes before the title card, ${size(deferred)} after it`
                  : 'split.js: one code file');
}

main().catch((e) => {
  console.error(`split.js: ${e.stack || e.message}`);
  process.exit(1);
});
