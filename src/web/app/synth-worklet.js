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
    // The sample rate is the audio context's, made at the desktop's.
    if (key === 'synth.sample-rate') continue;
    if (setters[kind](synth._settings, key, value) !== 0) throw new Error(`FluidSynth refuses ${key} = ${value}`);
  }
};
