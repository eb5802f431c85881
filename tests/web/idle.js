// idle.js SITE [SECONDS]: the page at rest on the board, in headless Chromium, the music silent (no
// gesture let it start). Over SECONDS (default 6) it checks that
//   - the page asks for no animation frame and sets no repeating timer: it wakes for nothing but
//     the host's own timers;
//   - every timer the page arms is the host's wait for its next tick;
//   - every change the host hands over changes something, at most one per screen each wake-up;
//   - a wake-up's paint draws only the part that changed, never the whole board again;
//   - what is shown equals the screen painted afresh at the end.
'use strict';
const assert = require('assert');
const {serve} = require('../../src/web/tools/serve.js');
const {launch} = require('./browser.js');
const {toBoardSilently} = require('./steps.js');

const [site, secondsText = '6'] = process.argv.slice(2);
const seconds = Number(secondsText);

async function main() {
  const server = await serve(site, 0);
  const chromium = await launch();
  try {
    const page = await chromium.browser.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.setViewport({width: 1024, height: 768});
    // What wakes the page, counted from its first script on.
    await page.evaluateOnNewDocument(() => {
      const seen = {frames: 0, intervals: 0, timers: 0};
      window.omokWakes = seen;
      const frame = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (f) => { seen.frames++; return frame(f); };
      const interval = window.setInterval.bind(window);
      window.setInterval = (...a) => { seen.intervals++; return interval(...a); };
      const timeout = window.setTimeout.bind(window);
      window.setTimeout = (...a) => { seen.timers++; return timeout(...a); };
    });
    await page.goto(server.url);
    await toBoardSilently(page);
    // The board's pictures in and its first frames drawn.
    await new Promise((r) => setTimeout(r, 1500));

    const seen = await page.evaluate(async (ms) => {
      const form = [...document.querySelectorAll('.panel')].find((p) => !p.hidden).dataset.form;
      const all = omokTest.look(form).controls.length;
      const start = {...window.omokWakes};
      const out = {waits: 0, empty: [], twice: 0, wakes: [], all};
      // One wake-up: from the host taking its next line to its asking for the one after.
      let updates = new Map(), drawn = 0;
      const next = Page.nextEvent, update = Page.update, draw = Draw.drawControl;
      Page.nextEvent = function (waitMs) {
        if (waitMs >= 0) out.waits++;
        out.wakes.push({updates: [...updates.values()], drawn});
        updates = new Map();
        drawn = 0;
        return next.apply(this, arguments);
      };
      Page.update = function (f, json) {
        const change = JSON.parse(json);
        if (!change.look && !change.resetSurface && change.controls.length === 0 && change.ops.length === 0)
          out.empty.push(json);
        if (updates.has(f)) out.twice++;
        updates.set(f, (updates.get(f) || 0) + 1);
        return update.apply(this, arguments);
      };
      Draw.drawControl = function () { drawn++; return draw.apply(this, arguments); };
      await new Promise((r) => setTimeout(r, ms));
      Page.nextEvent = next;
      Page.update = update;
      Draw.drawControl = draw;
      const end = window.omokWakes;
      out.frames = end.frames - start.frames;
      out.intervals = end.intervals;
      // The test's own wait above is one of them.
      out.timers = end.timers - start.timers - 1;
      // The first wake-up counted began before the window.
      out.wakes.shift();
      return out;
    }, seconds * 1000);

    assert.strictEqual(seen.frames, 0, `the page asked for ${seen.frames} animation frames at rest`);
    assert.strictEqual(seen.intervals, 0, 'the page set a repeating timer');
    assert.ok(seen.wakes.length >= seconds, `the board's clock and pieces woke the page ${seen.wakes.length} times in ${seconds} s`);
    assert.strictEqual(seen.timers, seen.waits, `the page armed ${seen.timers} timers for the host's ${seen.waits} waits`);
    assert.deepStrictEqual(seen.empty, [], 'the host handed over changes that change nothing');
    assert.strictEqual(seen.twice, 0, 'a screen was handed more than one change in one wake-up');
    const whole = seen.wakes.filter((w) => w.drawn >= seen.all);
    assert.deepStrictEqual(whole, [], `a wake-up painted all ${seen.all} controls of the board again`);
    assert.ok(seen.wakes.some((w) => w.drawn > 0), 'nothing was painted while the board moved');

    // And what the partial paints left is the screen as painted afresh.
    const same = await page.evaluate(() => {
      const form = omokTest.shown()[0];
      const shown = document.querySelector(`.panel[data-form="${form}"] canvas`);
      const fresh = omokTest.freshPaint(form);
      const a = shown.getContext('2d').getImageData(0, 0, shown.width, shown.height).data;
      const b = fresh.getContext('2d').getImageData(0, 0, fresh.width, fresh.height).data;
      return !omokTest.paintDue() && a.length === b.length && a.every((v, i) => v === b[i]);
    });
    assert.ok(same, 'the board as shown differs from the board painted afresh');
    assert.deepStrictEqual(errors, [], 'the page reported errors');
    console.log(`${seen.wakes.length} wake-ups in ${seconds} s on the board, no animation frame; at most ` +
                `${Math.max(...seen.wakes.map((w) => w.drawn))} of ${seen.all} controls painted in one`);
  } finally {
    await chromium.close();
    await server.close();
  }
}

main().catch((e) => {
  console.error(e.stack || e.message);
  process.exit(1);
});
