// pack.js STAGE SITE SW: the page's files as served, from the build's staging folder.
//   - the heavy files (pictures, music, fonts, the synthesiser) get their content's hash in
//     their names, so that a server may let browsers keep them for good; files.js maps each
//     plain name to its served one;
//   - the service worker SW is written with the list of files and a version drawn from all
//     their contents: a new build is a new worker, which replaces the old cache once;
//   - text-like files get brotli and gzip twins for servers that send them as they are.
// Unchanged files are left as they are; files no build makes any more are removed.
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

// Served under a content name: fetched by name through files.js, never typed by a person.
const kContentNamed = /^(assets|fonts|synth)\/.*\.(png|mid|woff2|sf2|js)$/;
// Fetched only when a player's action needs them (sound after a first gesture, the whole
// Hangul face when a text box opens): the worker keeps them once they came, not before.
const kOnDemand = /^(synth\/.*\.(sf2|js)|fonts\/.*-input\.woff2)$/;
const kCompressible = /\.(html|js|css|wasm|webmanifest|sf2|mid|txt|json)$/;

function walk(root, dir = root, out = []) {
  for (const e of fs.readdirSync(dir, {withFileTypes: true})) {
    const p = path.join(dir, e.name);
    if (e.isDirectory()) walk(root, p, out);
    else out.push(path.relative(root, p).split(path.sep).join('/'));
  }
  return out;
}

function hash(bytes) { return crypto.createHash('sha256').update(bytes).digest('hex'); }

function contentName(name, digest) {
  const ext = path.posix.extname(name);
  return name.slice(0, -ext.length) + '.' + digest.slice(0, 10) + ext;
}

// Writes `bytes` to `file` unless it already holds them (its time then stays); whether it wrote.
function put(file, bytes) {
  try {
    if (fs.readFileSync(file).equals(bytes)) return false;
  } catch (e) { /* not there yet */ }
  fs.mkdirSync(path.dirname(file), {recursive: true});
  fs.writeFileSync(file, bytes);
  return true;
}

function pack(stage, site, workerTemplate) {
  const served = new Map(); // served name -> bytes
  const names = {}; // plain name -> served name, for content-named files
  const plain = new Map(); // served name -> plain name
  for (const name of walk(stage).sort()) {
    const bytes = fs.readFileSync(path.join(stage, name));
    const as = kContentNamed.test(name) ? contentName(name, hash(bytes)) : name;
    if (as !== name) names[name] = as;
    served.set(as, bytes);
    plain.set(as, name);
  }
  // The page's own references to such files (its preloads) name them as served.
  let html = served.get('index.html').toString('utf8');
  for (const [name, as] of Object.entries(names)) html = html.split(`"${name}"`).join(`"${as}"`);
  served.set('index.html', Buffer.from(html));
  const files = Buffer.from(`// Made by the build: each file's name as served.\n'use strict';\n` +
                            `const SiteFiles = Object.freeze(${JSON.stringify(names, null, 1)});\n`);
  served.set('files.js', files);

  const list = [...served.keys()].sort();
  const version = hash(Buffer.concat(list.map((n) => Buffer.concat([Buffer.from(n + '\0'), served.get(n)])))).slice(0, 16);
  const onDemandName = (n) => kOnDemand.test(plain.get(n) || n);
  const core = list.filter((n) => !onDemandName(n));
  const onDemand = list.filter(onDemandName);
  const template = fs.readFileSync(workerTemplate, 'utf8');
  const worker = template.replace('/* FILES */', () => JSON.stringify({version, core, onDemand}, null, 1));
  if (worker === template) throw new Error(`${workerTemplate} has no /* FILES */ to fill`);
  served.set('sw.js', Buffer.from(worker));

  const keep = new Set();
  for (const [name, bytes] of served) {
    const changed = put(path.join(site, name), bytes);
    keep.add(name);
    if (!kCompressible.test(name)) continue;
    const twins = [name + '.br', name + '.gz'].filter((t) => fs.existsSync(path.join(site, t)));
    if (!changed && twins.length) {
      for (const t of twins) keep.add(t);
      continue;
    }
    const br = zlib.brotliCompressSync(bytes, {params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 11,
                                                         [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length}});
    const gz = zlib.gzipSync(bytes, {level: 9});
    // A twin that saves little is not worth a second file.
    if (br.length < bytes.length * 0.9) { put(path.join(site, name + '.br'), br); keep.add(name + '.br'); }
    if (gz.length < bytes.length * 0.9) { put(path.join(site, name + '.gz'), gz); keep.add(name + '.gz'); }
    // (a file that compresses badly keeps no twin; a stale one is removed below)
  }
  for (const name of fs.existsSync(site) ? walk(site) : [])
    if (!keep.has(name)) fs.rmSync(path.join(site, name));
  return {version, files: list.length};
}

module.exports = {pack};

if (require.main === module) {
  const [stage, site, worker] = process.argv.slice(2);
  if (!worker) {
    console.error('usage: pack.js STAGE SITE SW');
    process.exit(2);
  }
  const {version, files} = pack(stage, site, worker);
  console.log(`the page: ${files} files, version ${version}`);
}
