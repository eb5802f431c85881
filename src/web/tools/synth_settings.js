// synth_settings.js OUT SOURCE...: the settings the desktop's synthesiser gives FluidSynth
// (its fluid_settings_set* calls, with the constants they name), as a script for the page,
// whose synthesiser takes the same. The build stops when a call cannot be read.
'use strict';
const fs = require('fs');

function read(sources) {
  const text = sources.map((f) => fs.readFileSync(f, 'utf8')).join('\n');
  const constants = new Map();
  // A constant is a number, or another constant by name.
  const named = new Map();
  for (const m of text.matchAll(/constexpr\s+(?:int|double|float|long|unsigned)\s+(k\w+)\s*=\s*([-\d.]+|k\w+)\s*;/g))
    named.set(m[1], m[2]);
  const resolve = (name, seen = new Set()) => {
    const v = named.get(name);
    if (v === undefined || seen.has(name)) return undefined;
    seen.add(name);
    return /^[-\d.]+$/.test(v) ? Number(v) : resolve(v, seen);
  };
  for (const name of named.keys()) if (resolve(name) !== undefined) constants.set(name, resolve(name));
  const settings = [];
  for (const m of text.matchAll(/fluid_settings_set(num|int|str)\s*\(\s*\w+\s*,\s*"([^"]+)"\s*,\s*([^)]*?)\s*\)/g)) {
    const [, kind, key, raw] = m;
    let value;
    if (kind === 'str') {
      const s = /^"([^"]*)"$/.exec(raw);
      if (!s) throw new Error(`${key}: not a plain string: ${raw}`);
      value = s[1];
    } else if (/^[-\d.]+$/.test(raw)) {
      value = Number(raw);
    } else {
      const name = raw.replace(/^\w+::/, '');
      if (!constants.has(name)) throw new Error(`${key}: cannot read the value ${raw}`);
      value = constants.get(name);
    }
    settings.push([key, kind, value]);
  }
  if (!settings.length) throw new Error('no synthesiser settings found in ' + sources.join(', '));
  return settings;
}

module.exports = {read};

if (require.main === module) {
  const [out, ...sources] = process.argv.slice(2);
  if (!sources.length) {
    console.error('usage: synth_settings.js OUT SOURCE...');
    process.exit(2);
  }
  try {
    const settings = read(sources);
    fs.writeFileSync(out, "// Made by the build from the desktop's synthesiser: the settings it gives FluidSynth.\n" +
                     `'use strict';\nconst SynthSettings = Object.freeze(${JSON.stringify(settings)});\n`);
  } catch (e) {
    console.error('synth_settings.js: ' + e.message);
    process.exit(1);
  }
}
