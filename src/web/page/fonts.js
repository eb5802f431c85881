// The Nanum fonts shipped with the page: the host names the family and the size of every text
// (src/host/FontTable.cpp, the first choice of each design family); this loads their faces.
'use strict';

const Fonts = (() => {
  // Each family's files, regular and bold; a family without a bold face is set bold by the browser.
  const files = {
    'NanumGothic': ['NanumGothic', 'NanumGothicBold'],
    'NanumGothicCoding': ['NanumGothicCoding', 'NanumGothicCodingBold'],
    'NanumMyeongjo': ['NanumMyeongjo', 'NanumMyeongjoBold'],
    'NanumBarunpen': ['NanumBarunpenR', 'NanumBarunpenB'],
    'Nanum Brush Script': ['NanumBrush'],
    'Nanum Pen Script': ['NanumPen'],
  };
  // A cut of a family for the first paint, listed before it: its glyphs come first, the rest
  // from the whole face once that is in.
  const cuts = {'NanumMyeongjo': 'NanumMyeongjo Intro'};
  files['NanumMyeongjo Intro'] = ['NanumMyeongjo-intro'];
  // Every face is cut to the characters of the game's own texts; what the player types may hold
  // any Hangul syllable: this face has them all, fetched when a box to type into first opens, and
  // stands in for any face's missing characters from then on.
  const kTyped = 'NanumGothic Input';
  files[kTyped] = ['NanumGothic-input'];
  const url = (name) => (typeof SiteFiles !== 'undefined' && SiteFiles[name]) || name;
  const faces = new Map(); // "family/weight" -> FontFace
  let onLoaded = () => {};

  function face(family, bold) {
    const list = files[family];
    const file = bold && list.length > 1 ? list[1] : list[0];
    const weight = bold && list.length > 1 ? '700' : '400';
    const key = family + '/' + weight;
    if (!faces.has(key)) {
      const f = new FontFace(family, `url(${url(`fonts/${file}.woff2`)})`, {weight});
      faces.set(key, f);
      document.fonts.add(f);
    }
    return faces.get(key);
  }

  function load(family, bold) {
    const f = face(family, bold);
    if (f.status === 'unloaded') f.load().then(() => onLoaded(), (e) => console.warn('omok: font', family, e));
    return f.loaded;
  }

  return {
    // The canvas font for a family the host named, in whole pixels.
    css(family, pixels, bold) { return `${bold ? 'bold ' : ''}${pixels}px ${this.stack(family)}`; },
    // The CSS family list of a family.
    stack(family) {
      return (cuts[family] ? `"${cuts[family]}", ` : '') + `"${family}", "NanumGothic", "${kTyped}", sans-serif`;
    },
    // The face of the intro's credits, wanted before its first paint.
    loadIntro() { return load('NanumMyeongjo Intro', false); },
    // Every other face, after the first paint: first the one of the cartoon's speech, which
    // comes some seconds later.
    loadRest() {
      load('NanumGothic', true);
      for (const family of Object.keys(files)) {
        if (Object.values(cuts).includes(family) || family === kTyped) continue;
        load(family, false);
        if (files[family].length > 1) load(family, true);
      }
    },
    // The whole of Hangul, for what the player types.
    loadTyped() { return load(kTyped, false); },
    onLoaded(f) { onLoaded = f; },
  };
})();

// A box with a text field opening is what first needs the whole of Hangul.
(() => {
  const box = document.getElementById('box');
  const field = document.getElementById('box-input');
  if (!box || !field) return;
  const watch = new MutationObserver(() => {
    if (!box.open || field.hidden) return;
    watch.disconnect();
    Fonts.loadTyped().catch(() => {});
  });
  watch.observe(box, {attributes: true, attributeFilter: ['open']});
})();
