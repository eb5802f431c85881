// serve.js FOLDER [PORT]: serves the page's folder on this machine only (127.0.0.1), plain
// static files with their types; PORT 0 takes a free one. Prints the address. Also a module:
// serve(folder, port) resolves to {url, close, log}: `log` lists each response ({path, status,
// bytes}: bytes of its body as sent), for tests that count what the page fetched.
// A file with a brotli or gzip twin (FILE.br, FILE.gz) is sent as that when the browser takes
// it. Every file has a validator (ETag), so a browser that holds it gets a bodiless 304; a
// file whose name holds its content's hash (name.0123456789.ext) may be kept for good.
'use strict';
const crypto = require('crypto');
const http = require('http');
const fs = require('fs');
const path = require('path');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.woff2': 'font/woff2', '.ico': 'image/vnd.microsoft.icon', '.bmp': 'image/bmp',
  '.png': 'image/png', '.mid': 'audio/midi', '.sf2': 'application/octet-stream', '.txt': 'text/plain; charset=utf-8',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};
const kContentNamed = /\.[0-9a-f]{10}\.[a-z0-9]+$/;
const kForGood = 'public, max-age=31536000, immutable';
// The others may be kept, but are checked again each time (a 304 when unchanged).
const kCheck = 'no-cache';

// The twin to send for a request: the best encoding it takes (q above 0) that has one on disk.
function encodingFor(req, file) {
  const taken = new Set();
  for (const part of String(req.headers['accept-encoding'] || '').split(',')) {
    const [name, ...params] = part.trim().split(';').map((t) => t.trim());
    const q = params.find((p) => p.startsWith('q='));
    if (name && (!q || Number(q.slice(2)) > 0)) taken.add(name);
  }
  for (const [name, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
    if (!taken.has(name)) continue;
    try {
      const st = fs.statSync(file + suffix);
      if (st.isFile()) return {name, file: file + suffix, st};
    } catch (e) { /* no such twin */ }
  }
  return null;
}

// A validator from what the file holds, kept while its size and time stay.
const tags = new Map();
function etagOf(file, st) {
  const key = `${file}:${st.size}:${st.mtimeMs}`;
  if (!tags.has(key)) tags.set(key, '"' + crypto.createHash('sha256').update(fs.readFileSync(file)).digest('hex').slice(0, 20) + '"');
  return tags.get(key);
}

function serve(folder, port) {
  const root = path.resolve(folder);
  const log = [];
  const server = http.createServer((req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch (e) {
      res.writeHead(400).end();
      return;
    }
    const record = (status, bytes) => log.push({path: name, status, bytes});
    if (name.endsWith('/')) name += 'index.html';
    // Only files inside the folder: the resolved path must stay under it.
    const file = path.resolve(root, '.' + path.posix.normalize(name));
    if (file !== root && !file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      record(403, 0);
      return;
    }
    fs.stat(file, (err, st) => {
      if (err || !st.isFile()) {
        res.writeHead(404, {'Content-Type': 'text/plain'}).end('not found');
        record(404, 9);
        return;
      }
      const encoding = encodingFor(req, file);
      const sent = encoding || {file, st};
      const tag = etagOf(sent.file, sent.st).replace(/"$/, encoding ? `-${encoding.name}"` : '"');
      const headers = {'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                       'Cache-Control': kContentNamed.test(file) ? kForGood : kCheck, 'ETag': tag,
                       'Last-Modified': st.mtime.toUTCString(), 'Vary': 'Accept-Encoding'};
      if (encoding) headers['Content-Encoding'] = encoding.name;
      const held = String(req.headers['if-none-match'] || '').split(',').map((t) => t.trim().replace(/^W\//, ''));
      if (held.includes(tag)) {
        res.writeHead(304, headers).end();
        record(304, 0);
        return;
      }
      headers['Content-Length'] = sent.st.size;
      res.writeHead(200, headers);
      if (req.method === 'HEAD') {
        record(200, 0);
        return res.end();
      }
      record(200, sent.st.size);
      fs.createReadStream(sent.file).pipe(res);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      resolve({url: `http://127.0.0.1:${server.address().port}/`, log,
               close: () => new Promise((r) => { server.close(r); server.closeAllConnections(); })});
    });
  });
}

module.exports = {serve};

if (require.main === module) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: serve.js FOLDER [PORT]');
    process.exit(2);
  }
  serve(folder, Number(port || 8023)).then(({url}) => console.log(`토롱오목: ${url}  (Ctrl+C to stop)`),
    (e) => { console.error(`serve.js: ${e.message}`); process.exit(1); });
}
