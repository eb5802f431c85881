// host_test.js GAME RUNNER...: the web host (src/web/WebHost.cpp) driven under Node through a
// stand-in page: every rule the page once kept a copy of is checked here on the host that now
// owns it. GAME is omok-web-node.js, the browser's game built for Node; each RUNNER (omok-sim, the
// native one and the WebAssembly one) replays the session the page saved.
'use strict';
const assert = require('assert');
const {execFileSync} = require('child_process');
const fs = require('fs');
const path = require('path');
const {startGame, sleep} = require('./standin.js');

const game = path.resolve(process.argv[2]);
const runners = process.argv.slice(3).filter((r) => fs.existsSync(r));
const kAppKey = 'io.github.torongomok.omok/';

async function boxTitled(s, title) {
  return s.until(`the box "${title}"`, () => s.box() && s.box().title === title && s.box());
}

// From the intro to the title screen, its greeting answered.
async function toTitle(s) {
  s.post('keydown "Escape" 27');
  s.post('keyup "Escape" 27');
  await boxTitled(s, '흐흠..보는게 신상에 좋은데-_-');
  s.post('answer yes');
  const bye = await boxTitled(s, '칼로 찌른다');
  s.post('answer ok');
  await s.until('the greeting', () => s.box() && s.box() !== bye);
  s.post('answer ok');
  await s.until('the title', () => !s.box() && s.shown().includes('Form2') && !s.shown().includes('Form7'));
}

// The title's start area: 145 by 37 from (522, 120).
const kStart = {left: 522, top: 120, right: 667, bottom: 157};

async function toGameFromTitle(s) {
  s.post(`pointerdown Form2 ${kStart.left + 70} ${kStart.top + 18} 0`);
  s.post('pointerup');
  await boxTitled(s, '오프닝');
  s.post('answer no');
  await boxTitled(s, '미션');
  s.post('answer ok');
  await s.until('the game screen', () => !s.box() && s.shown().includes('Form1') && !s.shown().includes('Form2'));
}

async function toGame(s) {
  await toTitle(s);
  await toGameFromTitle(s);
}

// Nothing at all happened after the lines posted since `boxes` boxes had opened.
async function nothingOpened(s, boxes, what) {
  await s.settle();
  assert.strictEqual(s.boxes.length, boxes, `${what}: a box opened`);
}

const tests = [];
const test = (name, fn) => tests.push({name, fn});

test('screens come by the names the host gives them; files lie under the game\'s key', async (s) => {
  assert.deepStrictEqual(s.steps.slice(0, 2), [['Form7', 0], ['Form7', 1]]);
  await toTitle(s);
  assert.ok(s.storageReads.length > 0, 'the title read no play counter');
  for (const key of s.storageReads) assert.ok(key.startsWith(kAppKey), `read ${key}, not under ${kAppKey}`);
  assert.ok([...s.storage.keys()].includes(`${kAppKey}omoksave.dat`), 'the play counter was not written under the key');
});

test('hit test: a press lands on the control whose box holds it, right and bottom edges out', async () => {
  const cases = [
    {x: kStart.left, y: kStart.top, hits: true},
    {x: kStart.right - 0.1, y: kStart.bottom - 0.1, hits: true},
    {x: kStart.right, y: kStart.top + 10, hits: false},
    {x: kStart.left + 10, y: kStart.bottom, hits: false},
    {x: kStart.left - 0.1, y: kStart.top + 10, hits: false},
  ];
  for (const c of cases) {
    const s = await startGame(game);
    await toTitle(s);
    const before = s.boxes.length;
    s.post(`pointerdown Form2 ${c.x} ${c.y} 0`);
    s.post('pointerup');
    await s.settle();
    assert.strictEqual(s.boxes.length > before && s.box() && s.box().title === '오프닝', c.hits,
                       `a press at (${c.x}, ${c.y}) ${c.hits ? 'missed' : 'hit'} the start area`);
    s.post('desktopclose Form2');
  }
});

test('click guard: only the main button clicks a control', async (s) => {
  await toTitle(s);
  const before = s.boxes.length;
  for (const button of [1, 2]) s.post(`pointerdown Form2 ${kStart.left + 70} ${kStart.top + 18} ${button}`);
  await nothingOpened(s, before, 'another button than the main one');
  s.post(`pointerdown Form2 ${kStart.left + 70} ${kStart.top + 18} 0`);
  await boxTitled(s, '오프닝');
});

test('click guard: a disabled button swallows the click and is not drawn pressed; an enabled one is, until let go', async (s) => {
  await toGame(s);
  const look = s.looks.get('Form1');
  const disabled = look.controls.find((c) => c.kind === 'button' && c.visible && !c.enabled);
  const enabled = look.controls.filter((c) => c.kind === 'button' && c.visible && c.enabled).pop();
  assert.ok(disabled, 'the game screen starts with no disabled button');
  const drawn = s.drawn.length;
  s.post(`pointerdown Form1 ${disabled.left + disabled.width / 2} ${disabled.top + disabled.height / 2} 0`);
  await s.settle();
  assert.ok(!s.drawn.slice(drawn).some(([, c]) => c.pressed), `the disabled ${disabled.name} was drawn pressed`);
  assert.strictEqual(s.box(), null, `the disabled ${disabled.name} opened a box`);
  assert.ok(enabled, 'no enabled button on the game screen');
  s.post(`pointerdown Form1 ${enabled.left + enabled.width / 2} ${enabled.top + enabled.height / 2} 0`);
  await s.until(`${enabled.name} drawn pressed`, () => s.drawn.some(([f, c]) =>
    f === 'Form1' && c.name === enabled.name && c.pressed));
  // Its click may have opened a box: the release reaches the host through it all the same.
  s.post('pointerup');
  await s.until(`${enabled.name} let go`, () => {
    const c = s.looks.get('Form1').controls.find((k) => k.name === enabled.name);
    return c && !c.pressed;
  });
});

test('boxes: the captions, the lines they post, Enter the default answer and Escape the escape answer', async (s) => {
  s.post('keydown "Escape" 27');
  s.post('keyup "Escape" 27');
  const ask = await boxTitled(s, '흐흠..보는게 신상에 좋은데-_-');
  assert.deepStrictEqual(ask.buttons, [['예', 'answer yes'], ['아니요', 'answer no']]);
  assert.strictEqual(ask.withInput, false);
  s.post('keydown "Enter" 13');
  s.post('keyup "Enter" 13');
  const bye = await boxTitled(s, '칼로 찌른다');
  assert.deepStrictEqual(bye.buttons, [['확인', 'answer ok']]);
  s.post('keydown "Escape" 27');
  s.post('keyup "Escape" 27');
  await s.until('the greeting', () => s.box() && s.box() !== bye);
  s.post('answer ok');
  await s.until('the title', () => !s.box() && s.shown().includes('Form2'));
  await toGameFromTitle(s);
  // The cheat box: a text box, its default text handed over, OK taking what was typed.
  s.post('keydown "Enter" 13');
  s.post('keyup "Enter" 13');
  const cheat = await boxTitled(s, '치트키');
  assert.strictEqual(cheat.withInput, true);
  assert.strictEqual(cheat.typed, '치트');
  assert.deepStrictEqual(cheat.buttons, [['확인', 'answer ok'], ['취소', 'answer cancel']]);
  s.post('answer cancel');
  await s.until('the cheat box closed', () => !s.box());
  s.post('keydown "Enter" 13');
  s.post('keyup "Enter" 13');
  await boxTitled(s, '치트키');
  s.typed = '쿵';
  s.post('keydown "NumpadEnter" 13');
  await s.until('the end of the game', () => s.ended);
});

test('soft keys: the page offers the keys the game listens to, posting what the keyboard would', async (s) => {
  assert.deepStrictEqual(s.softKeys, [['Esc', 'Escape', 'keydown "Escape" 27', 'keyup "Escape" 27'],
                                      ['Enter', 'Enter', 'keydown "Enter" 13', 'keyup "Enter" 13']]);
  // The intro skipped by the soft Escape, as by the keyboard's.
  for (const line of s.softKeys[0].slice(2)) s.post(line);
  await boxTitled(s, '흐흠..보는게 신상에 좋은데-_-');
});

test('held keys: a key already down when a box opens does not answer it until let go', async (s) => {
  s.post('keydown "Escape" 27');
  const ask = await boxTitled(s, '흐흠..보는게 신상에 좋은데-_-');
  assert.deepStrictEqual(ask.kept, ['Escape'], 'the page was not told which keys the box ignores');
  s.post('keydown "Escape" 27 repeat');
  s.post('keydown "Escape" 27 repeat');
  await s.settle();
  assert.strictEqual(s.box(), ask, 'the held Escape answered the box that it opened');
  s.post('keyup "Escape" 27');
  s.post('keydown "Escape" 27');
  await s.until('the box answered by a new Escape', () => !s.box());
  // Escape answers No: the intro goes on.
  await s.settle();
  assert.deepStrictEqual(s.shown(), ['Form7']);
  assert.strictEqual(s.boxes.length, 1);
});

test('a box is modal: presses, keys, menus and closes meanwhile reach no screen', async (s) => {
  await toTitle(s);
  s.post(`pointerdown Form2 ${kStart.left + 70} ${kStart.top + 18} 0`);
  s.post('pointerup');
  const ask = await boxTitled(s, '오프닝');
  const opened = s.boxes.length;
  s.post(`pointerdown Form2 ${kStart.left + 70} ${kStart.top + 18} 0`);
  s.post('pointerup');
  s.post('keydown "KeyA" 65');
  s.post('keyup "KeyA" 65');
  s.post('closebox Form2');
  s.post('desktopclose Form2');
  s.post('menu 처음');
  await s.settle();
  assert.strictEqual(s.boxes.length, opened, 'a second box opened over the first');
  assert.strictEqual(s.box(), ask);
  assert.ok(!s.ended, 'a close reached the title through the box');
  s.post('answer no');
  await boxTitled(s, '미션');
});

test('ticks wait while a box is open', async (s) => {
  await toGame(s);
  // The play time counts seconds on a timer of the game screen.
  const clock = () => s.query('Form1', 'timelb.caption');
  const start = await clock();
  s.post('keydown "Enter" 13');
  s.post('keyup "Enter" 13');
  await boxTitled(s, '치트키');
  const atOpen = await clock();
  await sleep(2200);
  assert.strictEqual(await clock(), atOpen, 'the game screen\'s timer ticked under the box');
  s.post('answer cancel');
  await s.until('the box closed', () => !s.box());
  const end = Date.now() + 3000;
  let moved = false;
  while (!moved && Date.now() < end) {
    await sleep(50);
    moved = (await clock()) !== atOpen;
  }
  assert.ok(moved, `the play time stood at ${atOpen} after the box (it began at ${start})`);
});

test('panels stay wholly on the page as it changes size, drawn smaller where it is smaller', async (s) => {
  await toGame(s);
  const whole = (name) => {
    const look = s.looks.get(name), m = s.margins(look);
    return {w: m.left + look.width + m.right, h: m.top + look.height + m.bottom};
  };
  for (const [w, h] of [[700, 560], [1280, 800], [390, 844], [600, 300]]) {
    s.width = w;
    s.height = h;
    s.post(`desktop ${w} ${h}`);
    await s.settle();
    const at = s.placed.get('Form1'), size = whole('Form1');
    assert.ok(at.scale <= 1, `scale ${at.scale}`);
    assert.ok(at.left >= 0 && at.top >= 0, `at ${at.left},${at.top} on ${w}×${h}`);
    assert.ok(at.left + size.w * at.scale <= w + 0.5 && at.top + size.h * at.scale <= h + 0.5,
              `the game screen (${size.w}×${size.h} at ${at.left},${at.top} ×${at.scale}) runs off a page of ${w}×${h}`);
    if (size.w <= w && size.h <= h) assert.strictEqual(at.scale, 1, `drawn smaller on ${w}×${h}, where it fits`);
  }
});

test('box placement: centred on the panel of its screen, on the page', async (s) => {
  await toTitle(s);
  s.post(`pointerdown Form2 ${kStart.left + 70} ${kStart.top + 18} 0`);
  const ask = await boxTitled(s, '오프닝');
  const look = s.looks.get('Form2'), m = s.margins(look), at = s.placed.get('Form2');
  const frame = {x: at.left, y: at.top, w: m.left + look.width + m.right, h: m.top + look.height + m.bottom};
  assert.deepStrictEqual(ask.at, {left: frame.x + Math.trunc((frame.w - s.boxSize.width) / 2),
                                  top: frame.y + Math.trunc((frame.h - s.boxSize.height) / 2)});
});

// A press on the middle of a control of a shown screen.
function click(s, form, name) {
  const c = s.control(form, name);
  s.post(`pointerdown ${form} ${c.left + c.width / 2} ${c.top + c.height / 2} 0`);
  s.post('pointerup');
}

// The whole panel of a screen on the page, frame included.
function panelOf(s, form) {
  const look = s.looks.get(form), m = s.margins(look), at = s.placed.get(form);
  return {left: at.left, top: at.top, width: (m.left + look.width + m.right) * at.scale,
          height: (m.top + look.height + m.bottom) * at.scale, scale: at.scale, inside: m};
}

const overlaps = (a, b) => a.left < b.left + b.width && b.left < a.left + a.width &&
  a.top < b.top + b.height && b.top < a.top + a.height;

test('window place: the gallery, given no place by its screen, is centred on the page as on the desktop', async (s) => {
  await toGame(s);
  click(s, 'Form1', 'dasi(0)');
  await s.until('the gallery', () => s.shown().includes('Form5') && s.placed.has('Form5'));
  for (const [w, h] of [[1024, 768], [1280, 1024]]) {
    if (w !== s.width || h !== s.height) {
      s.width = w;
      s.height = h;
      s.post(`desktop ${w} ${h}`);
      await s.settle();
    }
    const p = panelOf(s, 'Form5');
    assert.strictEqual(p.scale, 1);
    assert.deepStrictEqual({left: p.left, top: p.top},
                           {left: Math.trunc((w - p.width) / 2), top: Math.trunc((h - p.height) / 2)},
                           `the gallery is not centred on a page of ${w}×${h}`);
  }
});

test('box placement: the mini-game\'s wrong-answer box keeps clear of the cell it tells about', async (s) => {
  await toGame(s);
  s.post('menu mini');
  await s.until('the mini-game', () => s.shown().includes('Form4') && s.placed.has('Form4'));
  // A box as big as the panel hides every cell where it is centred: it must go beside it.
  const panel = panelOf(s, 'Form4');
  s.boxSize = {width: panel.width, height: panel.height};
  s.width = 2400;
  s.height = 1400;
  s.post(`desktop ${s.width} ${s.height}`);
  await s.settle();
  click(s, 'Form4', 'Command1');
  await boxTitled(s, '골라');
  s.post('answer ok');
  await s.until('the question answered', () => !s.box());
  let wrong = 0;
  while (await s.query('Form4', `answerMark(${wrong})`) === '1') ++wrong;
  const asked = await s.query('Form4', 'askedIcon');
  const answerCell = Number(await s.query('Form4', `iconPos(${asked})`));
  click(s, 'Form4', `Picture1(${wrong})`);
  const no = await boxTitled(s, 'no');
  const at = panelOf(s, 'Form4'), c = s.control('Form4', `Picture1(${answerCell})`);
  assert.ok(c.visible && c.picture, 'the cell the box tells about does not show its icon');
  const cell = {left: at.left + at.inside.left + c.left, top: at.top + at.inside.top + c.top, width: c.width, height: c.height};
  const box = {...no.at, ...s.boxSize};
  assert.ok(!overlaps(box, cell), `the box at ${box.left},${box.top} hides the answer's cell at ${cell.left},${cell.top}`);
  assert.ok(box.left >= 0 && box.top >= 0 && box.left + box.width <= s.width && box.top + box.height <= s.height,
            'the box runs off the page');
});

test('tooltips: the host names the tip of the enabled control under the pointer, once', async (s) => {
  await toGame(s);
  const da = s.control('Form1', 'da');
  const tips = s.tips.length;
  s.post(`pointermove Form1 ${da.left + 2} ${da.top + 2}`);
  s.post(`pointermove Form1 ${da.left + 3} ${da.top + 3}`);
  s.post('pointermove Form1 -1 -1');
  await s.settle();
  assert.deepStrictEqual(s.tips.slice(tips), ['가로', '']);
});

test('label sizes: an auto-sized label is as big as its text in the page\'s measure, anew when a font comes in', async (s) => {
  await toGame(s);
  // An auto-sized label is the one whose box is not its own size.
  const sized = (look, per) => look.controls.filter((c) => c.kind === 'label' && c.visible && c.lines.join('') !== '')
    .map((c) => ({c, w: Math.ceil(Math.max(...c.lines.map((l) => [...l].length * c.font[1] * per)))}));
  const before = sized(s.looks.get('Form1'), 0.5);
  const auto = before.filter(({c}) => c.box[2] !== c.width || c.box[3] !== c.height);
  assert.ok(auto.length > 0, 'no auto-sized label on the game screen');
  for (const {c, w} of auto) {
    assert.strictEqual(c.box[2], w, `${c.name} is ${c.box[2]} wide, its text ${w}`);
    assert.strictEqual(c.box[3], Math.ceil(c.lines.length * c.lineHeight), `${c.name}: another height than its lines'`);
  }
  s.widthPerPixel = 0.25;
  s.post('fonts');
  await s.settle();
  const look = s.looks.get('Form1');
  for (const {c} of auto) {
    const now = look.controls.find((k) => k.name === c.name);
    const w = Math.ceil(Math.max(...now.lines.map((l) => [...l].length * now.font[1] * 0.25)));
    assert.strictEqual(now.box[2], w, `${c.name} was not measured anew when the font came in`);
  }
});

test('a session saved from the page replays under the runner to what the page showed', async (s) => {
  assert.ok(runners.length > 0, 'no runner to replay with');
  await toGame(s);
  // Moves on the board, by presses on its cells (33 pixels on a pitch of 32 from (112, 8)); the
  // computer answers each.
  const cells = [[5, 5], [8, 9], [2, 10], [10, 2]];
  for (let i = 0; i < cells.length; ++i) {
    const [row, column] = cells[i];
    s.post(`pointerdown Form1 ${112 + column * 32 + 16} ${8 + row * 32 + 16} 0`);
    s.post('pointerup');
    for (const end = Date.now() + 15000; Date.now() < end;) {
      if (await s.query('Form1', 'computerMoveCount') === String(i + 1)) break;
      await sleep(20);
    }
  }
  s.post('keydown "Enter" 13');
  s.post('keyup "Enter" 13');
  await boxTitled(s, '치트키');
  s.post('answer cancel');
  await s.until('the cheat box closed', () => !s.box());
  const rows = 'abcdefghijklm';
  // The board, the play time and every cell's picture, whose frames move on with the ticks: read
  // at the instant the record is saved, nothing running between.
  const names = ['timelb.caption', 'playerBlinkLit', 'computerBlinkLit', 'specialGauge'];
  for (const r of rows) for (let k = 0; k < 13; ++k) names.push(`cell(${r}${k}).code`, `cell(${r}${k}).picture`);
  const reads = names.map((n) => s.query('Form1', n));
  s.post('save');
  const state = (await Promise.all(reads)).map((v, i) => `Form1.${names[i]} = ${v}`);
  await s.until('the record', () => s.records.length === 1);
  const record = s.records[0].text;
  assert.ok(record.startsWith('# omok session record: replay with omok-sim\n'), record.slice(0, 80));
  assert.ok(record.trimEnd().endsWith('# end of the session'), 'the saved record lacks its end');
  const shownBoxes = s.boxes.map((b) => b.title);
  const traces = [];
  for (const runner of runners) {
    const prints = names.map((n) => `print Form1.${n}`).join('\n');
    const out = execFileSync(runner, ['-'], {input: record + prints + '\n', encoding: 'utf8'});
    const lines = out.split('\n');
    const printed = lines.filter((l) => l.startsWith('Form1.'));
    assert.deepStrictEqual(printed.filter((l, i) => l !== state[i]), [],
                           `${runner}: the replay ends otherwise than the page stood (of ${state.length} readings)`);
    const boxes = lines.map((l) => / (?:message|input) ("(?:[^"\\]|\\.)*")/.exec(l)).filter((m) => m)
      .map((m) => JSON.parse(m[1]));
    assert.deepStrictEqual(boxes, shownBoxes, `${runner}: the replay met other boxes than the page`);
    traces.push(out);
  }
  for (const t of traces.slice(1)) assert.strictEqual(t, traces[0], 'the runners replay the record to different traces');
});

async function main() {
  let failed = 0;
  for (const t of tests) {
    let s = null;
    try {
      s = await startGame(game);
      await t.fn(s);
      console.log(`ok - ${t.name}`);
    } catch (e) {
      ++failed;
      console.log(`FAILED - ${t.name}\n  ${e.stack || e.message}`);
    } finally {
      if (s && !s.ended) s.post('desktopclose Form7');
    }
  }
  if (failed) {
    console.log(`${failed} of ${tests.length} failed`);
    process.exit(1);
  }
  process.exit(0);
}

main();
