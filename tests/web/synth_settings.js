// synth_settings.js: the page's synthesiser settings are read from the desktop's C++ as it is
// written: literals, named constants (of the file or its class), strings; a call it cannot read
// stops the build rather than leaving the page with other settings.
'use strict';
const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {read} = require('../../src/web/tools/synth_settings.js');

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'omok-settings-'));
const source = (name, text) => {
  const file = path.join(scratch, name);
  fs.writeFileSync(file, text);
  return file;
};

const header = source('Synth.h', 'class Synth {\n  static constexpr int kRate = 22050;\n};\n');
const cases = [
  ['literals', 'fluid_settings_setnum(settings, "synth.gain", 0.5);\nfluid_settings_setint(s, "synth.polyphony", 64);',
   [['synth.gain', 'num', 0.5], ['synth.polyphony', 'int', 64]]],
  ['a constant of the file and one of the class',
   'constexpr int kVoices = 48;\nfluid_settings_setint(settings, "synth.polyphony", kVoices);\n' +
   'fluid_settings_setnum(settings, "synth.sample-rate", Synth::kRate);',
   [['synth.polyphony', 'int', 48], ['synth.sample-rate', 'num', 22050]]],
  ['a constant that names another', 'constexpr int kSoundRate = 48000;\nstatic constexpr int kOut = kSoundRate;\n' +
   'fluid_settings_setnum(settings, "synth.sample-rate", kOut);', [['synth.sample-rate', 'num', 48000]]],
  ['a string, across lines', 'fluid_settings_setstr(settings,\n    "player.timing-source", "sample");',
   [['player.timing-source', 'str', 'sample']]],
  ['a value computed', 'fluid_settings_setnum(settings, "synth.gain", gain * 2);', /cannot read the value/],
  ['a string not plain', 'fluid_settings_setstr(settings, "player.timing-source", name.c_str());', /not a plain string/],
  ['no settings at all', 'int main() { return 0; }', /no synthesiser settings/],
];
try {
  for (const [what, text, want] of cases) {
    const files = [source('Synth.cpp', text), header];
    if (want instanceof RegExp) assert.throws(() => read(files), want, what);
    else assert.deepStrictEqual(read(files), want, what);
  }
  // The desktop's own synthesiser reads, and holds what the page relies on.
  const desktop = read(['MusicSynth.cpp', 'MusicSynth.h', 'SoundStream.h'].map((f) => path.join(__dirname, '../../src/ui/sound', f)));
  for (const key of ['synth.sample-rate', 'synth.gain', 'player.reset-synth'])
    assert.ok(desktop.some(([k]) => k === key), `the desktop's synthesiser sets no ${key}`);
  console.log(`${cases.length} cases; the desktop's: ${desktop.map(([k, , v]) => `${k}=${v}`).join(' ')}`);
} finally {
  fs.rmSync(scratch, {recursive: true, force: true});
}
