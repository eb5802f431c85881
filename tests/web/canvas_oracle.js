// canvas_oracle.js SITE SHOTS SEED EVENTS: the page's drawing check. Plays the page in headless
// Chromium (the opening story; a lost first stage, then EVENTS random clicks, keys, menu items
// and waits) and after every event, and with every box open, compares each shown panel's canvas,
// as the page keeps it from paint to paint, with the same screen painted from scratch from its
// look and all its operations, pixel for pixel. The two pictures of a panel that differs go to
// SHOTS.
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const {serve} = require('../../src/web/tools/serve.js');
const {launch} = require('./browser.js');
const {sleep, until, clickControl} = require('./steps.js');

const [site, shots, seedText = '7', eventsText = '150'] = process.argv.slice(2);
// A small repeatable source of choices for the random session.
function dice(seed) {
  let s = (Number(seed) >>> 0) || 1;
  return (n) => {
    s ^= s << 13; s >>>= 0; s ^= s >>> 17; s ^= s << 5; s >>>= 0;
    return s % n;
  };
}

// The game has taken every event sent so far: a query goes through the same queue. A box holds
// the game inside a handler; what it drew before the box stands.
async function settled(page) {
  await page.evaluate(async () => {
    const shown = omokTest.shown();
    if (omokTest.boxOpen() || shown.length === 0) return;
    await Promise.race([omokTest.query(shown[shown.length - 1], 'state'), new Promise((r) => setTimeout(r, 2000))]);
  });
  // A page that paints at the next frame has painted by the one after.
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}

let compared = 0;
async function check(page, where) {
  await settled(page);
  const differ = await page.evaluate(() => {
    const compare = () => {
      const out = [];
      for (const form of omokTest.shown()) {
        const held = document.querySelector(`.panel[data-form="${form}"] canvas`);
        const fresh = omokTest.freshPaint(form);
        if (held.width !== fresh.width || held.height !== fresh.height) {
          out.push({form, why: `${held.width}x${held.height} shown, ${fresh.width}x${fresh.height} afresh`});
          continue;
        }
        const a = held.getContext('2d').getImageData(0, 0, held.width, held.height).data;
        const b = fresh.getContext('2d').getImageData(0, 0, fresh.width, fresh.height).data;
        let pixels = 0, x0 = Infinity, y0 = Infinity, x1 = -1, y1 = -1;
        for (let i = 0; i < a.length; i += 4) {
          if (a[i] === b[i] && a[i + 1] === b[i + 1] && a[i + 2] === b[i + 2]) continue;
          const x = (i / 4) % held.width, y = Math.floor(i / 4 / held.width);
          ++pixels;
          x0 = Math.min(x0, x); y0 = Math.min(y0, y); x1 = Math.max(x1, x); y1 = Math.max(y1, y);
        }
        if (pixels > 0)
          out.push({form, why: `${pixels} pixels within ${x0},${y0} ${x1 - x0 + 1}x${y1 - y0 + 1}`,
                    held: held.toDataURL(), fresh: fresh.toDataURL()});
      }
      return {out, forms: omokTest.shown().length};
    };
    // Compared within a frame, once the page has painted every change it was handed: a screen
    // that moves on a timer may hand one in between.
    return new Promise((resolve) => {
      const inFrame = (frames) => requestAnimationFrame(() => {
        if (omokTest.paintDue() && frames > 0) inFrame(frames - 1);
        else resolve(compare());
      });
      inFrame(60);
    });
  });
  compared += differ.forms;
  for (const d of differ.out) {
    for (const kind of ['held', 'fresh'])
      if (d[kind]) fs.writeFileSync(path.join(shots, `${d.form}-${kind}.png`), Buffer.from(d[kind].split(',')[1], 'base64'));
    throw new Error(`${where}: ${d.form} differs from a fresh painting: ${d.why} (pictures in ${shots})`);
  }
}

// A menu item of the game screen chosen as the player does, through its menus, at random.
async function chooseMenu(page, roll) {
  for (let depth = 0; depth < 4; ++depth) {
    // The innermost open menu, or the bar while none is open.
    const level = (await page.evaluateHandle(() => {
      const bar = document.querySelector('.panel[data-form="Form1"] .menubar');
      const open = bar ? [...bar.querySelectorAll('.submenu')].filter((m) => !m.hidden) : [];
      return open.length ? open[open.length - 1] : bar;
    })).asElement();
    if (!level) return;
    const items = [];
    for (const b of await level.$$(':scope > button.menuitem, :scope > .menuwrap > button.menuitem'))
      if (await b.evaluate((e) => e.getClientRects().length > 0)) items.push(b);
    if (items.length === 0) return;
    const item = items[roll(items.length)];
    const opensMenu = await item.evaluate((b) => Boolean(b.nextElementSibling?.classList.contains('submenu')));
    await item.click();
    if (!opensMenu) return;
  }
}

// The open box checked, then the button with this caption (or the one chosen) pressed.
async function answer(page, where, caption, choose) {
  const box = await until(page, `a box at ${where}`, () => omokTest.boxOpen());
  await check(page, `${where}, the box "${box.title}" open`);
  const buttons = await page.$$('#box-buttons button');
  const captions = await Promise.all(buttons.map((b) => b.evaluate((e) => e.textContent)));
  const i = caption !== undefined ? captions.indexOf(caption) : choose(buttons.length);
  assert.ok(i >= 0, `no button ${caption} in the box "${box.title}": ${captions}`);
  await buttons[i].click();
  await until(page, `the box "${box.title}" to close`,
              (t) => !omokTest.boxOpen() || omokTest.boxOpen().title !== t, 15000, box.title);
  return box;
}

// A fresh page of its own (its own local storage) played from the intro to the title.
async function toTitle(browser, url, errors) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.on('pageerror', (e) => errors.push(e.message));
  await page.setViewport({width: 1024, height: 768});
  await page.goto(url);
  await until(page, 'the intro', () => omokTest.shown().includes('Form7'));
  await sleep(500);
  await check(page, 'the intro');
  await page.keyboard.press('Escape');
  await answer(page, 'the intro', '예');
  await answer(page, 'the farewell', '확인');
  await answer(page, 'the greeting', '확인');
  await until(page, 'the title', () => omokTest.shown().includes('Form2') && !omokTest.shown().includes('Form7'));
  await check(page, 'the title');
  return page;
}

async function main() {
  fs.mkdirSync(shots, {recursive: true});
  const server = await serve(site, 0);
  const chromium = await launch();
  const errors = [];
  try {
    // The opening story, in a page of its own: the narrator's faces drawn, cleared and drawn again.
    const story = await toTitle(chromium.browser, server.url, errors);
    await clickControl(story, 'Form2', 'start');
    await answer(story, 'the opening question', '예');
    await until(story, 'the story', () => omokTest.shown().includes('Form6'));
    for (let i = 0; i < 60 && (await story.evaluate(() => omokTest.shown().includes('Form6'))); ++i) {
      if (await story.evaluate(() => omokTest.boxOpen())) {
        await answer(story, `the story, step ${i}`, undefined, () => 0);
        continue;
      }
      await story.keyboard.press('Space');
      await sleep(250);
      if (!(await story.evaluate(() => omokTest.boxOpen()))) await check(story, `the story, step ${i}`);
    }
    await story.browserContext().close();

    const page = await toTitle(chromium.browser, server.url, errors);
    await clickControl(page, 'Form2', 'start');
    await answer(page, 'the opening question', '아니요');
    await answer(page, 'the mission', '확인');
    await until(page, 'the game screen', () => omokTest.shown().includes('Form1') && !omokTest.shown().includes('Form2'));
    await check(page, 'the game screen');

    // The first stage lost: the computer answers these moves the same whatever the dice.
    const moves = ['i7', 'j7', 'i9', 'i8', 'e6'];
    for (const [n, m] of moves.entries()) {
      await clickControl(page, 'Form1', `${m[0]}(${m.slice(1)})`);
      if (n + 1 < moves.length)
        await until(page, `the answer to ${m}`,
                    (k) => omokTest.query('Form1', 'computerMoveCount').then((v) => v === String(k)), 15000, n + 1);
      await check(page, `after ${m}`);
    }
    await answer(page, 'the lost stage', '확인');
    await check(page, 'the stage after the loss');
    await page.screenshot({path: path.join(shots, 'after_loss.png')});

    // Random events on whatever shows: a control of a shown panel clicked, a key, a wait; every
    // box answered with a button chosen at random.
    const roll = dice(seedText);
    const keys = ['Enter', 'Escape', 'Space', 'KeyA', 'KeyQ'];
    for (let i = 0; i < Number(eventsText); ++i) {
      const where = `random event ${i + 1}`;
      if (await page.evaluate(() => omokTest.boxOpen())) {
        await answer(page, where, undefined, roll);
        continue;
      }
      const shown = await page.evaluate(() => omokTest.shown());
      if (shown.length === 0) break;  // the game ended
      const kind = roll(10);
      if (kind < 7) {
        const form = shown[roll(shown.length)];
        const names = await page.evaluate((f) => omokTest.look(f).controls.filter((c) => c.visible && c.enabled)
          .map((c) => c.name), form);
        if (names.length) await clickControl(page, form, names[roll(names.length)]);
      } else if (kind < 8) {
        await page.keyboard.press(keys[roll(keys.length)]);
      } else if (kind < 9) {
        if (shown.includes('Form1')) await chooseMenu(page, roll);
      } else {
        await sleep(roll(600));
      }
      await sleep(30);
      if (!(await page.evaluate(() => omokTest.boxOpen()))) await check(page, where);
    }
    assert.deepStrictEqual(errors, [], 'the page reported errors');
    console.log(`${compared} panel paintings compared, each as painted afresh`);
  } finally {
    await chromium.close();
    await server.close();
  }
}

main().catch((e) => {
  console.error(e.stack || e.message);
  process.exit(1);
});
