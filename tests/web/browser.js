// Launches the distribution's Chromium, headless, through the DevTools protocol
// (puppeteer-core): never a downloaded browser, a fresh profile each time.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require(path.join(__dirname, '../../src/web/node_modules/puppeteer-core'));

async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'omok-chromium-'));
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
                '--autoplay-policy=user-gesture-required'];
  // Chromium's sandbox refuses to start as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: process.env.OMOK_CHROMIUM || '/usr/bin/chromium',
                                          headless: true, args, userDataDir: profile});
  return {
    browser,
    async close() {
      await browser.close();
      fs.rmSync(profile, {recursive: true, force: true});
    },
  };
}

module.exports = {launch};
