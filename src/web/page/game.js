// The page's half of the browser host (src/web/WebHost.cpp): every screen a window-like panel,
// the player's clicks, taps and keys queued for the game's one event loop, the modal boxes it
// waits on, the game's files in local storage.
'use strict';

const Page = (() => {
  const kStorageKey = 'io.github.torongomok.omok/'; // + the file's name
  const kNames = ['Form1', 'Form2', 'Form3', 'Form4', 'Form5', 'Form6', 'Form7'];
  const desk = document.getElementById('desk');
  const panels = new Map(); // form -> panel
  let active = null; // the form keys go to
  const shownOrder = []; // forms, the last shown last
  let ended = false;
  let boxOpen = false;
  let firstPaint = false;

  // The game's event loop waits here for the next event or its next timer.
  const queue = [];
  let waiter = null, wake = null;
  function post(line) {
    if (ended || boxOpen) return; // a box is modal: the screens take nothing meanwhile
    if (waiter) {
      clearTimeout(wake);
      const w = waiter;
      waiter = null;
      w(line);
    } else {
      queue.push(line);
    }
  }

  function makePanel(form) {
    const el = document.createElement('div');
    el.className = 'panel';
    el.dataset.form = kNames[form];
    el.hidden = true;
    const bar = document.createElement('div');
    bar.className = 'titlebar';
    const title = document.createElement('span');
    const close = document.createElement('button');
    close.className = 'close';
    close.textContent = '✕';
    close.title = '닫기';
    close.addEventListener('click', () => post(`closebox ${form}`));
    bar.append(title, close);
    const menubar = document.createElement('div');
    menubar.className = 'menubar';
    const canvas = document.createElement('canvas');
    el.append(bar, menubar, canvas);
    desk.appendChild(el);
    const p = {form, el, bar, title, close, menubar, canvas, look: null, ops: [], surface: null,
               surfaceComplete: true, pressed: '', menusShown: '', tip: null};
    canvas.addEventListener('pointerdown', (e) => press(p, e));
    canvas.addEventListener('pointermove', (e) => hover(p, e));
    canvas.addEventListener('pointerleave', () => hideTip());
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    el.addEventListener('pointerdown', () => { active = form; }, true);
    return p;
  }

  // From page pixels to the client area's, whatever the panel's scale.
  function point(p, e) {
    const r = p.canvas.getBoundingClientRect();
    return {x: (e.clientX - r.left) * p.look.width / r.width, y: (e.clientY - r.top) * p.look.height / r.height};
  }

  function press(p, e) {
    Music.unlock();
    hideTip();
    if (!p.look) return;
    e.preventDefault();
    const {x, y} = point(p, e);
    const hit = Draw.controlAt(p.look.controls, x, y);
    if (!hit) return post(`background ${p.form}`);
    // Only the main button clicks a control; a disabled one swallows the click.
    if (e.button !== 0 || !hit.enabled) return;
    if (hit.kind === 'button') { p.pressed = hit.name; paint(p); }
    post(`click ${p.form} ${hit.name}`);
  }

  function release(p) {
    if (!p.pressed) return;
    p.pressed = '';
    paint(p);
  }
  // A button held down is let go wherever the pointer goes up, inside a box opened meanwhile too.
  for (const type of ['pointerup', 'pointercancel'])
    window.addEventListener(type, () => { for (const p of panels.values()) release(p); }, true);

  // Tooltips: the control's text after the pointer rests on it a moment.
  const tip = document.getElementById('tooltip');
  let tipTimer = null;
  function hover(p, e) {
    if (!p.look || e.pointerType === 'touch') return;
    const {x, y} = point(p, e);
    const hit = Draw.controlAt(p.look.controls, x, y);
    const text = hit && hit.enabled ? hit.tooltip : '';
    if (text === (p.tip || '')) { if (text) placeTip(e); return; }
    hideTip();
    p.tip = text;
    if (!text) return;
    tipTimer = setTimeout(() => {
      tip.textContent = Draw.displayText(text);
      tip.hidden = false;
      placeTip(e);
    }, 500);
  }
  function placeTip(e) {
    tip.style.left = `${e.pageX + 12}px`;
    tip.style.top = `${e.pageY + 18}px`;
  }
  function hideTip() {
    clearTimeout(tipTimer);
    tip.hidden = true;
    for (const p of panels.values()) p.tip = null;
  }

  function buildMenus(p) {
    const menus = p.look.menus;
    const key = JSON.stringify(menus);
    if (key === p.menusShown) return;
    p.menusShown = key;
    p.menubar.replaceChildren();
    p.menubar.hidden = menus.length === 0;
    const add = (into, items) => {
      for (const item of items) {
        const b = document.createElement('button');
        b.textContent = item.caption;
        b.className = 'menuitem';
        if (item.children.length) {
          const sub = document.createElement('div');
          sub.className = 'submenu';
          sub.hidden = true;
          add(sub, item.children);
          b.addEventListener('click', (e) => {
            e.stopPropagation();
            const open = sub.hidden;
            closeMenus();
            sub.hidden = !open;
          });
          const wrap = document.createElement('span');
          wrap.className = 'menuwrap';
          wrap.append(b, sub);
          into.appendChild(wrap);
        } else {
          b.addEventListener('click', (e) => {
            e.stopPropagation();
            closeMenus();
            Music.unlock();
            post(`menu ${p.form} ${item.name}`);
          });
          into.appendChild(b);
        }
      }
    };
    add(p.menubar, menus);
  }
  function closeMenus() { for (const s of document.querySelectorAll('.submenu')) s.hidden = true; }
  document.addEventListener('click', closeMenus);

  function paint(p) {
    const look = p.look;
    if (!look) return;
    const dpr = window.devicePixelRatio || 1;
    const w = Math.max(1, look.width), h = Math.max(1, look.height);
    const c = p.canvas;
    if (c.width !== Math.round(w * dpr) || c.height !== Math.round(h * dpr)) {
      c.width = Math.round(w * dpr);
      c.height = Math.round(h * dpr);
      c.style.width = `${w}px`;
      c.style.height = `${h}px`;
      p.surface = null;
    }
    // The persistent drawing, replayed into an image of its own as its operations arrive.
    if (!p.surface || !p.surfaceComplete) {
      p.surface = document.createElement('canvas');
      p.surface.width = c.width;
      p.surface.height = c.height;
      p.surfaceApplied = 0;
      const s = p.surface.getContext('2d');
      s.setTransform(dpr, 0, 0, dpr, 0, 0);
      s.fillStyle = `rgb(${look.background.join(',')})`;
      s.fillRect(0, 0, w, h);
    }
    if (p.surfaceApplied < p.ops.length || !p.surfaceComplete) {
      const s = p.surface.getContext('2d');
      Draw.setPictureScaling(s, dpr);
      p.surfaceComplete = Draw.applyOps(s, p.ops.slice(p.surfaceApplied));
      p.surfaceApplied = p.ops.length;
    }
    const g = c.getContext('2d');
    g.setTransform(1, 0, 0, 1, 0, 0);
    g.drawImage(p.surface, 0, 0);
    g.setTransform(dpr, 0, 0, dpr, 0, 0);
    Draw.setPictureScaling(g, dpr);
    for (const control of look.controls) Draw.drawControl(g, control, control.name === p.pressed);
    if (p.form === 6 && !firstPaint) {
      firstPaint = true;
      performance.mark('omok-intro-painted');
      // What the later screens need comes after the intro shows.
      setTimeout(() => { Fonts.loadRest(); Music.prepare().catch(() => {}); }, 0);
    }
  }

  function place(p) {
    const look = p.look;
    if (!look || p.el.hidden) return;
    p.el.classList.toggle('frameless', look.frameless);
    p.bar.hidden = look.frameless;
    p.title.textContent = look.title;
    p.close.hidden = !look.closeBox;
    p.canvas.style.cursor = look.cursor ? cursorOf(look.cursor) : '';
    // The screen places its client area; the whole panel, title and menus included, is centred
    // where that area would be. On a page narrower than the panel, it is scaled to fit.
    p.el.style.transform = '';
    const whole = {w: p.el.offsetWidth, h: p.el.offsetHeight};
    const room = document.documentElement.clientWidth;
    const scale = whole.w > room ? room / whole.w : 1;
    let left = look.left + (look.width - whole.w) / 2;
    let top = look.top + (look.height - whole.h) / 2;
    if (scale < 1) { left = 0; top = Math.max(0, top); }
    p.el.style.left = `${Math.max(0, Math.round(left))}px`;
    p.el.style.top = `${Math.max(0, Math.round(top))}px`;
    p.el.style.transform = scale < 1 ? `scale(${scale})` : '';
  }

  const cursors = new Map();
  function cursorOf(file) {
    if (!cursors.has(file)) {
      const pix = Pictures.get(file, 32, 32);
      if (!pix) return 'default';
      // A pointer picture points with its top-left corner, as an arrow does.
      cursors.set(file, `url(${pix.toDataURL()}) 0 0, default`);
    }
    return cursors.get(file);
  }

  Pictures.onLoaded(() => { for (const p of panels.values()) { paint(p); place(p); } });
  Fonts.onLoaded(() => { for (const p of panels.values()) { paint(p); place(p); } });
  window.addEventListener('resize', () => { for (const p of panels.values()) place(p); });

  // Keys go to the active screen, with the desktop's key codes.
  const held = new Set();
  let heldAtOpen = new Set();
  function keyTarget() {
    if (active !== null && panels.has(active) && !panels.get(active).el.hidden) return active;
    return null;
  }
  // The desktop key code of a key, 0 when it has none. A layout or input method that types
  // other letters (Hangul) still gives the key's Latin letter or digit.
  function keyCode(e) {
    let m = /^Key([A-Z])$/.exec(e.code);
    if (m) return m[1].charCodeAt(0);
    if ((m = /^Digit([0-9])$/.exec(e.code))) return 48 + Number(m[1]);
    if ((m = /^Numpad([0-9])$/.exec(e.code))) return 96 + Number(m[1]);
    return e.keyCode === 229 ? 0 : e.keyCode || 0;
  }
  window.addEventListener('keydown', (e) => {
    held.add(e.code);
    if (boxOpen) return;
    Music.unlock();
    const form = keyTarget();
    const code = keyCode(e);
    if (form === null || !code) return;
    if (!e.ctrlKey && !e.metaKey) e.preventDefault();
    // A held key repeats its press, as the desktop does.
    post(`keydown ${form} ${code}`);
  });
  window.addEventListener('keyup', (e) => {
    held.delete(e.code);
    heldAtOpen.delete(e.code);
    if (boxOpen) return;
    const form = keyTarget();
    if (form === null) return;
    post(`keyup ${form} ${keyCode(e)}`);
  });

  // The modal boxes: a message with OK or Yes/No, a text input with OK/Cancel.
  const box = document.getElementById('box');
  const boxTitle = document.getElementById('box-title');
  const boxText = document.getElementById('box-text');
  const boxInput = document.getElementById('box-input');
  const boxButtons = document.getElementById('box-buttons');
  // Keys already down when a box opens do not reach it: a key held to hurry the story must not
  // answer the box that interrupts it. A key pressed anew inside it does.
  box.addEventListener('keydown', (e) => { if (heldAtOpen.has(e.code)) { e.preventDefault(); e.stopPropagation(); } }, true);

  // The visible bars that lie over picture cells (the strike bars along a line of five), each
  // with the cells it touches, in page pixels: what a box should not hide.
  function barsOverCells(p) {
    const zones = [];
    const r = p.canvas.getBoundingClientRect();
    const s = r.width / p.look.width;
    const meets = (a, b) => a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    for (const bar of p.look.controls) {
      if (bar.kind !== 'bar') continue;
      const grown = {x: bar.left - 1, y: bar.top - 1, w: bar.width + 2, h: bar.height + 2};
      let zone = null;
      for (const cell of p.look.controls) {
        if (cell.kind !== 'picture') continue;
        const box = {x: cell.left, y: cell.top, w: cell.width, h: cell.height};
        if (!meets(box, grown)) continue;
        zone = zone ? unite(zone, box) : box;
      }
      if (!zone) continue;
      zone = unite(zone, {x: bar.left, y: bar.top, w: bar.width, h: bar.height});
      zones.push({x: r.left + zone.x * s, y: r.top + zone.y * s, w: zone.w * s, h: zone.h * s});
    }
    return zones;
  }
  function unite(a, b) {
    const x = Math.min(a.x, b.x), y = Math.min(a.y, b.y);
    return {x, y, w: Math.max(a.x + a.w, b.x + b.w) - x, h: Math.max(a.y + a.h, b.y + b.h) - y};
  }

  // A box is centred on the screen that opened it, clear of its strike bars: else over the part
  // of the screen away from them, the roomiest first, else beside it; always on the page.
  function placeBox() {
    box.style.margin = '0';
    const size = {w: box.offsetWidth, h: box.offsetHeight};
    const page = {x: 0, y: 0, w: document.documentElement.clientWidth, h: window.innerHeight};
    const keptOn = (r) => ({...r, x: Math.max(page.x, Math.min(r.x, page.x + page.w - r.w)),
                            y: Math.max(page.y, Math.min(r.y, page.y + page.h - r.h))});
    const centredIn = (a) => ({x: a.x + Math.floor((a.w - size.w) / 2), y: a.y + Math.floor((a.h - size.h) / 2), ...size});
    const owner = [...shownOrder].reverse().map((f) => panels.get(f)).find((p) => p && !p.el.hidden && p.look);
    let at;
    if (!owner) {
      at = centredIn(page);
    } else {
      const frame = owner.el.getBoundingClientRect();
      const o = {x: frame.left, y: frame.top, w: frame.width, h: frame.height};
      const cr = owner.canvas.getBoundingClientRect();
      const c = {x: cr.left, y: cr.top, w: cr.width, h: cr.height};
      const keep = barsOverCells(owner);
      const meets = (a, b) => a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
      const onPage = (r) => r.x >= page.x && r.y >= page.y && r.x + r.w <= page.x + page.w && r.y + r.h <= page.y + page.h;
      const clear = (r) => onPage(r) && !keep.some((k) => meets(r, k));
      at = keptOn(centredIn(o));
      if (keep.length && !clear(at)) {
        const zone = keep.reduce(unite);
        const areas = [
          {x: c.x, y: c.y, w: c.w, h: zone.y - c.y},
          {x: c.x, y: zone.y + zone.h, w: c.w, h: c.y + c.h - zone.y - zone.h},
          {x: c.x, y: c.y, w: zone.x - c.x, h: c.h},
          {x: zone.x + zone.w, y: c.y, w: c.x + c.w - zone.x - zone.w, h: c.h},
        ].sort((a, b) => Math.max(0, b.w) * Math.max(0, b.h) - Math.max(0, a.w) * Math.max(0, a.h));
        const fits = areas.filter((a) => a.w >= size.w && a.h >= size.h).map(centredIn).find(clear);
        const centred = at;
        at = fits || [{x: o.x + o.w, y: centred.y, ...size}, {x: o.x - size.w, y: centred.y, ...size},
                      {x: centred.x, y: o.y + o.h, ...size}, {x: centred.x, y: o.y - size.h, ...size}]
          .map(keptOn).find(clear) || centred;
      }
    }
    box.style.left = `${Math.round(at.x)}px`;
    box.style.top = `${Math.round(at.y)}px`;
  }

  function openBox(title, text, withInput, defaultText, buttons, escapeValue) {
    hideTip();
    boxOpen = true;
    heldAtOpen = new Set(held);
    boxTitle.textContent = title;
    boxText.textContent = Draw.displayText(text);
    boxInput.hidden = !withInput;
    boxInput.value = defaultText || '';
    boxButtons.replaceChildren();
    return new Promise((resolve) => {
      const finish = (value) => {
        box.removeEventListener('cancel', onCancel);
        box.close();
        boxOpen = false;
        resolve(value);
      };
      const onCancel = (e) => { e.preventDefault(); finish(escapeValue); };
      box.addEventListener('cancel', onCancel);
      let first = null;
      for (const [label, value] of buttons) {
        const b = document.createElement('button');
        b.type = 'button';
        b.textContent = label;
        b.addEventListener('click', () => finish(value));
        boxButtons.appendChild(b);
        first = first || b;
      }
      boxInput.onkeydown = (e) => { if (e.key === 'Enter' && !e.isComposing) { e.preventDefault(); finish(buttons[0][1]); } };
      box.showModal();
      placeBox();
      if (withInput) { boxInput.focus(); boxInput.select(); } else { first.focus(); }
    });
  }

  function encode(bytes) { let s = ''; for (const b of bytes) s += String.fromCharCode(b); return s; }
  function decode(text) {
    // The file's bytes, one a character; a value edited by hand may hold others: their UTF-8.
    const out = [];
    for (const ch of text) {
      const c = ch.codePointAt(0);
      if (c < 256) out.push(c); else out.push(...new TextEncoder().encode(ch));
    }
    return Uint8Array.from(out);
  }

  // What a test may ask of the page: queue an event as the player would, read a screen's state
  // by the runner's names and see what each screen shows.
  const queries = new Map();
  let queryId = 0;
  window.omokTest = {
    post,
    query(form, name) {
      const id = ++queryId;
      return new Promise((resolve) => { queries.set(id, resolve); post(`query ${kNames.indexOf(form)} ${id} ${name}`); });
    },
    look(form) { const p = panels.get(kNames.indexOf(form)); return p && !p.el.hidden ? p.look : null; },
    shown() { return [...panels.values()].filter((p) => !p.el.hidden).map((p) => kNames[p.form]); },
    boxOpen() { return boxOpen ? {title: boxTitle.textContent, text: boxText.textContent} : null; },
    musicPlaying(form) { return Music.playing(kNames.indexOf(form)); },
    // The screen painted from scratch, from the same look and every operation, on a canvas of
    // its own: what the shown canvas must equal.
    freshPaint(form) {
      const p = panels.get(kNames.indexOf(form));
      const fresh = {form: -1, look: p.look, ops: p.ops.slice(), pressed: p.pressed, surface: null,
                     surfaceComplete: true, canvas: document.createElement('canvas')};
      paint(fresh);
      return fresh.canvas;
    },
  };

  return {
    screen(form, step) {
      if (step === 0) { panels.get(form)?.el.remove(); panels.set(form, makePanel(form)); return; }
      const p = panels.get(form);
      if (!p) return;
      const i = shownOrder.indexOf(form);
      if (i >= 0) shownOrder.splice(i, 1);
      if (step === 1) { shownOrder.push(form); p.el.hidden = false; active = form; desk.appendChild(p.el); paint(p); place(p); }
      else if (step === 2) { p.el.hidden = true; hideTip(); }
      else { p.el.remove(); panels.delete(form); hideTip(); }
    },
    update(form, json) {
      const p = panels.get(form);
      if (!p) return;
      const change = JSON.parse(json);
      if (change.look) p.look = change.look;
      if (change.resetSurface) { p.ops = []; p.surface = null; }
      p.ops.push(...change.ops);
      if (change.look) buildMenus(p);
      paint(p);
      place(p);
    },
    message(title, text, yesNo) {
      if (yesNo) return openBox(title, text, false, '', [['예', 1], ['아니요', 2]], 2);
      return openBox(title, text, false, '', [['확인', 0]], 0);
    },
    input(prompt, title, defaultText) {
      return openBox(title, prompt, true, defaultText, [['확인', 'ok'], ['취소', null]], null)
        .then((v) => (v === null ? null : boxInput.value));
    },
    nextEvent(waitMs) {
      return new Promise((resolve) => {
        if (queue.length) return resolve(queue.shift());
        waiter = resolve;
        if (waitMs >= 0) wake = setTimeout(() => { waiter = null; resolve('timer'); }, waitMs);
      });
    },
    width() { return document.documentElement.clientWidth; },
    height() { return document.documentElement.clientHeight; },
    playMusic(form, file) { Music.play(form, file); },
    stopMusic(form) { Music.stop(form); },
    playEffect(file) { Music.effect(file); },
    readFile(name) {
      try {
        const v = localStorage.getItem(kStorageKey + name);
        return v === null ? null : decode(v);
      } catch (e) { return null; }
    },
    writeFile(name, bytes) {
      try { localStorage.setItem(kStorageKey + name, encode(bytes)); return true; } catch (e) { return false; }
    },
    answerQuery(id, text) { const r = queries.get(id); queries.delete(id); if (r) r(text); },
    quit() {
      ended = true;
      for (const p of panels.values()) p.el.hidden = true;
      document.getElementById('ended').hidden = false;
    },
  };
})();
