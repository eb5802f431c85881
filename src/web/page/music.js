// Each screen's music player: the MIDI file played in a loop through FluidSynth compiled to
// WebAssembly (js-synthesizer) with the desktop's soundfont. Browsers allow sound only after the
// player's first click or key: a piece asked for before it waits for it.
'use strict';

const Music = (() => {
  const wanted = new Map(); // form -> file name
  const players = new Map(); // form -> {synth, node}
  let context = null;
  let soundfont = null; // Promise of the soundfont's bytes
  let libraries = null; // Promise: the synthesiser's scripts
  let unlocked = false;
  const warned = new Set();
  const effectFiles = new Map(); // file name -> Promise of its bytes, fetched once

  function script(src) {
    return new Promise((resolve, reject) => {
      const s = document.createElement('script');
      s.src = src;
      s.onload = resolve;
      s.onerror = () => reject(new Error('cannot load ' + src));
      document.head.appendChild(s);
    });
  }

  // Fetched after the first paint: the synthesiser and its soundfont are large.
  function prepare() {
    if (!libraries) {
      libraries = script('synth/libfluidsynth-2.3.0.js')
        .then(() => script('synth/js-synthesizer.min.js'))
        .then(() => JSSynth.waitForReady());
      soundfont = fetch('synth/TimGM6mb.sf2').then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(new Error('no soundfont'))));
    }
    return Promise.all([libraries, soundfont]);
  }

  function warnOnce(what) {
    if (warned.has(what)) return;
    warned.add(what);
    console.warn('omok: ' + what + '; the music stays silent');
  }

  function fetchFile(file) {
    return fetch('assets/' + encodeURIComponent(file.toLowerCase()))
      .then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(new Error('music ' + file + ' not found'))));
  }

  // An effect's bytes, kept: the same few play again and again.
  function effectFile(file) {
    const name = file.toLowerCase();
    if (!effectFiles.has(name)) effectFiles.set(name, fetchFile(name).catch((e) => { effectFiles.delete(name); throw e; }));
    return effectFiles.get(name).then((bytes) => bytes.slice(0));
  }

  // The effects' synthesiser, its soundfont loaded, plays the next effect in place of the last.
  async function restartEffect(p, file, bytes) {
    await p.loaded;
    if (wanted.get('effect') !== file || players.get('effect') !== p) return;
    p.synth.stopPlayer();
    await p.synth.resetPlayer();
    if (wanted.get('effect') !== file || players.get('effect') !== p) return;
    await p.synth.addSMFDataToPlayer(bytes);
    if (wanted.get('effect') !== file || players.get('effect') !== p) return;
    p.synth.setPlayerLoop(1);
    await p.synth.playPlayer();
  }

  // `form`: a screen's looping piece, or 'effect' for the piece played once over it.
  async function start(form) {
    const file = wanted.get(form);
    if (file === undefined || !unlocked) return;
    const effect = form === 'effect';
    try {
      const [, sf2] = await prepare();
      const bytes = await (effect ? effectFile(file) : fetchFile(file));
      if (wanted.get(form) !== file) return; // replaced or stopped meanwhile
      if (effect && players.has(form)) return await restartEffect(players.get(form), file, bytes);
      stop(form, false);
      const synth = new JSSynth.Synthesizer();
      synth.init(context.sampleRate);
      // An effect is heard at once: a short buffer; a piece plays on safely behind a long one.
      const node = synth.createAudioNode(context, effect ? 1024 : 4096);
      node.connect(context.destination);
      const loaded = synth.loadSFont(sf2.slice(0));
      players.set(form, {synth, node, loaded});
      await loaded;
      if (effect && wanted.get(form) !== file) return; // a newer effect has the synthesiser now
      await synth.addSMFDataToPlayer(bytes);
      synth.setPlayerLoop(form === 'effect' ? 1 : -1); // a screen's piece starts again at its end
      await synth.playPlayer();
    } catch (e) {
      warnOnce(e.message || String(e));
    }
  }

  function stop(form, forget = true) {
    if (forget) wanted.delete(form);
    const p = players.get(form);
    if (!p) return;
    players.delete(form);
    try { p.synth.stopPlayer(); p.node.disconnect(); p.synth.close(); } catch (e) { /* already gone */ }
  }

  return {
    prepare,
    // The first click or key: sound may start now.
    unlock() {
      if (unlocked) return;
      unlocked = true;
      try {
        context = new AudioContext();
        context.resume();
      } catch (e) {
        warnOnce('no sound device');
        return;
      }
      for (const form of wanted.keys()) start(form);
    },
    play(form, file) {
      wanted.set(form, file);
      start(form);
    },
    // Effects wait for no gesture: one asked for before the sound may start is not kept.
    effect(file) {
      if (!unlocked) return;
      wanted.set('effect', file);
      start('effect');
    },
    stop,
    playing(form) { const p = players.get(form); return !!p && p.synth.isPlayerPlaying(); },
  };
})();
