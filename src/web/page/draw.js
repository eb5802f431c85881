// Draws a screen's controls and persistent drawing on a canvas, as the desktop's view does
// (src/ui/windows/Drawing.cpp): the same boxes, bevels, captions and pictures.
'use strict';

const Draw = (() => {
  const rgb = (c) => `rgb(${c[0]},${c[1]},${c[2]})`;
  const measurer = document.createElement('canvas').getContext('2d');

  // The game's text for display: CR, LF and CR LF each break the line.
  function displayText(text) { return text.replace(/\r\n/g, '\n').replace(/\r/g, '\n'); }

  function metrics(g, font) {
    g.font = Fonts.css(font);
    const m = g.measureText('가Ag');
    const ascent = m.fontBoundingBoxAscent || Fonts.pixelSize(font[1]) * 0.8;
    const descent = m.fontBoundingBoxDescent || Fonts.pixelSize(font[1]) * 0.2;
    return {ascent, height: ascent + descent};
  }

  // The lines of `text` within `width` (Infinity: no wrapping), broken at spaces, and inside a
  // word only when the word alone is too wide.
  function lines(g, text, width) {
    const out = [];
    const wide = (t) => g.measureText(t.trimEnd()).width > width;
    for (const paragraph of displayText(text).split('\n')) {
      if (!isFinite(width)) { out.push(paragraph); continue; }
      let line = '';
      const push = () => { out.push(line.trimEnd()); line = ''; };
      for (const word of paragraph.split(/(?<= )/)) {
        if (!wide(line + word)) { line += word; continue; }
        if (line !== '') push();
        if (!wide(word)) { line = word; continue; }
        for (const ch of word) {
          if (line !== '' && wide(line + ch)) push();
          line += ch;
        }
      }
      out.push(line.trimEnd());
    }
    return out;
  }

  // Where a control lies; an auto-sized label takes the size of its text.
  function controlBox(c) {
    if (c.kind !== 'label' || !c.autoSize) return {x: c.left, y: c.top, w: c.width, h: c.height};
    const m = metrics(measurer, c.font);
    if (c.text === '') return {x: c.left, y: c.top, w: c.wordWrap ? c.width : 0, h: Math.ceil(m.height)};
    const ls = lines(measurer, c.text, c.wordWrap ? c.width : Infinity);
    const w = c.wordWrap ? c.width : Math.ceil(Math.max(...ls.map((l) => measurer.measureText(l).width)));
    return {x: c.left, y: c.top, w, h: Math.ceil(ls.length * m.height)};
  }

  function hline(g, x0, x1, y, color) { g.fillStyle = color; g.fillRect(x0, y, x1 - x0 + 1, 1); }
  function vline(g, x, y0, y1, color) { g.fillStyle = color; g.fillRect(x, y0, 1, y1 - y0 + 1); }

  // Two rings of light and shade: raised for buttons, sunken for boxes.
  function bevel(g, x, y, w, h, raised) {
    x = Math.round(x); y = Math.round(y); w = Math.round(w); h = Math.round(h);
    const light = '#fff', mid = '#c0c0c0', shade = '#808080', dark = '#000';
    const ring = (l, t, r, b, topLeft, bottomRight) => {
      hline(g, l, r - 1, t, topLeft);
      vline(g, l, t, b - 1, topLeft);
      hline(g, l, r, b, bottomRight);
      vline(g, r, t, b, bottomRight);
    };
    const r = x + w - 1, b = y + h - 1;
    if (raised) { ring(x, y, r, b, light, dark); ring(x + 1, y + 1, r - 1, b - 1, mid, shade); }
    else { ring(x, y, r, b, shade, light); ring(x + 1, y + 1, r - 1, b - 1, dark, mid); }
  }

  function textLines(g, ls, box, center, ascent, lineHeight, color) {
    g.fillStyle = color;
    g.textAlign = center ? 'center' : 'left';
    g.textBaseline = 'alphabetic';
    const x = center ? box.x + box.w / 2 : box.x;
    ls.forEach((l, i) => g.fillText(l, x, box.y + ascent + i * lineHeight));
  }

  function drawPicture(g, c) {
    const box = {x: c.left, y: c.top, w: c.width, h: c.height};
    // A picture box has a background of its own; a transparent one shows what lies beneath.
    if (!c.transparent) { g.fillStyle = rgb(c.bg); g.fillRect(box.x, box.y, box.w, box.h); }
    let inside = box;
    if (c.border) {
      bevel(g, box.x, box.y, box.w, box.h, false);
      inside = {x: box.x + 2, y: box.y + 2, w: box.w - 4, h: box.h - 4};
    }
    if (!c.picture) return;
    const pix = Pictures.get(c.picture, inside.w, inside.h);
    if (!pix) return;
    g.save();
    // Boxed pictures are clipped to the box; a bare one at its own size may spill over it.
    if (c.border || !c.transparent) { g.beginPath(); g.rect(inside.x, inside.y, inside.w, inside.h); g.clip(); }
    if (c.stretch) g.drawImage(pix, inside.x, inside.y, inside.w, inside.h);
    else g.drawImage(pix, inside.x, inside.y);
    g.restore();
  }

  function drawLabel(g, c) {
    const box = controlBox(c);
    if (!c.transparent) { g.fillStyle = rgb(c.bg); g.fillRect(box.x, box.y, box.w, box.h); }
    const m = metrics(g, c.font);
    g.save();
    g.beginPath(); g.rect(box.x, box.y, box.w, box.h); g.clip();
    textLines(g, lines(g, c.text, c.wordWrap ? box.w : Infinity), box, c.center, m.ascent, m.height,
              c.enabled ? rgb(c.fg) : 'rgb(128,128,128)');
    g.restore();
    if (c.border) { g.strokeStyle = '#000'; g.lineWidth = 1; g.strokeRect(box.x + 0.5, box.y + 0.5, box.w - 1, box.h - 1); }
  }

  function drawButton(g, c, pressed) {
    const box = {x: c.left, y: c.top, w: c.width, h: c.height};
    g.fillStyle = rgb(c.bg);
    g.fillRect(box.x, box.y, box.w, box.h);
    g.save();
    g.beginPath(); g.rect(box.x + 2, box.y + 2, box.w - 4, box.h - 4); g.clip();
    const shift = pressed ? 1 : 0;
    const caption = displayText(c.text);
    // A caption keeps to one line: a longer one is set smaller rather than wrapped out of the button.
    const font = [c.font[0], c.font[1], c.font[2]];
    let px = Fonts.pixelSize(font[1]);
    const setPx = () => { g.font = `${font[2] ? 'bold ' : ''}${px}px ${Fonts.stack(font[0])}`; };
    setPx();
    while (!caption.includes('\n') && px > 8 && g.measureText(caption).width > c.width - 4) { --px; setPx(); }
    const m = g.measureText('가Ag');
    const ascent = m.fontBoundingBoxAscent || px * 0.8, lineHeight = ascent + (m.fontBoundingBoxDescent || px * 0.2);
    const ls = caption === '' ? [] : lines(g, caption, c.width - 4);
    const textH = ls.length * lineHeight;
    let pix = null;
    if (c.picture) pix = Pictures.get(c.picture, c.stretch ? box.w - 4 : 32, c.stretch ? box.h - 4 : 32);
    if (c.stretch && pix) {
      // A picture panel: the picture fills the face, the caption lies over it.
      g.drawImage(pix, box.x + 2 + shift, box.y + 2 + shift, box.w - 4, box.h - 4);
      pix = null;
    }
    // The picture sits centred above the caption; the two together are centred in the button.
    const gap = pix && caption !== '' ? 2 : 0;
    const group = (pix ? pix.height : 0) + gap + textH;
    let y = c.top + Math.floor((c.height - group) / 2);
    if (pix) {
      // A picture panel behind other controls keeps its look while it takes no clicks.
      if (!c.enabled) g.filter = 'grayscale(1) opacity(0.55)';
      g.drawImage(pix, c.left + Math.floor((c.width - pix.width) / 2) + shift, y + shift);
      g.filter = 'none';
      y += pix.height + gap;
    }
    if (ls.length) {
      const textBox = {x: c.left + 2, y, w: c.width - 4, h: textH};
      if (c.enabled) {
        textLines(g, ls, {...textBox, x: textBox.x + shift, y: textBox.y + shift}, true, ascent, lineHeight, rgb(c.fg));
      } else {
        textLines(g, ls, {...textBox, x: textBox.x + 1, y: textBox.y + 1}, true, ascent, lineHeight, '#fff');
        textLines(g, ls, textBox, true, ascent, lineHeight, 'rgb(128,128,128)');
      }
    }
    g.restore();
    bevel(g, box.x, box.y, box.w, box.h, !pressed);
  }

  function drawTextBox(g, c) {
    const box = {x: c.left, y: c.top, w: c.width, h: c.height};
    g.fillStyle = rgb(c.bg);
    g.fillRect(box.x, box.y, box.w, box.h);
    bevel(g, box.x, box.y, box.w, box.h, false);
    g.save();
    const inside = {x: box.x + 3, y: box.y + 2, w: box.w - 6, h: box.h - 4};
    g.beginPath(); g.rect(inside.x, inside.y, inside.w, inside.h); g.clip();
    const text = displayText(c.text);
    // The Korean fonts set digits wider than the design's: a text that does not fit is set
    // condensed, then smaller.
    let px = Fonts.pixelSize(c.font[1]);
    let stretch = 100;
    const setFont = () => {
      g.font = `${c.font[2] ? 'bold ' : ''}${px}px ${Fonts.stack(c.font[0])}`;
    };
    setFont();
    const fits = () => g.measureText(text).width * stretch / 100 <= inside.w;
    while (!fits() && stretch > 70) stretch -= 5;
    while (!fits() && px > 8) { --px; setFont(); }
    g.fillStyle = c.enabled ? rgb(c.fg) : 'rgb(128,128,128)';
    g.textBaseline = 'middle';
    const cy = inside.y + inside.h / 2;
    g.translate(c.center ? inside.x + inside.w / 2 : inside.x, cy);
    g.scale(stretch / 100, 1);
    g.textAlign = c.center ? 'center' : 'left';
    g.fillText(text, 0, 0);
    g.restore();
  }

  function drawBar(g, c) {
    if (c.width <= 0 || c.height <= 0) return;
    g.fillStyle = rgb(c.bg);
    g.fillRect(c.left, c.top, c.width, c.height);
    if (c.border) { g.strokeStyle = '#000'; g.lineWidth = 1; g.strokeRect(c.left + 0.5, c.top + 0.5, c.width - 1, c.height - 1); }
  }

  function drawControl(g, c, pressed) {
    switch (c.kind) {
      case 'picture': return drawPicture(g, c);
      case 'label': return drawLabel(g, c);
      case 'button': return drawButton(g, c, pressed);
      case 'textbox': return drawTextBox(g, c);
      case 'bar': return drawBar(g, c);
    }
  }

  // The topmost control at (x, y) that takes clicks, or null.
  function controlAt(controls, x, y) {
    for (let i = controls.length - 1; i >= 0; --i) {
      const c = controls[i];
      if (!c.clickable) continue;
      const b = controlBox(c);
      if (x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h) return c;
    }
    return null;
  }

  // Pixel art scaled by a whole factor keeps its hard edges; any other factor is smoothed.
  function setPictureScaling(g, scale) { g.imageSmoothingEnabled = scale !== Math.round(scale); }

  // Replays a screen's persistent drawing: fills and copies of pictures. False when a
  // picture it copies has not arrived yet (the replay is then done again when it has).
  function applyOps(g, ops) {
    let complete = true;
    for (const [kind, x, y, w, h, color, picture, sx, sy] of ops) {
      if (kind === 'fill') { g.fillStyle = rgb(color); g.fillRect(x, y, w, h); }
      else {
        const pix = Pictures.get(picture, sx + w, sy + h);
        if (!pix) { complete = false; continue; }
        g.drawImage(pix, sx, sy, w, h, x, y, w, h);
      }
    }
    return complete;
  }

  return {drawControl, controlAt, controlBox, bevel, setPictureScaling, applyOps, displayText};
})();
