// Each screen's music player: the MIDI file played in a loop through FluidSynth compiled to
// WebAssembly (js-synthesizer), in an audio worklet off the page's thread, with the desktop's
// soundfont cut to the pieces' presets and the desktop's synthesiser settings (SynthSettings,
// made by the build from the desktop's code). Browsers allow sound only after the player's first
// click or key: a piece asked for before it waits for it, and nothing of the synthesiser is
// fetched before it. The sound stops while the tab is hidden or the player mutes it (the choice
// kept in local storage); the pieces go on from where they were.
'use strict';

const Music = (() => {
  const kMutedKey = 'omok.page.muted';
  // js-synthesizer's own names of the settings it takes when a synthesiser is made.
  const kNodeOptions = {'synth.gain': 'initialGain', 'synth.polyphony': 'polyphony'};
  const setting = (key) => (SynthSettings.find((s) => s[0] === key) || [])[2];
  const wanted = new Map(); // form -> file name
  const players = new Map(); // form -> {synth, node, file}
  const listeners = new Set();
  let context = null;
  let output = null; // every player's node goes through it
  let meters = null; // [left, right] analysers of the output, made when first asked
  let ready = null; // Promise: the worklet's scripts and the soundfont's bytes
  let unlocked = false;
  let muted = false;
  try { muted = localStorage.getItem(kMutedKey) === '1'; } catch (e) { /* no storage: not muted */ }
  const warned = new Set();
  const effectFiles = new Map(); // file name -> Promise of its bytes, fetched once

  const url = (name) => (typeof SiteFiles !== 'undefined' && SiteFiles[name]) || name;

  function warnOnce(what) {
    if (warned.has(what)) return;
    warned.add(what);
    console.warn('omok: ' + what + '; the music stays silent');
  }

  function script(src) {
    return new Promise((resolve, reject) => {
      const s = document.createElement('script');
      s.src = src;
      s.onload = resolve;
      s.onerror = () => reject(new Error('cannot load ' + src));
      document.head.appendChild(s);
    });
  }

  function fetchBytes(name) {
    return fetch(url(name)).then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(new Error(name + ' not found'))));
  }

  // Once, after the first gesture: the synthesiser's scripts in the worklet and the soundfont.
  function load() {
    if (!ready) {
      const worklet = context.audioWorklet;
      ready = Promise.all([
        script(url('synth/js-synthesizer.min.js')),
        worklet.addModule(url('synth/libfluidsynth-2.3.0.js'))
          .then(() => worklet.addModule(url('synth/js-synthesizer.worklet.min.js')))
          .then(() => worklet.addModule(url('synth/synth-worklet.js'))),
        fetchBytes('synth/music.sf2'),
      ]).then(([, , sf2]) => sf2);
    }
    return ready;
  }

  // Sound runs while it may: after the first gesture, not muted, the tab shown.
  function settle() {
    if (!context) return;
    const run = !muted && document.visibilityState === 'visible';
    (run ? context.resume() : context.suspend()).catch(() => {});
  }

  // An effect's bytes, kept: the same few play again and again.
  function effectFile(file) {
    const name = file.toLowerCase();
    if (!effectFiles.has(name)) effectFiles.set(name, fetchBytes('assets/' + name).catch((e) => { effectFiles.delete(name); throw e; }));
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
    p.file = file;
    p.started = true;
  }

  // `form`: a screen's looping piece, or 'effect' for the piece played once over it.
  async function start(form) {
    const file = wanted.get(form);
    if (file === undefined || !unlocked || !context) return;
    const effect = form === 'effect';
    let player = null;
    try {
      const sf2 = await load();
      const bytes = await (effect ? effectFile(file) : fetchBytes('assets/' + file.toLowerCase()));
      if (wanted.get(form) !== file) return; // replaced or stopped meanwhile
      if (effect && players.has(form)) return await restartEffect(players.get(form), file, bytes);
      stop(form, false);
      const synth = new JSSynth.AudioWorkletNodeSynthesizer();
      synth.init(context.sampleRate);
      const options = {};
      for (const [key, , value] of SynthSettings) if (kNodeOptions[key]) options[kNodeOptions[key]] = value;
      const node = synth.createAudioNode(context, options);
      node.connect(output);
      player = {synth, node, file};
      // The settings js-synthesizer does not take itself (the player's) are set in the worklet;
      // the soundfont is loaded once a synthesiser, and the effects' one is kept for the next.
      player.loaded = synth.callFunction('omokApplySettings', SynthSettings.filter(([key]) => !kNodeOptions[key]))
        .then(() => synth.loadSFont(sf2.slice(0)));
      players.set(form, player);
      await player.loaded;
      if (effect && wanted.get(form) !== file) return; // a newer effect has the synthesiser now
      await synth.addSMFDataToPlayer(bytes);
      synth.setPlayerLoop(form === 'effect' ? 1 : -1); // a screen's piece starts again at its end
      await synth.playPlayer();
      player.started = true;
    } catch (e) {
      // A player stopped while it was being set up fails as it should.
      if (player && players.get(form) !== player) return;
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

  document.addEventListener('visibilitychange', settle);

  return {
    // Nothing is fetched before the first gesture.
    prepare() { return Promise.resolve(); },
    // The first click or key: sound may start now.
    unlock() {
      if (unlocked) return;
      unlocked = true;
      try {
        context = new AudioContext({sampleRate: setting('synth.sample-rate'), latencyHint: 'playback'});
        output = context.createGain();
        output.connect(context.destination);
        settle();
      } catch (e) {
        warnOnce('no sound device');
        context = null;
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
    playing(form) { const p = players.get(form); return !!p && !!p.started && p.synth.isPlayerPlaying(); },
    muted() { return muted; },
    setMuted(on) {
      muted = !!on;
      try { localStorage.setItem(kMutedKey, muted ? '1' : '0'); } catch (e) { /* kept for this visit only */ }
      settle();
      for (const f of listeners) f(muted);
    },
    onMuted(f) { listeners.add(f); },
    // Whether sound reaches the speakers now: the context runs and is not muted.
    sounding() { return !!context && context.state === 'running' && !muted; },
    // What a screen plays, and for a measure the mean square of both channels over the last
    // 0.7 s of the output (null before the first gesture).
    piece(form) { const p = players.get(form); return p ? p.file : null; },
    level() {
      if (!context) return null;
      if (!meters) {
        const split = context.createChannelSplitter(2);
        output.connect(split);
        meters = [0, 1].map((channel) => {
          const a = context.createAnalyser();
          a.fftSize = 32768;
          split.connect(a, channel);
          return a;
        });
      }
      let sum = 0, count = 0;
      for (const a of meters) {
        const data = new Float32Array(a.fftSize);
        a.getFloatTimeDomainData(data);
        for (const v of data) sum += v * v;
        count += data.length;
      }
      return sum / count;
    },
  };
})();
