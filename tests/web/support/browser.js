// Debian's chromium, headless, as a phone: 390x844 CSS pixels at 3 device pixels each, with
// touch. Each browser has a profile folder of its own, removed when it closes.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const PHONE = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
             'Chrome/156.0.0.0 Mobile Safari/537.36',
};

const FLAGS = [
  '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--no-first-run', '--disable-quic',
];

function findOnPath(program) {
  for (const folder of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(folder, program);
    try {
      fs.accessSync(candidate, fs.constants.X_OK);
      return candidate;
    } catch {
      // not in this folder
    }
  }
  return null;
}

// What these tests need and cannot find, or '' when everything is there.
function missingForBrowser(site) {
  const missing = [];
  if (!findOnPath('chromium')) missing.push("chromium (Debian's package; ./setup.sh installs it)");
  try {
    require.resolve('playwright-core');
  } catch {
    missing.push('playwright-core (npm ci in tests/web; test.sh runs it)');
  }
  if (site && !fs.existsSync(path.join(site, 'drift.wasm'))) {
    missing.push(`the browser build's site folder ${site} (the web build makes it)`);
  }
  return missing.join(', ');
}

// A phone's browser on a fresh profile; `close()` ends it and removes the profile. Given a
// `profile` folder, the browser starts on it and leaves it, as a phone's browser opened again.
async function launchPhone({ profile: kept, ...options } = {}) {
  const { chromium } = require('playwright-core');
  const profile = kept || fs.mkdtempSync(path.join(os.tmpdir(), 'drift-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findOnPath('chromium'),
    headless: true,
    // Chromium's sandbox cannot start as root; Playwright passes --no-sandbox when it is off.
    chromiumSandbox: process.getuid() !== 0,
    args: FLAGS,
    ...PHONE,
    ...options,
  });
  return {
    context,
    async close() {
      await context.close().catch(() => {});
      if (!kept) fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

module.exports = { PHONE, launchPhone, missingForBrowser, findOnPath };
