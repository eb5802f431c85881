// In the audio worklet, beside js-synthesizer: the desktop's synthesiser settings that
// js-synthesizer does not take itself, set on a synthesiser's FluidSynth settings before its
// soundfont and player are made (they read them then).
'use strict';

AudioWorkletGlobalScope.omokApplySettings = (synth, settings) => {
  const fluid = AudioWorkletGlobalScope.wasmModule;
  const setters = {
    int: fluid.cwrap('fluid_settings_setint', 'number', ['number', 'string', 'number']),
    num: fluid.cwrap('fluid_settings_setnum', 'number', ['number', 'string', 'number']),
    str: fluid.cwrap('fluid_settings_setstr', 'number', ['number', 'string', 'string']),
  };
  for (const [key, kind, value] of settings) {
    // The sample rate is the audio context's, made at the desktop's. Samples loaded as they are
    // needed save nothing here (the page's soundfont holds only those the pieces play, all in
    // memory), and this FluidSynth build plays them some 6 dB too loud (measured).
    if (key === 'synth.sample-rate' || key === 'synth.dynamic-sample-loading') continue;
    if (setters[kind](synth._settings, key, value) !== 0) throw new Error(`FluidSynth refuses ${key} = ${value}`);
  }
};
