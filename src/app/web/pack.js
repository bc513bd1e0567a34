// Finishes the browser build in its folder (scripts/build-web runs it after the link):
//   - the web app's files beside the page: manifest, service worker, icons (the SVG, and PNGs
//     drawn from its shapes for browsers that want them);
//   - the service worker's list of files and a build name that changes with any of them;
//   - each file's size as sent, written into the page, so its bar weighs every byte;
//   - brotli and gzip copies beside every text and code file, for servers that send them as they are.
//   node src/app/web/pack.js build/web
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const crypto = require('node:crypto');

const here = __dirname;
const out = process.argv[2];
if (!out || !fs.existsSync(path.join(out, 'volleyra.html'))) {
  console.error('usage: node pack.js BUILD_DIR (with volleyra.html in it)');
  process.exit(2);
}

// The code's second half, when split.js split it: fetched once the title card is drawn.
const DEFERRED = 'volleyra.deferred.wasm';
const split = fs.existsSync(path.join(out, DEFERRED));
const COMPRESSED = ['volleyra.html', 'volleyra.js', 'volleyra.wasm', 'volleyra.data', 'volleyra.webmanifest',
                    'icon.svg', 'sw.js'].concat(split ? [DEFERRED] : []);

function brotli(buf) {
  return zlib.brotliCompressSync(buf, {
    params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
      [zlib.constants.BROTLI_PARAM_LGWIN]: 24,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: buf.length,
    },
  });
}

// --- icons: the SVG's rectangles and circles, drawn with 4 x 4 samples a pixel ---------------------
function parseColour(hex) {
  const v = parseInt(hex.slice(1), 16);
  return [(v >> 16) & 255, (v >> 8) & 255, v & 255];
}

function readIcon(svg) {
  const attrs = (tag) => Object.fromEntries([...tag.matchAll(/([\w-]+)="([^"]*)"/g)].map((m) => [m[1], m[2]]));
  const stops = [...svg.matchAll(/<stop [^>]*>/g)].map((m) => attrs(m[0]));
  const gradient = stops.map((s) => ({ at: Number(s.offset), colour: parseColour(s['stop-color']) }));
  const shapes = [];
  let groupFill = null;
  for (const m of svg.matchAll(/<(rect|circle|g|\/g)\b[^>]*>/g)) {
    const a = attrs(m[0]);
    if (m[1] === 'g') groupFill = a.fill || null;
    else if (m[1] === '/g') groupFill = null;
    else shapes.push({ kind: m[1], ...a, fill: a.fill || groupFill });
  }
  return { gradient, shapes };
}

function inside(s, x, y) {
  if (s.kind === 'circle') return (x - s.cx) ** 2 + (y - s.cy) ** 2 <= s.r ** 2;
  const x0 = Number(s.x || 0), y0 = Number(s.y || 0), w = Number(s.width), h = Number(s.height);
  const r = Number(s.rx || 0);
  if (x < x0 || y < y0 || x > x0 + w || y > y0 + h) return false;
  const dx = Math.max(x0 + r - x, 0, x - (x0 + w - r)), dy = Math.max(y0 + r - y, 0, y - (y0 + h - r));
  return dx * dx + dy * dy <= r * r;
}

function drawIcon(icon, size) {
  const px = Buffer.alloc(size * size * 4);
  const n = 4, scale = 512 / size;
  const shapes = icon.shapes.map((s) => ({ ...s, cx: Number(s.cx), cy: Number(s.cy), r: Number(s.r),
                                            opacity: s.opacity ? Number(s.opacity) : 1,
                                            colour: s.fill.startsWith('url') ? null : parseColour(s.fill) }));
  const sky = (y) => {
    const t = y / 512, [a, b] = icon.gradient;
    const f = Math.min(1, Math.max(0, (t - a.at) / (b.at - a.at)));
    return a.colour.map((c, i) => c + (b.colour[i] - c) * f);
  };
  for (let py = 0; py < size; ++py) {
    for (let pxl = 0; pxl < size; ++pxl) {
      const sum = [0, 0, 0, 0];
      for (let sy = 0; sy < n; ++sy) {
        for (let sx = 0; sx < n; ++sx) {
          const x = (pxl + (sx + 0.5) / n) * scale, y = (py + (sy + 0.5) / n) * scale;
          let c = [0, 0, 0], alpha = 0;
          for (const s of shapes) {
            if (!inside(s, x, y)) continue;
            const colour = s.colour || sky(y);
            c = c.map((v, i) => v * (1 - s.opacity) + colour[i] * s.opacity);
            alpha = alpha + (1 - alpha) * s.opacity;
          }
          for (let i = 0; i < 3; ++i) sum[i] += c[i];
          sum[3] += alpha;
        }
      }
      const o = (py * size + pxl) * 4, k = n * n;
      const a = sum[3] / k;
      for (let i = 0; i < 3; ++i) px[o + i] = a > 0 ? Math.round(sum[i] / k / a) : 0;
      px[o + 3] = Math.round(255 * a);
    }
  }
  return png(size, size, px);
}

const CRC = new Uint32Array(256).map((_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(buf) {
  let c = 0xffffffff;
  for (const b of buf) c = CRC[(c ^ b) & 255] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'ascii');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}
function png(w, h, rgba) {
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(w, 0);
  ihdr.writeUInt32BE(h, 4);
  ihdr.set([8, 6, 0, 0, 0], 8);  // 8-bit RGBA
  const rows = Buffer.alloc(h * (w * 4 + 1));
  for (let y = 0; y < h; ++y) rgba.copy(rows, y * (w * 4 + 1) + 1, y * w * 4, (y + 1) * w * 4);
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', ihdr),
                        chunk('IDAT', zlib.deflateSync(rows, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

// --- smaller scripts: Emscripten's glue and the page's own script, minified ---------------------------
// terser comes with the browser test's packages (scripts/setup-deps web); without it they stay as they are.
function terser() {
  try {
    return require(path.join(here, '..', '..', '..', 'tests', 'web', 'node_modules', 'terser'));
  } catch {
    console.warn('pack.js: no terser (scripts/setup-deps web): the scripts are sent as the link wrote them');
    return null;
  }
}

// The page's script keeps its top-level names (the glue and the test reach them) and its statements
// as written (VOLLEYRA_FILES is filled in below), losing only spaces, comments and local names.
async function minifyScripts(page) {
  const t = terser();
  if (!t) return page;
  const js = path.join(out, 'volleyra.js');
  const glue = await t.minify(fs.readFileSync(js, 'utf8'), { mangle: true, compress: { passes: 2 } });
  fs.writeFileSync(js, glue.code);
  const inline = /<script>([\s\S]*?)<\/script>/;
  const m = page.match(inline);
  if (!m) return page;
  const own = await t.minify(m[1], { mangle: true, compress: false });
  return page.replace(inline, () => `<script>${own.code}</script>`);
}

// --- the folder ------------------------------------------------------------------------------------
async function main() {
  const svg = fs.readFileSync(path.join(here, 'icon.svg'), 'utf8');
  fs.writeFileSync(path.join(out, 'icon.svg'), svg);
  fs.copyFileSync(path.join(here, 'volleyra.webmanifest'), path.join(out, 'volleyra.webmanifest'));
  const icon = readIcon(svg);
  for (const size of [192, 512]) fs.writeFileSync(path.join(out, `icon-${size}.png`), drawIcon(icon, size));

  const html = path.join(out, 'volleyra.html');
  const page = await minifyScripts(fs.readFileSync(html, 'utf8'));
  const FILES_VAR = /var VOLLEYRA_FILES ?= ?[^;]*;/;
  const cached = ['volleyra.html', 'volleyra.js', 'volleyra.wasm', 'volleyra.data', 'volleyra.webmanifest',
                  'icon.svg', 'icon-192.png', 'icon-512.png'].concat(split ? [DEFERRED] : []);
  const hash = crypto.createHash('sha256');
  for (const f of cached) hash.update(f === 'volleyra.html' ? page.replace(FILES_VAR, '') : fs.readFileSync(path.join(out, f)));
  const build = hash.digest('hex').slice(0, 16);

  const sent = {};
  for (const f of ['volleyra.js', 'volleyra.wasm', 'volleyra.data']) sent[f] = brotli(fs.readFileSync(path.join(out, f))).length;
  const files = { js: sent['volleyra.js'], wasm: sent['volleyra.wasm'], data: sent['volleyra.data'],
                  wasmRaw: fs.statSync(path.join(out, 'volleyra.wasm')).size,
                  deferred: split ? brotli(fs.readFileSync(path.join(out, DEFERRED))).length : 0 };
  if (!FILES_VAR.test(page)) throw new Error('volleyra.html has no VOLLEYRA_FILES to fill in');
  fs.writeFileSync(html, page.replace(FILES_VAR, `var VOLLEYRA_FILES = ${JSON.stringify(files)};`));

  const worker = fs.readFileSync(path.join(here, 'sw.js'), 'utf8')
    .replace('__VOLLEYRA_BUILD__', build)
    .replace('__VOLLEYRA_CACHED__', JSON.stringify(cached));
  fs.writeFileSync(path.join(out, 'sw.js'), worker);

  let total = 0;
  for (const f of COMPRESSED) {
    const raw = fs.readFileSync(path.join(out, f));
    const br = brotli(raw), gz = zlib.gzipSync(raw, { level: 9 });
    fs.writeFileSync(path.join(out, `${f}.br`), br);
    fs.writeFileSync(path.join(out, `${f}.gz`), gz);
    if (['volleyra.html', 'volleyra.js', 'volleyra.wasm', 'volleyra.data'].includes(f)) total += br.length;
    console.log(`${f.padEnd(22)} ${String(raw.length).padStart(9)} bytes, ${String(gz.length).padStart(8)} gzip, ${String(br.length).padStart(8)} brotli`);
  }
  console.log(`${'page before it plays'.padEnd(22)} ${String(total).padStart(36)} brotli (build ${build})`);
}

main().catch((e) => {
  console.error(`pack.js: ${e.stack || e.message}`);
  process.exit(1);
});
