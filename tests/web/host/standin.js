// A stand-in for the page around the game (src/web/page/game.js): it answers every call the web
// host makes of the page as a plain record, measures text by a simple rule, and posts raw input
// lines as the page would. The game under it is the real one (omok-web-node.js).
'use strict';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

class StandIn {
  constructor() {
    this.width = 1024;
    this.height = 768;
    this.names = new Map(); // form -> name
    this.steps = []; // [name, step]
    this.looks = new Map(); // name -> last look
    this.updates = []; // [name, change]
    this.drawn = []; // [name, control] for every control handed over, whole looks and changes alike
    this.placed = new Map(); // name -> {left, top, scale}
    this.boxes = []; // every box opened, the last one open while `open`
    this.open = false;
    this.boxSize = {width: 300, height: 120};
    this.typed = '';
    this.tips = [];
    this.storage = new Map();
    this.storageReads = [];
    this.records = [];
    this.warnings = [];
    this.ended = false;
    this.widthPerPixel = 0.5; // a character is half as wide as the font is high
    this.queue = [];
    this.waiter = null;
    this.wake = null;
    this.queries = new Map();
    this.queryId = 0;
  }

  // The frame a panel gets: a title bar, and a menu bar when it has menus.
  margins(look) {
    if (!look || look.frameless) return {left: 0, top: 0, right: 0, bottom: 0};
    return {left: 1, top: 22 + (look.menus.length ? 20 : 0), right: 1, bottom: 1};
  }

  post(line) {
    if (this.ended) return;
    if (this.waiter) {
      clearTimeout(this.wake);
      const w = this.waiter;
      this.waiter = null;
      w(line);
    } else {
      this.queue.push(line);
    }
  }

  // A screen's state by the runner's names; the host answers in turn, after every line before.
  query(form, name) {
    const id = ++this.queryId;
    return new Promise((resolve) => { this.queries.set(id, resolve); this.post(`query ${form} ${id} ${name}`); });
  }
  // Every line posted so far has been handled.
  settle() { return this.query('Form1', 'stage'); }

  async until(what, test, ms = 10000) {
    const end = Date.now() + ms;
    for (;;) {
      const v = test();
      if (v) return v;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
      await sleep(5);
    }
  }

  shown() { return [...this.names.entries()].filter(([f]) => this.isShown(f)).map(([, n]) => n); }
  isShown(form) {
    let state = null;
    for (const [name, step] of this.steps) if (name === this.names.get(form)) state = step;
    return state === 1;
  }
  box() { return this.open ? this.boxes[this.boxes.length - 1] : null; }
  control(form, name) { return this.looks.get(form).controls.find((c) => c.name === name); }

  page() {
    const self = this;
    const formName = (form) => self.names.get(form);
    return {
      screen(form, name, step) { self.names.set(form, name); self.steps.push([name, step]); },
      update(form, json) {
        const change = JSON.parse(json);
        const name = formName(form);
        if (change.look) self.looks.set(name, change.look);
        for (const [i, c] of change.controls) self.looks.get(name).controls[i] = c;
        for (const c of change.look ? change.look.controls : change.controls.map(([, k]) => k)) self.drawn.push([name, c]);
        self.updates.push([name, change]);
      },
      frameMargins(form) { return self.margins(self.looks.get(formName(form))); },
      placePanel(form, left, top, scale) { self.placed.set(formName(form), {left, top, scale}); },
      openBox(title, text, buttons, withInput, typed, kept) {
        self.boxes.push({title, text, buttons, withInput, typed, kept, at: null});
        self.open = true;
        self.typed = typed;
        return self.boxSize;
      },
      placeBox(left, top) { self.boxes[self.boxes.length - 1].at = {left, top}; },
      boxText() { return self.typed; },
      closeBox() { self.open = false; },
      softKeys(keys) { self.softKeys = keys; },
      tooltip(text) { self.tips.push(text); },
      textWidth(family, pixels, bold, text) { return [...text].length * pixels * self.widthPerPixel; },
      fontRise(family, pixels) { return {ascent: pixels * 0.8, descent: pixels * 0.25}; },
      nextEvent(waitMs) {
        return new Promise((resolve) => {
          if (self.queue.length) return resolve(self.queue.shift());
          self.waiter = resolve;
          if (waitMs >= 0) self.wake = setTimeout(() => { self.waiter = null; resolve('timer'); }, waitMs);
        });
      },
      width() { return self.width; },
      height() { return self.height; },
      playMusic() {},
      stopMusic() {},
      playEffect() {},
      readFile(key) {
        self.storageReads.push(key);
        return self.storage.has(key) ? self.storage.get(key) : null;
      },
      writeFile(key, bytes) { self.storage.set(key, Uint8Array.from(bytes)); return true; },
      saveRecord(fileName, text) { self.records.push({fileName, text}); },
      answerQuery(id, text) { const r = self.queries.get(id); self.queries.delete(id); if (r) r(text); },
      quit() { self.ended = true; },
    };
  }
}

// The game started on a stand-in page; resolves once its first screen shows.
async function startGame(modulePath) {
  globalThis.location = globalThis.location || {search: ''};
  const OmokGame = require(modulePath);
  const standIn = new StandIn();
  OmokGame({page: standIn.page(), introFonts: Promise.resolve(), print: () => {},
            printErr: (t) => standIn.warnings.push(t)});
  await standIn.until('the intro', () => standIn.shown().includes('Form7'));
  return standIn;
}

module.exports = {StandIn, startGame, sleep};
