// web_budget.js SITE [RUNS [ASSETS RENDER]]: the browser build's budget, measured in the distribution's headless
// Chromium on a local server: the time from navigation to the intro's first paint, and the bytes
// transferred before it, on the local server and on a household link; what a second visit
// fetches; the CPU of the page's renderer while the board sits idle (the music silent, no gesture
// having let it start), soon after arriving and a minute later, the GPU process's and the
// browser's apart, and beside it the floor: a bare page that changes its canvas as the board
// does; then every file of the page by size, as stored and as sent (its compressed twin).
// With ASSETS (the drawn pieces) and RENDER (the desktop's bench/music_render), the level of the
// title's piece as the page plays it beside the desktop's, over the same first seconds.
// Figures only, no verdict: the budget is a first paint within 1 s on the household link after
// at most 1 MB, 5 MB for the whole site, nothing fetched again on a second visit, half a percent
// of a core idle.
'use strict';
const fs = require('fs');
const path = require('path');
const {serve} = require('../src/web/tools/serve.js');
const {launch} = require('../tests/web/browser.js');
const {toBoardSilently, toTitleMusic, musicLevel} = require('../tests/web/steps.js');

const [site, runsArg, assets, render] = process.argv.slice(2);
const {execFileSync} = require('child_process');
const kLevelSeconds = 20;
// Long enough that the processes' CPU times, counted in hundredths of a second, tell 0.05 % apart.
const kIdleSeconds = 40;
const kIdleSettleSeconds = 10;
// A later window on the same board: by then the engines have compiled and optimised the code
// that runs at each of the board's ticks, which at three ticks a second takes over a minute.
const kIdleLateSeconds = 90;
const runs = Number(runsArg || 5);
const mb = (n) => (n / 1e6).toFixed(2) + ' MB';

// `link`: a slower network to emulate ({download bytes/s, latency ms}), or none.
async function once(browser, url, link) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setCacheEnabled(false);
  if (link) await page.emulateNetworkConditions({download: link.download, upload: link.download, latency: link.latency});
  await page.setViewport({width: 1024, height: 768});
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName('omok-intro-painted').length > 0, {timeout: 30000});
  // Let the later loads finish, to see what came after the paint.
  await new Promise((r) => setTimeout(r, 3000));
  const r = await page.evaluate(() => {
    const paint = performance.getEntriesByName('omok-intro-painted')[0].startTime;
    const nav = performance.getEntriesByType('navigation')[0];
    const files = [{name: 'index.html', bytes: nav.transferSize, end: nav.responseEnd}];
    for (const e of performance.getEntriesByType('resource'))
      files.push({name: new URL(e.name).pathname.slice(1), bytes: e.transferSize, end: e.responseEnd});
    return {paint, files};
  });
  await context.close();
  return r;
}

// Every process's CPU time in seconds, from the browser's own account of its processes.
async function processCpu(browser) {
  const session = await browser.target().createCDPSession();
  const {processInfo} = await session.send('SystemInfo.getProcessInfo');
  await session.detach();
  return processInfo;
}

// The renderer that runs `page`: the one whose CPU time grows while the page spins for a moment.
// The browser keeps other renderers (spare ones, its own pages) that are no part of the game.
async function rendererOf(browser, page) {
  const before = await processCpu(browser);
  await page.evaluate(() => { for (const end = performance.now() + 400; performance.now() < end;); });
  const after = await processCpu(browser);
  const grown = after.filter((p) => p.type === 'renderer').map((p) => {
    const was = before.find((b) => b.id === p.id);
    return {id: p.id, by: p.cpuTime - (was ? was.cpuTime : 0)};
  }).sort((a, b) => b.by - a.by);
  if (!grown.length || grown[0].by < 0.2) throw new Error("cannot tell the page's renderer from the others");
  return grown[0].id;
}

// The share of a core each process kind uses over `seconds` from now: the renderer that runs the
// page, the GPU process (which composites what the renderer hands it), the browser and the other
// renderers, apart. A process that started or ended meanwhile counts for nothing.
async function cpuShares(browser, renderer, seconds) {
  const start = await processCpu(browser), t0 = Date.now();
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const end = await processCpu(browser), wall = (Date.now() - t0) / 1000;
  const share = (which) => 100 * end.filter(which).reduce((sum, p) => {
    const was = start.find((s) => s.id === p.id);
    return sum + (was ? p.cpuTime - was.cpuTime : 0);
  }, 0) / wall;
  return {renderer: share((p) => p.id === renderer), gpu: share((p) => p.type === 'GPU'),
          browser: share((p) => p.type === 'browser'),
          others: share((p) => p.type === 'renderer' && p.id !== renderer)};
}

// The shares over `seconds` with the game screen idle on the board, from `kIdleSettleSeconds`
// after arriving (its pictures in) and again from `kIdleLateSeconds`.
async function idleOnBoard(browser, url, seconds) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: 1024, height: 768});
  await page.goto(url);
  await toBoardSilently(page);
  const arrived = Date.now();
  const renderer = await rendererOf(browser, page);
  const after = (s) => new Promise((r) => setTimeout(r, Math.max(0, arrived + s * 1000 - Date.now())));
  await after(kIdleSettleSeconds);
  const early = await cpuShares(browser, renderer, seconds);
  await after(kIdleLateSeconds);
  const late = await cpuShares(browser, renderer, seconds);
  await context.close();
  return {early, late};
}

// What the browser itself costs for changes like the board's at rest: a bare page whose canvas,
// the board's size and drawn as the game's is, changes a small square at each of the board's
// ticks (a 400 ms timer, as the board's four fall together, and a 1 s clock, started at once),
// and nothing more. The floor beneath the game's figure on this machine.
const kBareBoard = `<!doctype html><canvas width="540" height="520"></canvas><script>
const g = document.querySelector('canvas').getContext('2d', {desynchronized: true, alpha: false});
let n = 0;
const tick = (ms, x) => setTimeout(() => { g.fillStyle = ++n % 2 ? '#c00' : '#00c'; g.fillRect(x, 200, 32, 32); tick(ms, x); }, ms);
tick(400, 100); tick(1000, 300);
</script>`;
async function bareBoardFloor(browser, seconds) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: 1024, height: 768});
  await page.setContent(kBareBoard);
  const renderer = await rendererOf(browser, page);
  await new Promise((r) => setTimeout(r, kIdleSettleSeconds * 1000));
  const shares = await cpuShares(browser, renderer, seconds);
  await context.close();
  return shares;
}

// A first visit left to fill the service worker's cache, then a reload: what reached the server.
async function secondVisit(browser, server) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(server.url);
  await page.waitForFunction(async () => navigator.serviceWorker.controller &&
                             (await caches.keys()).some((k) => k.startsWith('omok-')), {timeout: 30000, polling: 100});
  const from = server.log.length;
  await page.reload();
  await page.waitForFunction(() => performance.getEntriesByName('omok-intro-painted').length > 0, {timeout: 30000});
  await new Promise((r) => setTimeout(r, 2000));
  const seen = server.log.slice(from);
  await context.close();
  return {requests: seen.length, bytes: seen.reduce((s, r) => s + r.bytes, 0)};
}

// The title's piece as the page plays it: the mean square of its first seconds, sampled as it
// plays; with the file's name.
async function pageLevel(browser, server) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(server.url);
  await page.waitForFunction(() => performance.getEntriesByName('omok-intro-painted').length > 0, {timeout: 30000});
  await toTitleMusic(page, 60000);
  const sampled = await musicLevel(page, kLevelSeconds);
  await context.close();
  return sampled;
}

const db = (meanSquare) => 10 * Math.log10(meanSquare);

(async () => {
  const server = await serve(site, 0);
  const chromium = await launch();
  const results = [];
  const slow = [];
  let idle = null, floor = null;
  // Besides the local server as it is, a household link: 10 Mbit/s, 40 ms.
  const link = {download: 10e6 / 8, latency: 40};
  let visit, level;
  try {
    for (let i = 0; i < runs; ++i) results.push(await once(chromium.browser, server.url));
    for (let i = 0; i < Math.min(runs, 3); ++i) slow.push(await once(chromium.browser, server.url, link));
    idle = await idleOnBoard(chromium.browser, server.url, kIdleSeconds);
    floor = await bareBoardFloor(chromium.browser, kIdleSeconds);
    visit = await secondVisit(chromium.browser, server);
    if (assets && render && fs.existsSync(render)) level = await pageLevel(chromium.browser, server);
    else console.log("(no desktop renderer: the music's level is not compared)");
  } finally {
    await chromium.close();
    await server.close();
  }
  const paints = results.map((r) => r.paint).sort((a, b) => a - b);
  const before = results.map((r) => r.files.filter((f) => f.end <= r.paint).reduce((s, f) => s + f.bytes, 0));
  console.log(`first paint of the intro, ${runs} runs: median ${paints[Math.floor(runs / 2)].toFixed(0)} ms, ` +
              `slowest ${paints[runs - 1].toFixed(0)} ms (budget 1000 ms)`);
  console.log(`transferred before it: ${mb(Math.max(...before))} (budget 1 MB)`);
  const slowPaints = slow.map((r) => r.paint).sort((a, b) => a - b);
  const slowBefore = slow.map((r) => r.files.filter((f) => f.end <= r.paint).reduce((s, f) => s + f.bytes, 0));
  console.log(`on a 10 Mbit/s link with 40 ms latency, ${slow.length} runs: median ` +
              `${slowPaints[Math.floor(slow.length / 2)].toFixed(0)} ms, slowest ${slowPaints[slow.length - 1].toFixed(0)} ms ` +
              `after ${mb(Math.max(...slowBefore))} (budget 1000 ms after 1 MB)`);
  console.log(`second visit (the service worker's cache): ${visit.requests} requests to the server, ` +
              `${visit.bytes} bytes (budget 0)`);
  if (level) {
    const out = execFileSync(render, [path.join(assets, level.file.toLowerCase()), String(kLevelSeconds)], {encoding: 'utf8'});
    const rms = Number(/^rms ([\d.]+)$/m.exec(out)[1]);
    const page = db(level.meanSquare), desktop = db(rms * rms);
    console.log(`the title's piece (${level.file}), its first ${kLevelSeconds} s: the page ${page.toFixed(1)} dBFS, ` +
                `the desktop ${desktop.toFixed(1)} dBFS (RMS of both channels): ${(page - desktop).toFixed(1)} dB apart (budget 1)`);
  }
  const beside = (s) => `beside it the GPU process ${s.gpu.toFixed(2)} %, the browser ${s.browser.toFixed(2)} %, ` +
                        `the browser's other renderers ${s.others.toFixed(2)} %`;
  for (const [from, s] of [[kIdleSettleSeconds, idle.early], [kIdleLateSeconds, idle.late]])
    console.log(`renderer CPU idle on the board, music silent, over ${kIdleSeconds} s from ${from} s on it: ` +
                `${s.renderer.toFixed(2)} % of a core (budget 0.5 %); ${beside(s)}`);
  console.log(`  the floor: a bare page whose canvas changes as the board's does at rest: ${floor.renderer.toFixed(2)} % ` +
              `of a core; ${beside(floor)}`);
  const last = results[results.length - 1];
  console.log('\nfetched in the last run (before / after the first paint):');
  for (const f of last.files.sort((a, b) => a.end - b.end))
    console.log(`  ${f.end <= last.paint ? 'before' : 'after '}  ${String(f.bytes).padStart(9)}  ${f.name}`);
  console.log('\nthe page by file (as stored, as sent compressed):');
  const list = [];
  const size = (p) => (fs.existsSync(p) ? fs.statSync(p).size : Infinity);
  const walk = (dir) => {
    for (const e of fs.readdirSync(dir, {withFileTypes: true})) {
      const p = path.join(dir, e.name);
      if (e.isDirectory()) walk(p);
      else if (!/\.(br|gz)$/.test(e.name))
        list.push({name: path.relative(site, p), bytes: size(p), sent: Math.min(size(p), size(p + '.br'), size(p + '.gz'))});
    }
  };
  walk(site);
  list.sort((a, b) => b.bytes - a.bytes);
  for (const f of list) console.log(`  ${String(f.bytes).padStart(9)}  ${String(f.sent).padStart(9)}  ${f.name}`);
  const stored = list.reduce((s, f) => s + f.bytes, 0);
  const sent = list.reduce((s, f) => s + f.sent, 0);
  console.log(`  ${String(stored).padStart(9)}  ${String(sent).padStart(9)}  in all`);
  console.log(`\nthe whole site: ${mb(stored)} as stored, ${mb(sent)} as sent (budget 5 MB)`);
})().catch((e) => {
  console.error(e.stack || e.message);
  process.exit(1);
});
