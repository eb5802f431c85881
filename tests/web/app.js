// app.js SITE STAGE DRAWN: the page as an installed app, in headless Chromium. It checks that
//   - Chromium finds the page installable;
//   - nothing of the synthesiser, and not the whole Hangul face, is fetched before it is needed;
//     then each once;
//   - the music is silent within half a second of the tab hiding, and back when it shows; the
//     page's switch mutes it, and the choice outlives a reload; it is as loud as the desktop's;
//   - a second visit fetches none of the game's files; with the server gone, a reload reaches the
//     title and plays a move;
//   - a new build (STAGE packed anew with one file changed) replaces the old cache once, taking
//     the unchanged content-named files from it;
//   - the pictures the page is served decode to the pixels of those the generators drew (DRAWN);
//   - no console warning or error all the while.
'use strict';
const assert = require('assert');
const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {serve} = require('../../src/web/tools/serve.js');
const {pack} = require('../../src/web/tools/pack.js');
const {launch} = require('./browser.js');
const {sleep, until, introPainted, answer, clickControl, watchConsole, visit, skipIntro, titleToGame, toTitleMusic,
       checkDecoding, musicLevel} = require('./steps.js');

const [site, stage, drawn] = process.argv.slice(2);
const kContentNamed = /\.[0-9a-f]{10}\.[a-z0-9]+$/;

// From the intro's first paint, by keys and clicks, to the game screen with one move answered.
async function introToMove(page) {
  await until(page, 'the intro', () => omokTest.shown().includes('Form7') &&
              performance.getEntriesByName('omok-intro-painted').length > 0);
  await page.keyboard.press('Escape');
  const greeting = await skipIntro(page);
  await answer(page, greeting.title, '확인');
  await until(page, 'the title', () => omokTest.shown().includes('Form2') && !omokTest.shown().includes('Form7'));
  await until(page, 'the title music', () => omokTest.musicPlaying('Form2'), 30000);
  await titleToGame(page);
  await clickControl(page, 'Form1', 'f(5)');
  await until(page, 'the computer\'s answer', () => omokTest.query('Form1', 'computerMoveCount').then((v) => v === '1'));
}

// The worker's cache filled for this build.
async function cached(page, version) {
  return until(page, `the cache of version ${version}`, async (v) => {
    if (!navigator.serviceWorker.controller) return null;
    const keys = await caches.keys();
    return keys.includes('omok-' + v) && keys.length === 1 ? keys : null;
  }, 30000, version);
}

const versionOf = (folder) => /"version": "([0-9a-f]+)"/.exec(fs.readFileSync(path.join(folder, 'sw.js'), 'utf8'))[1];
const fetched = (log, from, test) => log.slice(from).filter((r) => test.test(r.path));
const bytes = (entries) => entries.reduce((s, r) => s + r.bytes, 0);

async function installedAndOffline(browser, complaints) {
  const server = await serve(site, 0);
  let open = true;
  try {
    // Not a private context: Chromium installs nothing from one.
    const context = browser.defaultBrowserContext();
    const page = await visit(context, server.url, complaints, {width: 1024, height: 768});
    await introPainted(page);

    const cdp = await page.createCDPSession();
    const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
    assert.deepStrictEqual(installabilityErrors, [], 'Chromium does not find the page installable');
    const {errors: manifestErrors} = await cdp.send('Page.getAppManifest');
    assert.deepStrictEqual(manifestErrors, [], 'the manifest has faults');
    console.log('installability errors: none; manifest errors: none');

    // Before any gesture: none of the synthesiser, and not the whole of Hangul.
    await cached(page, versionOf(site));
    assert.deepStrictEqual(fetched(server.log, 0, /^\/synth\/.*\.(js|sf2)$|-input\./).map((r) => r.path), [],
                           'fetched before the first gesture or text box');

    // The first key lets the music start: the synthesiser and the soundfont come, once.
    await introToMove(page);
    const sf2 = fetched(server.log, 0, /\.sf2$/);
    assert.strictEqual(sf2.length, 1, `the soundfont fetched ${sf2.length} times`);
    console.log(`soundfont: fetched once after the first gesture, ${sf2[0].bytes} bytes on the wire`);

    // A text box to type into brings the whole of Hangul, once; the box's words are announced.
    await page.keyboard.press('Enter');
    await until(page, 'the cheat box', () => omokTest.boxOpen() && omokTest.boxOpen().title === '치트키');
    await until(page, 'the typing face', () => [...document.fonts].some((f) => f.family.replace(/"/g, '') === 'NanumGothic Input' && f.status === 'loaded'));
    const said = await until(page, 'the announcement', () => {
      const text = document.getElementById('announce').textContent;
      return text.includes('치트키') && text;
    }, 3000).catch(() => page.evaluate(() => document.getElementById('announce').textContent));
    assert.ok(said.includes('치트키') && said.includes('치트코드'), `the box is announced as "${said}"`);
    await page.keyboard.type('가');
    await answer(page, '치트키', '취소');
    assert.strictEqual(fetched(server.log, 0, /-input\./).length, 1, 'the typing face is fetched once');

    // Hidden, the music stops within half a second; shown, it sounds again.
    await until(page, 'the game music', () => omokTest.musicPlaying('Form1') && Music.sounding(), 30000);
    const clock = () => page.evaluate(() => omokTest.query('Form1', 'timelb.caption'));
    const shownClock = await clock();
    const other = await context.newPage();
    await other.bringToFront();
    const hiddenAt = Date.now();
    await until(page, 'silence in the hidden tab', () => !Music.sounding(), 2000);
    const silentAfter = Date.now() - hiddenAt;
    assert.ok(silentAfter <= 500, `silent ${silentAfter} ms after the tab hid`);
    // The play clock counts on meanwhile.
    await sleep(3000);
    const hiddenClock = await clock();
    assert.notStrictEqual(hiddenClock, shownClock, `the play clock stood still while the tab was hidden (${hiddenClock})`);
    await page.bringToFront();
    await until(page, 'the music back', () => Music.sounding() && omokTest.musicPlaying('Form1'), 5000);
    await other.close();
    console.log(`music silent ${silentAfter} ms after the tab hid, back when shown; the play clock ${shownClock} -> ${hiddenClock}`);

    // The page's switch mutes, and the choice outlives a reload.
    await page.click('#pagebar-music');
    await until(page, 'muted', () => !Music.sounding() && Music.muted());
    assert.strictEqual(await page.$eval('#pagebar-music', (b) => b.getAttribute('aria-pressed')), 'true');

    // A second visit: none of the game's files comes over the network.
    const before = server.log.length;
    await page.reload();
    await until(page, 'the intro again', () => performance.getEntriesByName('omok-intro-painted').length > 0);
    assert.strictEqual(await page.evaluate(() => Music.muted()), true, 'the muting was forgotten');
    await page.click('#pagebar-music');
    await sleep(1000);
    const again = server.log.slice(before);
    console.log(`second visit: ${again.length} requests (${again.map((r) => `${r.path} ${r.status}`).join(', ') || 'none'}), ` +
                `${bytes(again)} bytes of the game's files`);
    assert.strictEqual(bytes(again), 0, 'the second visit fetched the game\'s files again');
    // Not even asked after (a 304): only the browser's own check of the worker may reach the server.
    assert.deepStrictEqual(again.filter((r) => r.path !== '/sw.js'), [], 'the second visit asked the server for files');

    // The network gone: a reload still plays.
    await server.close();
    open = false;
    await page.reload();
    await introToMove(page);
    console.log('offline: the reload reached the title and played a move');
    await page.close();
  } finally {
    if (open) await server.close();
  }
}

async function newBuild(browser, complaints) {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'omok-app-'));
  const ownStage = path.join(scratch, 'stage');
  const ownSite = path.join(scratch, 'site');
  const worker = path.join(__dirname, '../../src/web/app/sw.js');
  fs.cpSync(stage, ownStage, {recursive: true});
  const first = pack(ownStage, ownSite, worker).version;
  const server = await serve(ownSite, 0);
  try {
    const context = await browser.createBrowserContext();
    const page = await visit(context, server.url, complaints);
    await cached(page, first);
    // A gesture fetches the on-demand files (the synthesiser), which the new cache must keep.
    await toTitleMusic(page, 30000);

    fs.appendFileSync(path.join(ownStage, 'game.css'), '\n/* another build */\n');
    const second = pack(ownStage, ownSite, worker).version;
    assert.notStrictEqual(second, first, 'a changed file gives the same version');
    const before = server.log.length;
    await page.reload();
    await cached(page, second);
    const update = server.log.slice(before).filter((r) => r.status === 200);
    const refetched = update.filter((r) => kContentNamed.test(r.path));
    assert.deepStrictEqual(refetched.map((r) => r.path), [], 'unchanged content-named files fetched again');
    assert.strictEqual(update.filter((r) => r.path === '/game.css').length, 1, 'the changed file fetched once');
    const held = await page.evaluate(async (v) => (await (await caches.open('omok-' + v)).keys()).map((r) => new URL(r.url).pathname), second);
    assert.ok(held.some((p) => /\.sf2$/.test(p)), 'the new cache lost the soundfont');
    console.log(`a new build: cache ${first} replaced by ${second}; fetched anew: ${update.map((r) => r.path).join(', ')}`);
    await context.close();
  } finally {
    await server.close();
    fs.rmSync(scratch, {recursive: true, force: true});
  }
}

// Every picture the page is served against ImageMagick's reading of the one drawn; the canvas
// keeps colours premultiplied, so a colour may be off by what its alpha rounds away, and that
// of a clear pixel does not count.
async function pictures(browser, complaints) {
  const server = await serve(site, 0);
  try {
    const page = await visit(browser, server.url, complaints);
    await until(page, 'the page', () => typeof Pictures !== 'undefined');
    const files = fs.readdirSync(drawn).filter((f) => /\.(bmp|ico)$/i.test(f)).sort();
    assert.ok(files.length > 0, `no pictures in ${drawn}`);
    for (const file of files) await checkDecoding(page, path.join(drawn, file), file.toLowerCase());
    console.log(`pictures: all ${files.length} as served decode to the pixels drawn`);
    await page.close();
  } finally {
    await server.close();
  }
}

// A phone (a screenshot in the folder OMOK_SHOTS, when set): taps alone reach every screen; every control a finger may press at least 44 pixels high, the board as wide as the
// page; each screen's canvas named; Tab reaches the page's bar and the menus.
async function phone(browser, complaints) {
  const server = await serve(site, 0);
  try {
    const context = await browser.createBrowserContext();
    const page = await visit(context, server.url, complaints,
                             {width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2});
    await introPainted(page);
    const heights = async (selector) => page.$$eval(selector, (es) => es.filter((e) => e.offsetParent !== null)
      .map((e) => [e.textContent, e.getBoundingClientRect().height]));
    const low = [];
    const tapBox = async (title, button) => {
      await until(page, `the box "${title}"`, (t) => omokTest.boxOpen() && (!t || omokTest.boxOpen().title === t), 15000, title);
      low.push(...(await heights('#box-buttons button')).filter(([, h]) => h < 44));
      const handle = (await page.$$('#box-buttons button'))[
        (await page.$$eval('#box-buttons button', (bs) => bs.map((b) => b.textContent))).indexOf(button)];
      const b = await handle.boundingBox();
      await page.touchscreen.tap(b.x + b.width / 2, b.y + b.height / 2);
      await until(page, 'the box to close', (t) => !omokTest.boxOpen() || omokTest.boxOpen().title !== t, 15000, title);
    };
    // The page's point of a control's middle, or of the background when `name` is null.
    const spot = (form, name) => page.evaluate((form, name) => {
      const look = omokTest.look(form);
      const r = document.querySelector(`.panel[data-form="${form}"] canvas`).getBoundingClientRect();
      const s = r.width / look.width;
      const inside = (c, x, y) => c.visible !== false && x >= c.left && y >= c.top && x < c.left + c.width && y < c.top + c.height;
      let at = null;
      if (name) {
        const c = look.controls.find((x) => x.name === name);
        at = c && {x: c.left + c.width / 2, y: c.top + c.height / 2};
      } else {
        for (let y = 8; y < look.height && !at; y += 8)
          for (let x = 8; x < look.width && !at; x += 8)
            if (!look.controls.some((c) => inside(c, x, y))) at = {x, y};
      }
      return at && {x: r.left + at.x * s, y: r.top + at.y * s};
    }, form, name);
    const tap = async (form, name) => {
      const p = await spot(form, name);
      assert.ok(p, `no ${name || 'background'} on ${form}`);
      await page.touchscreen.tap(p.x, p.y);
    };
    const screens = new Set();
    const seen = async (form) => {
      await until(page, `the screen ${form}`, (f) => omokTest.shown().includes(f), 20000, form);
      screens.add(form);
    };

    // Taps alone, no key: the intro plays to its end and hands over to the title.
    await seen('Form7');
    await until(page, 'the title after the intro', () => omokTest.shown().includes('Form2') || omokTest.boxOpen(), 90000);
    await tapBox('', '확인');
    await seen('Form2');
    await tap('Form2', 'start');
    // The opening story, moved on by taps on its background; its boxes answered by taps.
    await tapBox('오프닝', '예');
    await seen('Form6');
    await until(page, 'the story to end', async () => omokTest.shown().includes('Form1') && !omokTest.shown().includes('Form6'),
                1000).catch(() => null);
    for (let i = 0; i < 400 && !(await page.evaluate(() => omokTest.shown().includes('Form1') && !omokTest.boxOpen())); ++i) {
      const box = await page.evaluate(() => omokTest.boxOpen());
      if (box) await tapBox(box.title, (await page.$$eval('#box-buttons button', (bs) => bs.map((b) => b.textContent)))[0]);
      else if (await page.evaluate(() => omokTest.shown().includes('Form6'))) await tap('Form6', null);
      await sleep(150);
    }
    await seen('Form1');
    await tap('Form1', 'f(5)');
    await until(page, 'the computer\'s answer', () => omokTest.query('Form1', 'computerMoveCount').then((v) => v === '1'));
    // The gallery, the mini-game and the help, each opened from the side panel and left by a tap.
    await tap('Form1', 'dasi(0)');
    await seen('Form5');
    await tap('Form5', 'Command1');
    await seen('Form1');
    await tap('Form1', 'dasi(1)');
    await seen('Form4');
    // Played: a cell tapped after the jumps ends it, with a box or two (right or wrong, as the
    // question came before the tap or not).
    // Its start button, once the window has settled and the button takes taps.
    for (let i = 0; i < 20; ++i) {
      if (Number(await page.evaluate(() => omokTest.query('Form4', 'moveCount'))) > 0) break;
      if (await page.evaluate(() => omokTest.query('Form4', 'Command1.enabled').then((v) => v === '1'))) await tap('Form4', 'Command1');
      await sleep(500);
    }
    await until(page, 'the jumps', () => omokTest.query('Form4', 'moveCount').then((v) => Number(v) >= 19), 30000);
    // The cell is tapped again until it answers: a tap before the last jump, or one the question's
    // box takes, does nothing, and which comes first depends on how busy the machine is.
    for (let i = 0; i < 100 && (await page.evaluate(() => omokTest.shown().includes('Form4') || omokTest.boxOpen())); ++i) {
      const box = await page.evaluate(() => omokTest.boxOpen());
      if (box) await tapBox(box.title, (await page.$$eval('#box-buttons button', (bs) => bs.map((b) => b.textContent)))[0]);
      else await tap('Form4', 'Picture1(1)');
      await sleep(200);
    }
    await until(page, 'the mini-game to close', () => !omokTest.shown().includes('Form4') && !omokTest.boxOpen());
    await tap('Form1', 'dasi(3)');
    await seen('Form3');
    await tap('Form3', 'com(0)');
    await until(page, 'the help to close', () => !omokTest.shown().includes('Form3'));
    assert.strictEqual(screens.size, 7, `taps reached only ${[...screens]}`);

    const board = await page.$eval('.panel[data-form="Form1"]', (e) => e.getBoundingClientRect().width);
    assert.ok(board > 389 && board <= 390, `the game screen is ${board} pixels wide on a page of 390`);
    const menus = '.panel[data-form="Form1"] .menubar > .menuwrap > .menuitem, .panel[data-form="Form1"] .menubar > .menuitem';
    low.push(...(await heights(menus)).filter(([, h]) => h < 44));
    const first = await page.$(menus);
    const fb = await first.boundingBox();
    await page.touchscreen.tap(fb.x + fb.width / 2, fb.y + fb.height / 2);
    low.push(...(await heights('.panel[data-form="Form1"] .submenu .menuitem')).filter(([, h]) => h < 44));
    if (process.env.OMOK_SHOTS) await page.screenshot({path: path.join(process.env.OMOK_SHOTS, 'phone-menu.png')});
    low.push(...(await heights('#pagebar button, .panel[data-form="Form1"] .titlebar .close')).filter(([, h]) => h < 44));
    assert.deepStrictEqual(low, [], 'controls under 44 pixels high on a touch screen');
    await page.touchscreen.tap(5, 840); // away from the menu: it closes

    const named = await page.$eval('.panel[data-form="Form1"]', (e) => {
      const c = e.querySelector('canvas');
      return [c.getAttribute('role'), c.getAttribute('aria-label'), e.querySelector('.titlebar span').textContent];
    });
    assert.strictEqual(named[0], 'img', 'the canvas has no role');
    assert.ok(named[1] && named[1] === named[2], `the canvas is labelled "${named[1]}", its screen "${named[2]}"`);

    const reached = [];
    for (let i = 0; i < 16; ++i) {
      await page.keyboard.press('Tab');
      reached.push(await page.evaluate(() => {
        const e = document.activeElement;
        return e.id || e.className || e.tagName;
      }));
    }
    assert.ok(reached.includes('pagebar-music'), `Tab reached ${reached} but not the page's bar`);
    assert.ok(reached.includes('menuitem'), `Tab reached ${reached} but no menu`);
    console.log(`phone: taps alone reached all seven screens (${[...screens].join(' ')}); ` +
                `boxes, menus and bar at least 44 pixels high, the game screen ${board} pixels wide; ` +
                `canvas "${named[1]}"; Tab reaches the bar and the menus`);
    await context.close();
  } finally {
    await server.close();
  }
}

// The title's piece as the page plays it, as loud as FluidSynth plays it with the desktop's
// settings (the page's table of them) over the same first seconds: within 1 dB of RMS, the
// same synthesiser and soundfont making the same spectrum.
async function loudness(browser, complaints) {
  const seconds = 12;
  const server = await serve(site, 0);
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'omok-level-'));
  try {
    const context = await browser.createBrowserContext();
    const page = await visit(context, server.url, complaints);
    await introPainted(page);
    await toTitleMusic(page, 60000);
    const {file, settings, meanSquare} = await musicLevel(page, seconds);
    await context.close();

    const raw = path.join(scratch, 'piece.raw');
    const options = settings.filter(([key]) => key !== 'synth.sample-rate' && key !== 'synth.gain')
      .flatMap(([key, , value]) => ['-o', `${key}=${value}`]);
    const rate = settings.find(([key]) => key === 'synth.sample-rate')[2];
    const gain = settings.find(([key]) => key === 'synth.gain')[2];
    execFileSync('fluidsynth', ['-q', '-n', '-i', '-g', String(gain), '-r', String(rate), '-T', 'raw', '-O', 'float',
                                '-F', raw, ...options, '/usr/share/sounds/sf2/TimGM6mb.sf2', path.join(drawn, file)],
                 {stdio: 'ignore'});
    const samples = new Float32Array(fs.readFileSync(raw).buffer.slice(0, rate * seconds * 2 * 4));
    const desktop = samples.reduce((s, v) => s + v * v, 0) / samples.length;
    const apart = 10 * Math.log10(meanSquare / desktop);
    console.log(`the title's piece (${file}): the page ${(10 * Math.log10(meanSquare)).toFixed(1)} dBFS, ` +
                `FluidSynth with the desktop's settings ${(10 * Math.log10(desktop)).toFixed(1)} dBFS`);
    assert.ok(Math.abs(apart) <= 1, `the page's music is ${apart.toFixed(1)} dB off the desktop's`);
  } finally {
    await server.close();
    fs.rmSync(scratch, {recursive: true, force: true});
  }
}

// The title and the board as the page draws them with the pictures it is served, and with the
// generators' own files in their place (the same requests answered with the .bmp and .ico
// files, which the page decodes itself): the same pixels.
async function sameScreens(browser, complaints) {
  const server = await serve(site, 0);
  const originals = new Map(fs.readdirSync(drawn).filter((f) => /\.(bmp|ico)$/i.test(f))
    .map((f) => [f.toLowerCase().replace(/\.(bmp|ico)$/, ''), path.join(drawn, f)]));
  const shoot = async (swap) => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    watchConsole(page, complaints);
    await page.setBypassServiceWorker(true);
    await page.setViewport({width: 1024, height: 768});
    let swapped = 0;
    if (swap) {
      await page.setRequestInterception(true);
      page.on('request', (request) => {
        const m = /\/assets\/([^/.]+)\.[0-9a-f]{10}\.png$/.exec(new URL(request.url()).pathname);
        if (!m || !originals.has(m[1])) return request.continue();
        ++swapped;
        return request.respond({status: 200, contentType: 'application/octet-stream', body: fs.readFileSync(originals.get(m[1]))});
      });
    }
    await page.goto(server.url);
    await introPainted(page);
    await page.keyboard.press('Escape');
    await until(page, 'the title', () => {
      if (omokTest.boxOpen()) document.querySelector('#box-buttons button').click();
      return omokTest.shown().includes('Form2') && !omokTest.shown().includes('Form7') && !omokTest.boxOpen();
    }, 30000);
    const pixels = (form) => page.evaluate(async (form) => {
      await new Promise((r) => setTimeout(r, 500));
      const c = document.querySelector(`.panel[data-form="${form}"] canvas`);
      return Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data);
    }, form);
    const title = await pixels('Form2');
    await clickControl(page, 'Form2', 'start');
    await until(page, 'the game screen', () => {
      if (omokTest.boxOpen()) document.querySelector('#box-buttons button:last-child').click();
      return omokTest.shown().includes('Form1') && !omokTest.shown().includes('Form2') && !omokTest.boxOpen();
    }, 30000);
    const board = await pixels('Form1');
    await context.close();
    return {title, board, swapped};
  };
  try {
    const served = await shoot(false);
    const drawnOnes = await shoot(true);
    assert.ok(drawnOnes.swapped > 0, 'no picture was answered with the drawn file');
    for (const screen of ['title', 'board']) {
      const a = served[screen], b = drawnOnes[screen];
      assert.strictEqual(a.length, b.length, `the ${screen}: another size`);
      let differ = 0;
      for (let i = 0; i < a.length; i += 4) if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++differ;
      assert.strictEqual(differ, 0, `the ${screen}: ${differ} pixels differ from the one drawn with the generators' files`);
    }
    console.log(`the title and the board: the same pixels with the served pictures as with the drawn files ` +
                `(${drawnOnes.swapped} answered with them)`);
  } finally {
    await server.close();
  }
}

async function main() {
  const chromium = await launch();
  const complaints = [];
  try {
    await installedAndOffline(chromium.browser, complaints);
    await newBuild(chromium.browser, complaints);
    await pictures(chromium.browser, complaints);
    await sameScreens(chromium.browser, complaints);
    await phone(chromium.browser, complaints);
    await loudness(chromium.browser, complaints);
    assert.deepStrictEqual(complaints, [], 'console warnings or errors');
  } finally {
    await chromium.close();
  }
}

main().catch((e) => {
  console.error(e.stack || e.message);
  process.exit(1);
});
