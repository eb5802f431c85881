// serve.js: what the page's server answers — compressed twins to browsers that take them,
// validators that give a bodiless 304, long caching for content-named files only, nothing
// outside its folder.
'use strict';
const assert = require('assert');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const {serve} = require('../../src/web/tools/serve.js');

const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'omok-serve-'));
const text = 'const x = 1;\n'.repeat(200);
fs.writeFileSync(path.join(folder, 'game.js'), text);
fs.writeFileSync(path.join(folder, 'game.js.br'), zlib.brotliCompressSync(text));
fs.writeFileSync(path.join(folder, 'game.js.gz'), zlib.gzipSync(text));
fs.mkdirSync(path.join(folder, 'assets'));
fs.writeFileSync(path.join(folder, 'assets/title.0123456789.png'), 'png');
fs.writeFileSync(path.join(folder, 'index.html'), '<p>');
fs.writeFileSync(path.join(os.tmpdir(), 'omok-serve-secret'), 'secret');

function get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get(url, {headers}, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks)}));
    }).on('error', reject);
  });
}

(async () => {
  const server = await serve(folder, 0);
  try {
    // [what, path, request headers, status, content encoding, cache control]
    const cases = [
      ['brotli first', 'game.js', {'accept-encoding': 'gzip, br'}, 200, 'br', 'no-cache'],
      ['gzip when brotli is refused', 'game.js', {'accept-encoding': 'br;q=0, gzip'}, 200, 'gzip', 'no-cache'],
      ['plain to who takes neither', 'game.js', {}, 200, undefined, 'no-cache'],
      ['a content-named file kept for good', 'assets/title.0123456789.png', {'accept-encoding': 'br'}, 200, undefined,
       'public, max-age=31536000, immutable'],
      ['the folder is its page', '', {}, 200, undefined, 'no-cache'],
      ['outside the folder: as if inside, where it is not', '..%2fomok-serve-secret', {}, 404, undefined, undefined],
      ['no such file', 'nothing.js', {}, 404, undefined, undefined],
    ];
    for (const [what, name, headers, status, encoding, cache] of cases) {
      const r = await get(server.url + name, headers);
      assert.strictEqual(r.status, status, what);
      assert.strictEqual(r.headers['content-encoding'], encoding, what);
      assert.strictEqual(r.headers['cache-control'], cache, what);
    }
    const plain = await get(server.url + 'game.js');
    assert.strictEqual(plain.body.toString(), text, 'the plain file');
    const br = await get(server.url + 'game.js', {'accept-encoding': 'br'});
    assert.strictEqual(zlib.brotliDecompressSync(br.body).toString(), text, 'the brotli twin');

    // A validator per encoding: a browser that holds the file gets a 304 and no body; one that
    // holds another encoding of it gets the file.
    for (const accept of ['br', 'gzip', '']) {
      const first = await get(server.url + 'game.js', {'accept-encoding': accept});
      assert.ok(first.headers.etag, `no validator (${accept || 'plain'})`);
      const again = await get(server.url + 'game.js', {'accept-encoding': accept, 'if-none-match': first.headers.etag});
      assert.strictEqual(again.status, 304, `held (${accept || 'plain'})`);
      assert.strictEqual(again.body.length, 0, `a 304 with a body (${accept || 'plain'})`);
    }
    const brTag = (await get(server.url + 'game.js', {'accept-encoding': 'br'})).headers.etag;
    assert.strictEqual((await get(server.url + 'game.js', {'if-none-match': brTag})).status, 200, 'another encoding held');
    // A changed file gets another validator.
    const before = (await get(server.url + 'index.html')).headers.etag;
    fs.writeFileSync(path.join(folder, 'index.html'), '<p>changed');
    fs.utimesSync(path.join(folder, 'index.html'), new Date(), new Date(Date.now() + 5000));
    const after = await get(server.url + 'index.html', {'if-none-match': before});
    assert.strictEqual(after.status, 200, 'a changed file answered as held');
    // The log counts the bytes of each body sent.
    const logged = server.log.find((r) => r.path === '/game.js' && r.status === 200 && r.bytes === text.length);
    assert.ok(logged, 'the plain file is not in the log with its size');
    console.log(`${cases.length} requests answered as they should; validators, 304s and the log hold`);
  } finally {
    await server.close();
    fs.rmSync(folder, {recursive: true, force: true});
    fs.rmSync(path.join(os.tmpdir(), 'omok-serve-secret'), {force: true});
  }
})().catch((e) => {
  console.error(e.stack || e.message);
  process.exit(1);
});
