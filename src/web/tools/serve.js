// serve.js FOLDER [PORT]: serves the page's folder on this machine only (127.0.0.1), plain
// static files with their types; PORT 0 takes a free one. Prints the address. Also a module:
// serve(folder, port) resolves to {url, close}.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.woff2': 'font/woff2', '.ico': 'image/vnd.microsoft.icon', '.bmp': 'image/bmp',
  '.mid': 'audio/midi', '.sf2': 'application/octet-stream', '.txt': 'text/plain; charset=utf-8',
};

function serve(folder, port) {
  const root = path.resolve(folder);
  const server = http.createServer((req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch (e) {
      res.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    // Only files inside the folder: the resolved path must stay under it.
    const file = path.resolve(root, '.' + path.posix.normalize(name));
    if (file !== root && !file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.stat(file, (err, st) => {
      if (err || !st.isFile()) {
        res.writeHead(404, {'Content-Type': 'text/plain'}).end('not found');
        return;
      }
      res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                          'Content-Length': st.size, 'Cache-Control': 'no-cache'});
      if (req.method === 'HEAD') return res.end();
      fs.createReadStream(file).pipe(res);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      resolve({url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((r) => server.close(r))});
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
