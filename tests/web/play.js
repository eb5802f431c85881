// play.js SITE RUNNER SHOTS DRAWN: plays the page in headless Chromium as a player would, from the
// intro to moves on the board, and checks the board the page shows against the scenario
// runner's board for the same clicks and random values. Screenshots go to SHOTS; DRAWN is the
// folder of the pictures as the generators drew them.
'use strict';
const assert = require('assert');
const {execFileSync} = require('child_process');
const fs = require('fs');
const path = require('path');
const {serve} = require('../../src/web/tools/serve.js');
const {launch} = require('./browser.js');
const {sleep, until, introPainted, answer, controlPoint, clickControl, visit, skipIntro, titleToGame, checkDecoding} =
  require('./steps.js');

const [site, runner, shots, drawn] = process.argv.slice(2);
const kSeed = 23;
const kMoves = ['f5', 'i9', 'c10', 'k2', 'b11']; // empty cells at the time, each answered
const rows = 'abcdefghijklm';

// The runner's title screen started with the play counter file holding `content` (null: no
// file): its greeting and the file it leaves.
function runnerStart(runner, content) {
  const esc = (t) => t.replace(/\\/g, '\\\\').replace(/"/g, '\\"').replace(/\r/g, '\\r').replace(/\n/g, '\\n');
  const script = [content === null ? '' : `file omoksave.dat "${esc(content)}"`, 'start Form2', 'print file(omoksave.dat)'];
  const out = execFileSync(runner, ['-'], {input: script.join('\n') + '\n', encoding: 'utf8'}).split('\n');
  const unquote = (q) => JSON.parse(q.replace(/\\r/g, '\\r'));
  const message = out.find((l) => / message "" /.test(l));
  const greeting = unquote(/ message "" (".*") ok -> /.exec(message)[1]);
  const file = unquote(/^file\(omoksave\.dat\) = (".*")$/.exec(out.find((l) => l.startsWith('file(')))[1]);
  return {greeting, file};
}

// A menu item of the game screen chosen as a player does, through its menus and submenus.
async function chooseMenu(page, captions) {
  for (const caption of captions) {
    const items = await page.$$('.panel[data-form="Form1"] .menuitem');
    let found = null;
    for (const item of items)
      if (await item.evaluate((e, c) => e.textContent === c && e.offsetParent !== null, caption)) found = item;
    assert.ok(found, `the menu item ${caption} cannot be reached (${captions.join(' → ')})`);
    await found.click();
  }
}

// Every shown panel lies wholly on the page.
async function panelsOnPage(page, what) {
  const off = await page.evaluate(() => {
    // The page's own bar at the bottom is no room for them.
    const w = document.documentElement.clientWidth, h = document.getElementById('pagebar').getBoundingClientRect().top;
    return [...document.querySelectorAll('.panel')].filter((p) => !p.hidden).map((p) => {
      const r = p.getBoundingClientRect();
      return {form: p.dataset.form, r: [r.left, r.top, r.right, r.bottom].map(Math.round), w, h};
    }).filter(({r, w, h}) => r[0] < 0 || r[1] < 0 || r[2] > w || r[3] > h);
  });
  assert.deepStrictEqual(off, [], `${what}: panels run off the page`);
}

// A fresh page (its own local storage, `stored` already in the counter when given) played from
// the intro to the title's greeting, the intro skipped by a tap on the page's Escape key when
// `tap`; the greeting's text.
async function toGreeting(browser, url, viewport, stored, tap = false) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  if (stored !== null)
    await page.evaluateOnNewDocument((v) => localStorage.setItem('io.github.torongomok.omok/omoksave.dat', v), stored);
  await page.goto(url);
  await until(page, 'the intro', () => omokTest.shown().includes('Form7'));
  if (tap) {
    const esc = await page.$('#pagebar button[data-key="Escape"]');
    assert.ok(esc, 'the page has no Escape key for touch screens');
    const r = await esc.boundingBox();
    await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
  } else {
    await page.keyboard.press('Escape');
  }
  return {context, page, greeting: await skipIntro(page)};
}

async function main() {
  fs.mkdirSync(shots, {recursive: true});
  const server = await serve(site, 0);
  const chromium = await launch();
  const errors = [];
  try {
    const page = await visit(chromium.browser, server.url, errors, {width: 1024, height: 768});

    // The intro plays: its credits, then the cartoon.
    await until(page, 'the intro', () => omokTest.shown().includes('Form7'));
    await introPainted(page);
    // A credit line at its brightest.
    await until(page, 'a bright credit line', () => omokTest.query('Form7', 'creditBrightness').then((v) => Number(v) >= 200));
    await page.screenshot({path: path.join(shots, 'intro.png')});

    // Escape asks; yes and the farewell lead to the title.
    await page.keyboard.press('Escape');
    // A first start: the title greets as it loads, and counts the start in local storage.
    const greeting = await skipIntro(page);
    await answer(page, greeting.title, '확인');
    await until(page, 'the title', () => omokTest.shown().includes('Form2') && !omokTest.shown().includes('Form7'));
    await sleep(300);
    await page.screenshot({path: path.join(shots, 'title.png')});
    // The first key let the sound start: the title's piece plays.
    await until(page, 'the title music', () => omokTest.musicPlaying('Form2'), 30000);
    const first = runnerStart(runner, null);
    assert.strictEqual(greeting.text, first.greeting);
    assert.strictEqual(await page.evaluate(() => localStorage.getItem('io.github.torongomok.omok/omoksave.dat')),
                       first.file, 'the play counter in local storage differs from the runner\'s file');

    // The start button, the opening question (no: straight to the game).
    await titleToGame(page);

    // Each screen's own piece: the title's stopped with it, the game's plays.
    await until(page, 'the game music', () => omokTest.musicPlaying('Form1') && !omokTest.musicPlaying('Form2'), 30000);

    // Moves by clicks on the board; the computer answers each.
    await page.evaluate((seed) => omokTest.post(`seed ${seed}`), kSeed);
    for (let i = 0; i < kMoves.length; ++i) {
      const [row, column] = [kMoves[i][0], kMoves[i].slice(1)];
      await clickControl(page, 'Form1', `${row}(${column})`);
      // Each move sounds through the effects' synthesiser, made for the first and kept.
      await until(page, `the effect of ${kMoves[i]}`, () => Music.playing('effect'), 5000);
      await until(page, `the computer's answer to ${kMoves[i]}`,
                  (n) => omokTest.query('Form1', 'computerMoveCount').then((v) => v === String(n)), 15000, i + 1);
    }
    await page.screenshot({path: path.join(shots, 'board.png')});

    // The board as the page holds it, and as its panel shows it.
    const board = [];
    for (const r of rows) {
      let line = '';
      for (let k = 0; k < 13; ++k) line += await page.evaluate((q) => omokTest.query('Form1', q), `cell(${r}${k}).code`);
      board.push(line);
    }

    // The runner, given the same clicks and random values.
    const script = ['start Form1', `seed ${kSeed}`, ...kMoves.map((m) => `click ${m}`), 'print board'].join('\n');
    const out = execFileSync(runner, ['-'], {input: script + '\n', encoding: 'utf8'}).split('\n');
    const at = out.indexOf('board');
    assert.ok(at >= 0, `the runner printed no board:\n${out.join('\n')}`);
    assert.deepStrictEqual(board, out.slice(at + 1, at + 14), 'the page\'s board differs from the runner\'s');
    // What the panel draws is the game's state (the pieces' frames move on with the page's clock,
    // which the runner's does not share).
    // Each pair read in one step of the page, before any timer can move a frame on.
    const mismatches = await page.evaluate(async (rows) => {
      const out = [];
      for (const r of rows)
        for (let k = 0; k < 13; ++k) {
          const held = await omokTest.query('Form1', `cell(${r}${k}).picture`);
          const drawn = omokTest.look('Form1').controls.find((c) => c.name === `${r}(${k})`).picture;
          if (`"${drawn.toLowerCase()}"` !== held) out.push(`${r}${k}: drawn ${drawn}, held ${held}`);
        }
      return out;
    }, rows);
    assert.deepStrictEqual(mismatches, [], 'cells drawn with other pictures than the game holds');

    for (const file of ['x.ico', 'xx3.ico', 'narrator.bmp', 'help_board.bmp']) await checkDecoding(page, path.join(drawn, file), file);

    // The page's own bar saves the session as a record; the runner replays it to the same board.
    await page.evaluate(() => { window.omokSaved = null; Page.saveRecord = (name, text) => { window.omokSaved = text; }; });
    await page.click('#save-record');
    const saved = await until(page, 'the saved record', () => window.omokSaved);
    const replayed = execFileSync(runner, ['-'], {input: saved + 'print board\n', encoding: 'utf8'}).split('\n');
    const from = replayed.indexOf('board');
    assert.ok(from >= 0, `the saved record replayed to no board:\n${replayed.join('\n')}`);
    assert.deepStrictEqual(replayed.slice(from + 1, from + 14), board, 'the saved session replays to another board');

    // The game menu's submenus open on the way: 게임 → 새게임 → 처음부터 starts the game over.
    await chooseMenu(page, ['게임', '새게임', '처음부터']);
    await until(page, 'the board cleared by 처음부터', () => omokTest.boxOpen() ||
                omokTest.query('Form1', 'computerMoveCount').then((v) => v === '0'));
    while (await page.evaluate(() => omokTest.boxOpen())) {
      const open = await page.evaluate(() => omokTest.boxOpen());
      await answer(page, open.title, '확인');
    }
    await until(page, 'no computer move after 처음부터', () => omokTest.query('Form1', 'computerMoveCount').then((v) => v === '0'));
    await chooseMenu(page, ['게임', '새게임', '이번탄 다시']);
    while (await page.evaluate(() => omokTest.boxOpen())) {
      const open = await page.evaluate(() => omokTest.boxOpen());
      await answer(page, open.title, '확인');
    }

    // The page shrinks, as a window of 1280×800 made 700×560: every window stays wholly on it.
    for (const [width, height] of [[1280, 800], [700, 560], [1024, 768]]) {
      await page.setViewport({width, height});
      await sleep(300);
      await panelsOnPage(page, `a page of ${width}×${height}`);
      if (width === 700) await page.screenshot({path: path.join(shots, 'shrunk.png')});
    }

    // Enter asks for a cheat code in a text box; "쿵" ends the game, and the page says so.
    await page.keyboard.press('Enter');
    const cheat = await until(page, 'the cheat box', () => omokTest.boxOpen());
    assert.strictEqual(cheat.title, '치트키');
    const input = await page.$('#box-input');
    assert.strictEqual(await input.evaluate((e) => [e.hidden, e.value, e.selectionStart, e.selectionEnd].join()), 'false,치트,0,2');
    const captions = await page.$$eval('#box-buttons button', (bs) => bs.map((b) => b.textContent));
    assert.deepStrictEqual(captions, ['확인', '취소']);
    await page.keyboard.type('쿵');
    await page.keyboard.press('Enter');
    await until(page, 'the end of the game', () => !omokTest.boxOpen() && omokTest.shown().length === 0 &&
                !document.getElementById('ended').hidden);

    // A damaged counter in local storage behaves as a damaged file does.
    const damaged = 'garbage\r\n';
    const broken = await toGreeting(chromium.browser, server.url, {width: 1024, height: 768}, damaged);
    const want = runnerStart(runner, damaged);
    assert.strictEqual(broken.greeting.text, want.greeting, 'a damaged counter greets otherwise than a damaged file');
    await answer(broken.page, broken.greeting.title, '확인');
    assert.strictEqual(await broken.page.evaluate(() => localStorage.getItem('io.github.torongomok.omok/omoksave.dat')), want.file);
    await broken.context.close();

    // A phone: the panels are scaled to the page's width, and a tap clicks.
    const phone = await toGreeting(chromium.browser, server.url,
                                   {width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2}, null, true);
    await answer(phone.page, phone.greeting.title, '확인');
    await until(phone.page, 'the title on the phone', () => omokTest.shown().includes('Form2') && !omokTest.shown().includes('Form7'));
    const width = await phone.page.evaluate(() => document.querySelector('.panel[data-form="Form2"]').getBoundingClientRect().width);
    assert.ok(width <= 390, `the title is ${width} pixels wide on a page of 390`);
    const start = await controlPoint(phone.page, 'Form2', 'start');
    await phone.page.touchscreen.tap(start.x, start.y);
    await until(phone.page, 'the opening question after a tap', () => omokTest.boxOpen() && omokTest.boxOpen().title === '오프닝');
    await phone.page.screenshot({path: path.join(shots, 'phone.png')});
    await phone.context.close();

    assert.deepStrictEqual(errors, [], 'the page reported errors');
    console.log(`board after ${kMoves.join(' ')} (seed ${kSeed}), page = runner:\n${board.join('\n')}`);
  } finally {
    await chromium.close();
    await server.close();
  }
}

main().catch((e) => {
  console.error(e.stack || e.message);
  process.exit(1);
});
