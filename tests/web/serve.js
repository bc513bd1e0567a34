// A static server for the browser build, on 127.0.0.1 only. It serves files inside one folder and
// nothing else: no listings, no paths that climb out of it. What a phone needs from any host:
//   - the brotli (.br) or gzip (.gz) copy beside a file, when the browser accepts it, with
//     Content-Encoding and Vary: Accept-Encoding, and the file's own Content-Type;
//   - .wasm as application/wasm, so the code compiles while it downloads;
//   - an ETag, so a revisit (and the service worker's copy of the build) costs a round trip only.
//   node serve.js DIR [PORT]      (PORT 0 or absent: any free port; the address is printed)
'use strict';
const http = require('node:http');
const fs = require('node:fs');
const path = require('node:path');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
};

// The encodings the request accepts, best first, among those the folder may hold.
function accepted(header) {
  const ok = new Set();
  for (const part of String(header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.find((p) => p.trim().startsWith('q='));
    if (!q || Number(q.trim().slice(2)) > 0) ok.add(name.trim());
  }
  return [['br', '.br'], ['gzip', '.gz']].filter(([name]) => ok.has(name));
}

function serve(root, port = 0) {
  const base = fs.realpathSync(root);
  const server = http.createServer((req, res) => {
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (rel === '/') rel = '/volleyra.html';
    const file = path.resolve(base, '.' + rel);
    if (!file.startsWith(base + path.sep) || rel.includes('\0') || (req.method !== 'GET' && req.method !== 'HEAD')) {
      res.writeHead(404).end();
      return;
    }
    fs.stat(file, (err, st) => {
      if (err || !st.isFile()) {
        res.writeHead(404).end();
        return;
      }
      let body = file, encoding = null, size = st.size, mtime = st.mtimeMs;
      for (const [name, ext] of accepted(req.headers['accept-encoding'])) {
        try {
          const cst = fs.statSync(file + ext);
          if (cst.isFile() && cst.mtimeMs >= st.mtimeMs) {
            body = file + ext;
            encoding = name;
            size = cst.size;
            mtime = cst.mtimeMs;
            break;
          }
        } catch {
          // no copy in this encoding
        }
      }
      const etag = `"${st.size.toString(36)}-${Math.floor(st.mtimeMs).toString(36)}${encoding ? '-' + encoding : ''}"`;
      const headers = {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        'ETag': etag,
        'Last-Modified': new Date(mtime).toUTCString(),
        'Vary': 'Accept-Encoding',
      };
      if (encoding) headers['Content-Encoding'] = encoding;
      if (req.headers['if-none-match'] === etag) {
        res.writeHead(304, headers).end();
        return;
      }
      headers['Content-Length'] = size;
      res.writeHead(200, headers);
      if (req.method === 'HEAD') res.end();
      else fs.createReadStream(body).pipe(res);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

module.exports = { serve };

if (require.main === module) {
  const dir = process.argv[2];
  const port = Number(process.argv[3] || 0);
  if (!dir) {
    console.error('usage: node serve.js DIR [PORT]');
    process.exit(2);
  }
  serve(dir, port).then((server) => {
    console.log(`Serving ${dir} at http://127.0.0.1:${server.address().port}/volleyra.html (Ctrl-C stops)`);
  }, (err) => {
    console.error(`serve: ${err.message}`);
    process.exit(1);
  });
}
