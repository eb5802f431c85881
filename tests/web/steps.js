// The steps the browser tests take on the page as a player does: waiting for what it shows,
// answering its boxes, clicking its controls, playing past the intro, and what they watch for
// meanwhile (the page's complaints, a picture's pixels, the music's level).
'use strict';
const assert = require('assert');
const {execFileSync} = require('child_process');
const path = require('path');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Waits until `test`, run in the page with `args`, gives a true value, and returns it. A page
// that is loading or reloading answers nothing meanwhile; what it showed goes with a time-out.
async function until(page, what, test, ms = 20000, ...args) {
  const end = Date.now() + ms;
  let failure = null;
  for (;;) {
    const v = await page.evaluate(test, ...args).then((r) => {
      failure = null;
      return r;
    }, (e) => {
      failure = e;
      return null;
    });
    if (v) return v;
    if (Date.now() > end) {
      const state = await page.evaluate(() => JSON.stringify({shown: omokTest.shown(), box: omokTest.boxOpen()}))
        .catch(() => 'not answering');
      throw new Error(`timed out waiting for ${what} (the page: ${state}${failure ? `; ${failure.message}` : ''})`);
    }
    await sleep(50);
  }
}

// The intro's first paint.
const introPainted = (page) =>
  until(page, 'the intro', () => performance.getEntriesByName('omok-intro-painted').length > 0);

// A box is open with this title; its button with this caption is pressed.
async function answer(page, title, button) {
  const open = await until(page, `the box "${title}"`, () => omokTest.boxOpen());
  assert.strictEqual(open.title, title);
  const buttons = await page.$$('#box-buttons button');
  const captions = await Promise.all(buttons.map((b) => b.evaluate((e) => e.textContent)));
  const i = captions.indexOf(button);
  assert.ok(i >= 0, `no button ${button} in the box "${title}": ${captions}`);
  await buttons[i].click();
  // The next box may follow at once.
  await until(page, `the box "${title}" to close`, (t) => !omokTest.boxOpen() || omokTest.boxOpen().title !== t, 15000, title);
  return open;
}

// The page coordinates of a control's middle, from what the page draws; null when the screen
// is not shown or has no such control.
async function controlPoint(page, form, name) {
  return page.evaluate((form, name) => {
    const look = omokTest.look(form);
    const c = look && look.controls.find((x) => x.name === name);
    if (!c) return null;
    const r = document.querySelector(`.panel[data-form="${form}"] canvas`).getBoundingClientRect();
    const s = r.width / look.width;
    return {x: r.left + (c.left + c.width / 2) * s, y: r.top + (c.top + c.height / 2) * s};
  }, form, name);
}

async function clickControl(page, form, name) {
  const p = await controlPoint(page, form, name);
  assert.ok(p, `${form} shows no ${name}`);
  await page.mouse.click(p.x, p.y);
}

// The page's errors and console warnings (the browser's own, a deprecated node, included) go
// into `into`.
function watchConsole(page, into) {
  page.on('pageerror', (e) => into.push(e.message));
  page.on('console', (m) => { if (['warn', 'warning', 'error'].includes(m.type())) into.push(`console: ${m.text()}`); });
}

// A new page of `opener` (a browser or one of its contexts) at `url`, its complaints going into
// `complaints`, of the size `viewport` when given.
async function visit(opener, url, complaints, viewport) {
  const page = await opener.newPage();
  watchConsole(page, complaints);
  if (viewport) await page.setViewport(viewport);
  await page.goto(url);
  return page;
}

// After the key that asks to skip the intro: yes, the farewell read; the title's greeting box,
// open.
async function skipIntro(page) {
  await answer(page, '흐흠..보는게 신상에 좋은데-_-', '예');
  await answer(page, '칼로 찌른다', '확인');
  return until(page, 'the greeting', () => omokTest.boxOpen());
}

// From the title's start button to the game screen: the opening story declined, the mission read.
async function titleToGame(page) {
  await clickControl(page, 'Form2', 'start');
  await answer(page, '오프닝', '아니요');
  await answer(page, '미션', '확인');
  await until(page, 'the game screen', () => omokTest.shown().includes('Form1') && !omokTest.shown().includes('Form2'));
}

// From the intro to the game screen by the lines a player's keys and clicks post, none of them a
// gesture the browser sees: no sound starts.
async function toBoardSilently(page) {
  const post = (line) => page.evaluate((l) => omokTest.post(l), line);
  // The box of this title, once open, answered with `word`.
  const reply = async (title, word) => {
    await page.waitForFunction((t) => omokTest.boxOpen() && omokTest.boxOpen().title === t, {timeout: 30000}, title);
    await post(`answer ${word}`);
  };
  await page.waitForFunction(() => omokTest.shown().includes('Form7'), {timeout: 30000});
  await post('keydown "Escape" 27');
  await post('keyup "Escape" 27');
  await reply('흐흠..보는게 신상에 좋은데-_-', 'yes');
  await reply('칼로 찌른다', 'ok');
  await page.waitForFunction(() => omokTest.boxOpen() && omokTest.boxOpen().title !== '칼로 찌른다', {timeout: 30000});
  await post('answer ok');
  await page.waitForFunction(() => !omokTest.boxOpen() && omokTest.shown().includes('Form2'), {timeout: 30000});
  await post('pointerdown Form2 590 138 0');
  await post('pointerup');
  await reply('오프닝', 'no');
  await reply('미션', 'ok');
  await page.waitForFunction(() => !omokTest.boxOpen() && omokTest.shown().includes('Form1'), {timeout: 30000});
}

// From the intro, by Escape and each box's first button, to the title with its piece playing.
async function toTitleMusic(page, ms) {
  await page.keyboard.press('Escape');
  await until(page, 'the title music', () => {
    if (omokTest.boxOpen()) document.querySelector('#box-buttons button').click();
    return omokTest.musicPlaying('Form2');
  }, ms);
}

// The page's decoding of the picture `name` as it is served against ImageMagick's reading of
// `file`, the one the generator drew: the same pixels. The canvas keeps colours premultiplied,
// so a colour may be off by what its alpha rounds away, and that of a clear pixel does not count.
async function checkDecoding(page, file, name) {
  const label = path.basename(file);
  const want = execFileSync('convert', [`${file}[0]`, '-depth', '8', 'rgba:-'], {maxBuffer: 1 << 26});
  const got = Buffer.from(await page.evaluate(async (name) => {
    const response = await fetch(Pictures.url(name));
    if (!response.ok) return [];
    const c = await Pictures.decode(await response.arrayBuffer());
    return Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data);
  }, name));
  assert.strictEqual(got.length, want.length, `${label}: another size`);
  for (let i = 0; i < want.length; i += 4) {
    if (want[i + 3] === 0 && got[i + 3] === 0) continue;
    const slack = want[i + 3] === 255 ? 0 : Math.ceil(255 / Math.max(1, want[i + 3]));
    for (let k = 0; k < 4; ++k)
      assert.ok(Math.abs(got[i + k] - want[i + k]) <= (k === 3 ? 0 : slack),
                `${label}: pixel ${i / 4} is ${got.slice(i, i + 4).join()}, not ${want.slice(i, i + 4).join()}`);
  }
}

// The music's level as the page plays it, sampled over `seconds`: its mean square, the piece's
// file and the synthesiser's settings.
async function musicLevel(page, seconds) {
  return page.evaluate(async (seconds) => {
    const values = [];
    Music.level();
    const start = performance.now();
    while (performance.now() - start < seconds * 1000) {
      await new Promise((r) => setTimeout(r, 250));
      values.push(Music.level());
    }
    return {file: Music.piece(1), settings: SynthSettings, meanSquare: values.reduce((s, v) => s + v, 0) / values.length};
  }, seconds);
}

module.exports = {sleep, until, introPainted, answer, controlPoint, clickControl, watchConsole, visit, skipIntro,
                  titleToGame, toBoardSilently, toTitleMusic, checkDecoding, musicLevel};
