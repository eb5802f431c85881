// The page's half of the browser host (src/web/WebHost.cpp): it draws what the host hands it and
// posts the player's raw input as lines (src/record/PageInput.h) to the game's one event loop.
// Every rule about that input (who receives it, hit tests, boxes, keys) is the host's.
'use strict';

const Page = (() => {
  const desk = document.getElementById('desk');
  const panels = new Map(); // form -> panel
  const names = new Map(); // form -> its name ("Form1" ...), as the host says
  let ended = false;
  let firstPaint = false;

  // The game's event loop waits here for the next line or its next timer.
  const queue = [];
  let waiter = null, wake = null;
  function post(line) {
    if (ended) return;
    if (waiter) {
      clearTimeout(wake);
      const w = waiter;
      waiter = null;
      w(line);
    } else {
      queue.push(line);
    }
  }
  const quoted = (text) => JSON.stringify(text); // a key's place is letters and digits

  function makePanel(form) {
    const el = document.createElement('div');
    el.className = 'panel';
    el.dataset.form = names.get(form);
    el.hidden = true;
    const bar = document.createElement('div');
    bar.className = 'titlebar';
    const title = document.createElement('span');
    const close = document.createElement('button');
    close.className = 'close';
    close.textContent = '✕';
    close.title = '닫기';
    close.addEventListener('click', () => post(`closebox ${names.get(form)}`));
    bar.append(title, close);
    const menubar = document.createElement('div');
    menubar.className = 'menubar';
    const canvas = document.createElement('canvas');
    el.append(bar, menubar, canvas);
    desk.appendChild(el);
    const p = {form, el, bar, title, close, menubar, canvas, look: null, ops: [], surface: null,
               surfaceComplete: true, menusShown: ''};
    canvas.addEventListener('pointerdown', (e) => {
      Music.unlock();
      if (!p.look) return;
      e.preventDefault();
      const {x, y} = point(p, e);
      post(`pointerdown ${names.get(form)} ${x} ${y} ${e.button}`);
    });
    canvas.addEventListener('pointermove', (e) => {
      if (!p.look || e.pointerType === 'touch') return;
      lastPointer = e;
      const {x, y} = point(p, e);
      post(`pointermove ${names.get(form)} ${x} ${y}`);
    });
    canvas.addEventListener('pointerleave', () => post(`pointermove ${names.get(form)} -1 -1`));
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    return p;
  }
  for (const type of ['pointerup', 'pointercancel']) window.addEventListener(type, () => post('pointerup'), true);

  // From page pixels to the client area's, whatever the panel's scale.
  function point(p, e) {
    const r = p.canvas.getBoundingClientRect();
    const round = (v) => Math.round(v * 100) / 100;
    return {x: round((e.clientX - r.left) * p.look.width / r.width), y: round((e.clientY - r.top) * p.look.height / r.height)};
  }

  // Tooltips: the text the host names, after the pointer rests a moment.
  const tip = document.getElementById('tooltip');
  let tipTimer = null, lastPointer = null;
  function showTip(text) {
    clearTimeout(tipTimer);
    tip.hidden = true;
    if (!text) return;
    tipTimer = setTimeout(() => {
      tip.textContent = text;
      tip.hidden = false;
      if (lastPointer) {
        tip.style.left = `${lastPointer.pageX + 12}px`;
        tip.style.top = `${lastPointer.pageY + 18}px`;
      }
    }, 500);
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
            // The menus this one lies in stay open.
            closeMenus(b);
            sub.hidden = !open;
          });
          const wrap = document.createElement('span');
          wrap.className = 'menuwrap';
          wrap.append(b, sub);
          into.appendChild(wrap);
        } else {
          b.addEventListener('click', (e) => {
            e.stopPropagation();
            closeMenus(null);
            Music.unlock();
            post(item.post);
          });
          into.appendChild(b);
        }
      }
    };
    add(p.menubar, menus);
  }
  // Closes every open menu but those holding `keep`.
  function closeMenus(keep) {
    for (const s of document.querySelectorAll('.submenu')) if (!keep || !s.contains(keep)) s.hidden = true;
  }
  document.addEventListener('click', () => closeMenus(null));

  let painting = false;
  // The shown canvas is opaque (the drawing's background fills it) and drawn apart from the
  // page's frames, so that a changed canvas alone reaches the screen, at the least cost a frame.
  const kShownCanvas = {desynchronized: true, alpha: false};
  // Paints once the task that brought the changes is over, once however many came in it, only
  // the parts that changed (`area`, client pixels; none: all of it); nothing when nothing changed.
  // Not at an animation frame: asking for one costs the browser a whole frame of its own, where
  // a canvas that changed hands its picture on by itself.
  function paintSoon(p, area) {
    if (!area) p.dirty = 'all';
    else if (p.dirty !== 'all') p.dirty = withArea(p.dirty || [], area);
    // The very first picture goes up at once: the page waits for nothing else.
    if (!firstPaint && !p.el.hidden && p.look) { const a = p.dirty; p.dirty = null; return paint(p, a === 'all' ? null : a); }
    if (painting) return;
    painting = true;
    queueMicrotask(paintDirty);
  }
  // A hidden tab paints nothing: what changed meanwhile is painted when it shows again.
  function paintDirty() {
    painting = false;
    if (document.visibilityState === 'hidden') return;
    for (const q of panels.values()) if (q.dirty) { const a = q.dirty; q.dirty = null; paint(q, a === 'all' ? null : a); }
  }
  document.addEventListener('visibilitychange', paintDirty);
  // Parts apart stay apart (the clock and a piece far from it are two small paints, not one
  // large one); parts that meet or nearly do become one.
  function withArea(areas, area) {
    const near = (a, b) => meets({x: a.x - 4, y: a.y - 4, w: a.w + 8, h: a.h + 8}, b);
    for (let i = 0; i < areas.length;) {
      if (near(areas[i], area)) { area = unite(areas[i], area); areas.splice(i, 1); i = 0; } else { ++i; }
    }
    areas.push(area);
    return areas;
  }
  function unite(a, b) {
    const x = Math.min(a.x, b.x), y = Math.min(a.y, b.y);
    return {x, y, w: Math.max(a.x + a.w, b.x + b.w) - x, h: Math.max(a.y + a.h, b.y + b.h) - y};
  }
  const meets = (a, b) => a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;

  function paint(p, areas) {
    const look = p.look;
    if (!look || p.el.hidden) return;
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
    const g = c.getContext('2d', kShownCanvas);
    g.save();
    g.setTransform(1, 0, 0, 1, 0, 0);
    let redrawn = null; // the parts painted anew, in client pixels; none: all of it
    if (areas) {
      // Whole device pixels, so that nothing is left half drawn at the edge.
      const parts = [];
      for (const area of areas) {
        const x = Math.max(0, Math.floor(area.x * dpr) - 1), y = Math.max(0, Math.floor(area.y * dpr) - 1);
        const w = Math.min(c.width - x, Math.ceil(area.w * dpr) + 3), h = Math.min(c.height - y, Math.ceil(area.h * dpr) + 3);
        if (w > 0 && h > 0) parts.push({x, y, w, h});
      }
      if (!parts.length) { g.restore(); return; }
      g.beginPath();
      for (const {x, y, w, h} of parts) g.rect(x, y, w, h);
      g.clip();
      for (const {x, y, w, h} of parts) g.drawImage(p.surface, x, y, w, h, x, y, w, h);
      // The margin the drawing above covered is the controls' too: one there left out would
      // show the drawing beneath it.
      redrawn = parts.map(({x, y, w, h}) => ({x: x / dpr, y: y / dpr, w: w / dpr, h: h / dpr}));
    } else {
      g.drawImage(p.surface, 0, 0);
    }
    g.setTransform(dpr, 0, 0, dpr, 0, 0);
    Draw.setPictureScaling(g, dpr);
    for (const control of look.controls) {
      if (redrawn) { const e = Draw.extent(control); if (!redrawn.some((r) => meets(e, r))) continue; }
      Draw.drawControl(g, control);
    }
    g.restore();
    if (!firstPaint) {
      // The first screen painted is the intro.
      firstPaint = true;
      performance.mark('omok-intro-painted');
      // What the later screens need comes after the first paint.
      setTimeout(() => { Fonts.loadRest(); Music.prepare().catch(() => {}); }, 0);
    }
  }

  // The frame around the client area, as the host places the panel.
  function frame(p) {
    const look = p.look;
    p.el.classList.toggle('frameless', look.frameless);
    p.bar.hidden = look.frameless;
    p.title.textContent = look.title;
    p.close.hidden = !look.closeBox;
    p.canvas.style.width = `${Math.max(1, look.width)}px`;
    p.canvas.style.height = `${Math.max(1, look.height)}px`;
    p.canvas.style.cursor = look.cursor ? cursorOf(look.cursor) : '';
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

  // A picture come in: where it is shown is painted again; all of a drawing that waited for it.
  Pictures.onLoaded((key) => {
    for (const p of panels.values()) {
      if (!p.look) continue;
      if (!p.surfaceComplete) { paintSoon(p); continue; }
      for (const c of p.look.controls) if (c.picture && c.picture.toLowerCase() === key) paintSoon(p, Draw.extent(c));
    }
  });
  // The page's text measure (`textWidth`, `fontRise` below); the host keeps what it measured.
  const measurer = document.createElement('canvas').getContext('2d');
  let measuredFont = '';
  // Setting a font parses it: only when it changes, or when a font has come in since.
  function measureIn(family, pixels, bold) {
    const font = Fonts.css(family, pixels, bold);
    if (font !== measuredFont) { measurer.font = font; measuredFont = font; }
  }
  Fonts.onLoaded(() => { measuredFont = ''; post('fonts'); });
  // The page's room for the panels: all of it above the page's own bar.
  const pageSize = () => [document.documentElement.clientWidth,
                          Math.floor(PageBar.element.getBoundingClientRect().top)];
  window.addEventListener('resize', () => post(`desktop ${pageSize().join(' ')}`));

  // Keys, with their place on the keyboard and the browser's number; the host makes the codes.
  let kept = new Set(); // keys the open box takes nothing from until they are let go
  let boxOpen = false;
  function keyLine(e, down) {
    return `${down ? 'keydown' : 'keyup'} ${quoted(e.code)} ${e.keyCode || 0}${down && e.repeat ? ' repeat' : ''}`;
  }
  window.addEventListener('keydown', (e) => {
    Music.unlock();
    if (boxOpen) {
      if (kept.has(e.code)) { e.preventDefault(); e.stopPropagation(); }
      // The keys a box answers by are the host's, not the browser's.
      else if (boxKeys.has(e.code) && !e.isComposing) e.preventDefault();
    } else if (!e.ctrlKey && !e.metaKey) {
      e.preventDefault();
    }
    post(keyLine(e, true));
  }, true);
  window.addEventListener('keyup', (e) => {
    if (boxOpen && kept.has(e.code)) { e.preventDefault(); e.stopPropagation(); }
    kept.delete(e.code);
    post(keyLine(e, false));
  }, true);

  // The modal box.
  const box = document.getElementById('box');
  const boxTitle = document.getElementById('box-title');
  const boxText = document.getElementById('box-text');
  const boxInput = document.getElementById('box-input');
  const boxButtons = document.getElementById('box-buttons');
  box.addEventListener('cancel', (e) => e.preventDefault());

  // On the page's own bar: the keys the game listens to, for touch screens, and the session's
  // record to keep.
  const bar = PageBar.element;
  let boxKeys = new Set(); // keys whose use in a box is the game's, not the browser's
  const save = document.createElement('button');
  save.type = 'button';
  save.id = 'save-record';
  save.textContent = '기록 저장';
  save.addEventListener('click', () => post('save'));
  PageBar.add(save);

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

  const formOf = (name) => [...names].find(([, n]) => n === name)?.[0];

  // What a test may ask of the page: post a line as the player's input would, read a screen's
  // state by the runner's names and see what each screen shows.
  const queries = new Map();
  let queryId = 0;
  window.omokTest = {
    post,
    query(form, name) {
      const id = ++queryId;
      return new Promise((resolve) => { queries.set(id, resolve); post(`query ${form} ${id} ${name}`); });
    },
    look(form) { const p = panels.get(formOf(form)); return p && !p.el.hidden ? p.look : null; },
    shown() { return [...panels.values()].filter((p) => !p.el.hidden).map((p) => names.get(p.form)); },
    boxOpen() { return boxOpen ? {title: boxTitle.textContent, text: boxText.textContent} : null; },
    musicPlaying(form) { return Music.playing(formOf(form)); },
    // A change has come that the next frame paints.
    paintDue() { return [...panels.values()].some((p) => p.dirty); },
    // The screen painted from scratch, from the same look and every operation, on a canvas of
    // its own: what the shown canvas must equal once no paint is due.
    freshPaint(form) {
      const p = panels.get(formOf(form));
      const fresh = {el: {hidden: false}, look: p.look, ops: p.ops.slice(), surface: null,
                     surfaceComplete: true, canvas: document.createElement('canvas')};
      paint(fresh, null);
      return fresh.canvas;
    },
  };

  return {
    screen(form, name, step) {
      names.set(form, name);
      if (step === 0) { panels.get(form)?.el.remove(); panels.set(form, makePanel(form)); return; }
      const p = panels.get(form);
      if (!p) return;
      if (step === 1) { p.el.hidden = false; desk.appendChild(p.el); if (p.look) frame(p); paintSoon(p); }
      else if (step === 2) p.el.hidden = true;
      else { p.el.remove(); panels.delete(form); }
    },
    update(form, json) {
      const p = panels.get(form);
      if (!p) return;
      const change = JSON.parse(json);
      const whole = !!change.look || change.resetSurface || change.ops.length > 0;
      if (change.look) { p.look = change.look; buildMenus(p); frame(p); }
      for (const [i, control] of change.controls) {
        if (!whole) paintSoon(p, unite(Draw.extent(p.look.controls[i]), Draw.extent(control)));
        p.look.controls[i] = control;
      }
      if (change.resetSurface) { p.ops = []; p.surface = null; }
      p.ops.push(...change.ops);
      if (whole) paintSoon(p);
    },
    frameMargins(form) {
      const p = panels.get(form);
      if (!p) return {left: 0, top: 0, right: 0, bottom: 0};
      const c = p.canvas;
      // Layout sizes, whatever the panel's scale.
      return {left: c.offsetLeft, top: c.offsetTop, right: p.el.offsetWidth - c.offsetLeft - c.offsetWidth,
              bottom: p.el.offsetHeight - c.offsetTop - c.offsetHeight};
    },
    placePanel(form, left, top, scale) {
      const p = panels.get(form);
      if (!p) return;
      p.el.style.left = `${left}px`;
      p.el.style.top = `${top}px`;
      p.el.style.transform = scale < 1 ? `scale(${scale})` : '';
    },
    openBox(title, text, buttons, withInput, typed, keptKeys) {
      clearTimeout(tipTimer);
      tip.hidden = true;
      boxOpen = true;
      kept = new Set(keptKeys);
      boxTitle.textContent = title;
      boxText.textContent = text;
      boxInput.hidden = !withInput;
      boxInput.value = typed;
      boxButtons.replaceChildren();
      let first = null;
      for (const [caption, line] of buttons) {
        const b = document.createElement('button');
        b.type = 'button';
        b.textContent = caption;
        b.addEventListener('click', () => post(line));
        boxButtons.appendChild(b);
        first = first || b;
      }
      box.style.margin = '0';
      box.showModal();
      if (withInput) { boxInput.focus(); boxInput.select(); } else { first.focus(); }
      return {width: box.offsetWidth, height: box.offsetHeight};
    },
    placeBox(left, top) { box.style.left = `${left}px`; box.style.top = `${top}px`; },
    boxText() { return boxInput.value; },
    closeBox() { box.close(); boxOpen = false; kept = new Set(); },
    softKeys(keys) {
      boxKeys = new Set(keys.map(([, code]) => code));
      for (const [caption, code, down, up] of keys) {
        const b = document.createElement('button');
        b.type = 'button';
        b.textContent = caption;
        b.dataset.key = code;
        b.addEventListener('pointerdown', (e) => e.preventDefault()); // the panel keeps the keys
        b.addEventListener('click', () => { Music.unlock(); post(down); post(up); });
        bar.insertBefore(b, save);
      }
    },
    tooltip(text) { showTip(text); },
    textWidth(family, pixels, bold, text) {
      measureIn(family, pixels, bold);
      return measurer.measureText(text).width;
    },
    // A line's room, whatever its text: measured on letters that reach up and down.
    fontRise(family, pixels, bold) {
      measureIn(family, pixels, bold);
      const probe = measurer.measureText('가Ag');
      return {ascent: probe.fontBoundingBoxAscent || pixels * 0.8, descent: probe.fontBoundingBoxDescent || pixels * 0.2};
    },
    nextEvent(waitMs) {
      return new Promise((resolve) => {
        if (queue.length) return resolve(queue.shift());
        waiter = resolve;
        if (waitMs >= 0) wake = setTimeout(() => { waiter = null; resolve('timer'); }, waitMs);
      });
    },
    width() { return pageSize()[0]; },
    height() { return pageSize()[1]; },
    playMusic(form, file) { Music.play(form, file); },
    stopMusic(form) { Music.stop(form); },
    playEffect(file) { Music.effect(file); },
    readFile(key) {
      try {
        const v = localStorage.getItem(key);
        return v === null ? null : decode(v);
      } catch (e) { return null; }
    },
    writeFile(key, bytes) {
      try { localStorage.setItem(key, encode(bytes)); return true; } catch (e) { return false; }
    },
    saveRecord(fileName, text) {
      const a = document.createElement('a');
      a.href = URL.createObjectURL(new Blob([text], {type: 'text/plain;charset=utf-8'}));
      a.download = fileName;
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(() => URL.revokeObjectURL(a.href), 1000);
    },
    answerQuery(id, text) { const r = queries.get(id); queries.delete(id); if (r) r(text); },
    quit() {
      ended = true;
      for (const p of panels.values()) p.el.hidden = true;
      document.getElementById('ended').hidden = false;
    },
  };
})();
