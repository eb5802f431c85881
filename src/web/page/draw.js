// Draws a screen's controls and persistent drawing on a canvas, as the desktop's view does
// (src/ui/windows/Drawing.cpp): the same boxes, bevels and pictures, the texts set as the host
// laid them out (its lines, fonts and fitting).
'use strict';

const Draw = (() => {
  const rgb = (c) => `rgb(${c[0]},${c[1]},${c[2]})`;

  // A control's font as the host set it: [family, pixels, bold].
  const fontOf = (c) => Fonts.css(c.font[0], c.font[1], c.font[2]);

  // The two rings of light and shade the host laid out around a control.
  function bevel(g, c) { for (const [x, y, w, h, color] of c.bevel) { g.fillStyle = rgb(color); g.fillRect(x, y, w, h); } }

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
      bevel(g, c);
      inside = {x: box.x + 2, y: box.y + 2, w: box.w - 4, h: box.h - 4};
    }
    if (!c.picture) return;
    const pix = Pictures.get(c.picture, inside.w, inside.h);
    if (!pix) return;
    if (c.stretch) return g.drawImage(pix, inside.x, inside.y, inside.w, inside.h);
    // Boxed pictures are clipped to the box; a bare one at its own size may spill over it.
    // One that fits its box needs no clip (most cells of the board: each paint draws many).
    const clipped = (c.border || !c.transparent) && (pix.width > inside.w || pix.height > inside.h);
    if (!clipped) return g.drawImage(pix, inside.x, inside.y);
    g.save();
    g.beginPath(); g.rect(inside.x, inside.y, inside.w, inside.h); g.clip();
    g.drawImage(pix, inside.x, inside.y);
    g.restore();
  }

  function drawLabel(g, c) {
    const [x, y, w, h] = c.box;
    const box = {x, y, w, h};
    if (!c.transparent) { g.fillStyle = rgb(c.bg); g.fillRect(box.x, box.y, box.w, box.h); }
    g.font = fontOf(c);
    g.save();
    g.beginPath(); g.rect(box.x, box.y, box.w, box.h); g.clip();
    textLines(g, c.lines, box, c.center, c.ascent, c.lineHeight, c.enabled ? rgb(c.fg) : 'rgb(128,128,128)');
    g.restore();
    if (c.border) { g.strokeStyle = '#000'; g.lineWidth = 1; g.strokeRect(box.x + 0.5, box.y + 0.5, box.w - 1, box.h - 1); }
  }

  function drawButton(g, c) {
    const box = {x: c.left, y: c.top, w: c.width, h: c.height};
    g.fillStyle = rgb(c.bg);
    g.fillRect(box.x, box.y, box.w, box.h);
    g.save();
    g.beginPath(); g.rect(box.x + 2, box.y + 2, box.w - 4, box.h - 4); g.clip();
    const pressed = c.pressed;
    const shift = pressed ? 1 : 0;
    g.font = fontOf(c);
    const ascent = c.ascent, lineHeight = c.lineHeight;
    const ls = c.lines;
    const textH = c.textHeight;
    let pix = null;
    if (c.picture) pix = Pictures.get(c.picture, c.stretch ? box.w - 4 : 32, c.stretch ? box.h - 4 : 32);
    if (c.stretch && pix) {
      // A picture panel: the picture fills the face, the caption lies over it.
      g.drawImage(pix, box.x + 2 + shift, box.y + 2 + shift, box.w - 4, box.h - 4);
      pix = null;
    }
    // The picture sits centred above the caption; the two together are centred in the button.
    const gap = pix && ls.length ? 2 : 0;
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
    bevel(g, c);
  }

  function drawTextBox(g, c) {
    const box = {x: c.left, y: c.top, w: c.width, h: c.height};
    g.fillStyle = rgb(c.bg);
    g.fillRect(box.x, box.y, box.w, box.h);
    bevel(g, c);
    g.save();
    const inside = {x: box.x + 3, y: box.y + 2, w: box.w - 6, h: box.h - 4};
    g.beginPath(); g.rect(inside.x, inside.y, inside.w, inside.h); g.clip();
    // A text too wide for the box comes condensed, then smaller, as the host fitted it.
    const text = c.lines[0] || '';
    const stretch = c.condensed;
    g.font = fontOf(c);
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

  function drawControl(g, c) {
    if (!c.visible) return;
    switch (c.kind) {
      case 'picture': return drawPicture(g, c);
      case 'label': return drawLabel(g, c);
      case 'button': return drawButton(g, c);
      case 'textbox': return drawTextBox(g, c);
      case 'bar': return drawBar(g, c);
    }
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

  // What drawing a control may touch: its box, and a bare picture at its own size beyond it.
  // Asked of every control at every paint: kept for each control the host sent, once what it
  // depends on has come in.
  const extents = new WeakMap();
  function extent(c) {
    const known = extents.get(c);
    if (known) return known;
    const [x, y, w, h] = c.kind === 'label' ? c.box : [c.left, c.top, c.width, c.height];
    const box = {x, y, w, h};
    if (c.kind === 'picture' && c.picture && !c.stretch && !c.border && c.transparent) {
      const pix = Pictures.get(c.picture, w, h);
      if (!pix) return box;
      box.w = Math.max(w, pix.width); box.h = Math.max(h, pix.height);
    }
    extents.set(c, box);
    return box;
  }

  return {drawControl, extent, setPictureScaling, applyOps};
})();
