// The game's pictures. The game names .ico and .bmp files; the page is served each as a PNG file
// of the same pixels (made by the build), which the browser decodes as it is, without colour
// management. .ico and .bmp files are decoded here too, as the browser shows neither reliably
// (an icon of several sizes shows whichever it likes): a multi-size icon gives its 32 by 32
// image. A missing or broken file gives a placeholder the size it is shown at, and one warning.
'use strict';

const Pictures = (() => {
  const kLargestSide = 2048;
  const cache = new Map(); // lower-case name -> {state: 'loading'|'ready'|'missing', canvas}
  let onLoaded = () => {};

  function u16(v, o) { return v.getUint16(o, true); }
  function u32(v, o) { return v.getUint32(o, true); }
  function i32(v, o) { return v.getInt32(o, true); }

  // A device-independent bitmap at `at` (its header first); `inIcon`: the height counts the
  // AND mask's rows too, which also marks transparent pixels of images without alpha.
  function decodeDib(view, at, inIcon) {
    const headerSize = u32(view, at);
    const width = i32(view, at + 4);
    let height = i32(view, at + 8);
    const bits = u16(view, at + 14);
    const compression = u32(view, at + 16);
    let colours = u32(view, at + 32);
    if (inIcon) height = height / 2;
    const bottomUp = height > 0;
    height = Math.abs(height);
    if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide) return null;
    if (compression !== 0 && !(compression === 3 && bits === 32)) return null;
    if (![1, 4, 8, 24, 32].includes(bits)) return null;
    if (bits <= 8 && colours === 0) colours = 1 << bits;
    const palette = at + headerSize + (compression === 3 && headerSize === 40 ? 12 : 0);
    const pixels = bits <= 8 ? palette + colours * 4 : palette;
    const stride = Math.floor((width * bits + 31) / 32) * 4;
    const maskStride = Math.floor((width + 31) / 32) * 4;
    const mask = pixels + stride * height;
    if (pixels + stride * height > view.byteLength) return null;
    const hasMask = inIcon && mask + maskStride * height <= view.byteLength;
    const image = new ImageData(width, height);
    const d = image.data;
    let anyAlpha = false;
    for (let y = 0; y < height; ++y) {
      const row = pixels + (bottomUp ? height - 1 - y : y) * stride;
      for (let x = 0; x < width; ++x) {
        const o = (y * width + x) * 4;
        let b, g, r, a = 255;
        if (bits === 32) {
          b = view.getUint8(row + x * 4); g = view.getUint8(row + x * 4 + 1);
          r = view.getUint8(row + x * 4 + 2); a = view.getUint8(row + x * 4 + 3);
          if (a !== 0) anyAlpha = true;
        } else if (bits === 24) {
          b = view.getUint8(row + x * 3); g = view.getUint8(row + x * 3 + 1); r = view.getUint8(row + x * 3 + 2);
        } else {
          const perByte = 8 / bits;
          const byte = view.getUint8(row + Math.floor(x / perByte));
          const shift = (perByte - 1 - (x % perByte)) * bits;
          const index = (byte >> shift) & ((1 << bits) - 1);
          const p = palette + index * 4;
          b = view.getUint8(p); g = view.getUint8(p + 1); r = view.getUint8(p + 2);
        }
        d[o] = r; d[o + 1] = g; d[o + 2] = b; d[o + 3] = a;
      }
    }
    // Without an alpha channel (or with an empty one) the AND mask says what is transparent.
    if (bits !== 32 || !anyAlpha) {
      for (let y = 0; y < height; ++y) {
        const row = mask + (bottomUp ? height - 1 - y : y) * maskStride;
        for (let x = 0; x < width; ++x) {
          const clear = hasMask && (view.getUint8(row + (x >> 3)) & (0x80 >> (x & 7)));
          d[(y * width + x) * 4 + 3] = clear ? 0 : 255;
        }
      }
    }
    return image;
  }

  function toCanvas(image) {
    const c = document.createElement('canvas');
    c.width = image.width;
    c.height = image.height;
    c.getContext('2d').putImageData(image, 0, 0);
    return c;
  }

  async function decodeIco(bytes) {
    const view = new DataView(bytes);
    if (view.byteLength < 6 || u16(view, 0) !== 0 || u16(view, 2) !== 1) return null;
    const count = u16(view, 4);
    const entries = [];
    for (let i = 0; i < count && 6 + i * 16 + 16 <= view.byteLength; ++i) {
      const e = 6 + i * 16;
      entries.push({width: view.getUint8(e) || 256, height: view.getUint8(e + 1) || 256,
                    size: u32(view, e + 8), offset: u32(view, e + 12)});
    }
    // The 32 by 32 image first, then the others in order.
    entries.sort((a, b) => (b.width === 32 && b.height === 32) - (a.width === 32 && a.height === 32));
    for (const e of entries) {
      if (e.offset + 8 > view.byteLength) continue;
      const png = view.getUint32(e.offset) === 0x89504e47;
      if (png) {
        try {
          const bitmap = await createImageBitmap(new Blob([bytes.slice(e.offset, e.offset + e.size)]));
          const c = document.createElement('canvas');
          c.width = bitmap.width; c.height = bitmap.height;
          c.getContext('2d').drawImage(bitmap, 0, 0);
          return c;
        } catch (err) { continue; }
      }
      const image = decodeDib(view, e.offset, true);
      if (image) return toCanvas(image);
    }
    return null;
  }

  function decodeBmp(bytes) {
    const view = new DataView(bytes);
    if (view.byteLength < 54 || view.getUint8(0) !== 0x42 || view.getUint8(1) !== 0x4d) return null;
    const image = decodeDib(view, 14, false);
    if (!image) return null;
    // The pixels start where the file header says.
    return toCanvas(image);
  }

  async function decodePng(bytes) {
    const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}),
                                           {premultiplyAlpha: 'none', colorSpaceConversion: 'none'});
    const c = document.createElement('canvas');
    c.width = bitmap.width;
    c.height = bitmap.height;
    c.getContext('2d').drawImage(bitmap, 0, 0);
    bitmap.close();
    return c;
  }

  async function decode(bytes) {
    const view = new DataView(bytes);
    if (view.byteLength >= 8 && view.getUint32(0) === 0x89504e47) return decodePng(bytes);
    if (view.byteLength >= 2 && view.getUint8(0) === 0x42 && view.getUint8(1) === 0x4d) return decodeBmp(bytes);
    return decodeIco(bytes);
  }

  // Where the page is served the picture `key` (a lower-case .ico or .bmp name).
  function url(key) {
    const base = key.replace(/\.(ico|bmp)$/, '');
    return (typeof SiteFiles !== 'undefined' && SiteFiles[`assets/${base}.png`]) ||
           `assets/${encodeURIComponent(base)}.png`;
  }

  // Squares of magenta and grey with a question mark: plain to see.
  const placeholders = new Map();
  function placeholder(width, height) {
    width = Math.max(1, Math.min(kLargestSide, Math.round(width || 32)));
    height = Math.max(1, Math.min(kLargestSide, Math.round(height || 32)));
    const key = width + 'x' + height;
    if (placeholders.has(key)) return placeholders.get(key);
    const c = document.createElement('canvas');
    c.width = width; c.height = height;
    const g = c.getContext('2d');
    const square = 8;
    for (let y = 0; y < height; y += square)
      for (let x = 0; x < width; x += square) {
        g.fillStyle = ((x + y) / square) % 2 ? 'rgb(128,128,128)' : 'rgb(255,0,255)';
        g.fillRect(x, y, square, square);
      }
    g.fillStyle = 'white';
    g.font = `bold ${Math.max(10, Math.floor(Math.min(width, height) * 3 / 4))}px sans-serif`;
    g.textAlign = 'center';
    g.textBaseline = 'middle';
    g.fillText('?', width / 2, height / 2);
    placeholders.set(key, c);
    return c;
  }

  function load(key) {
    const entry = {state: 'loading', canvas: null};
    cache.set(key, entry);
    fetch(url(key))
      .then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(new Error('not found'))))
      .then((bytes) => decode(bytes).then((c) => c || Promise.reject(new Error('unreadable'))))
      .then((c) => { entry.state = 'ready'; entry.canvas = c; },
            (err) => {
              entry.state = 'missing';
              console.warn(`omok: picture "${key}" ${err.message}; showing a placeholder`);
            })
      .then(() => onLoaded(key));
    return entry;
  }

  return {
    // The picture of `file`: a canvas, a placeholder of `shownAt` size when it is missing, or
    // null while it loads.
    get(file, shownW, shownH) {
      const key = file.toLowerCase();
      const entry = cache.get(key) || load(key);
      if (entry.state === 'ready') return entry.canvas;
      if (entry.state === 'missing') return placeholder(shownW, shownH);
      return null;
    },
    onLoaded(f) { onLoaded = f; },
    decode,
    url,
  };
})();
