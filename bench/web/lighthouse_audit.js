// Lighthouse's mobile audit of the page (its default: a phone on slow 4G with a quarter of this
// machine's processor, simulated), run on Debian's chromium: Lighthouse is pinned at 12.2.3 in
// bench/web/package.json (later versions need a newer node) and never downloads a browser.
'use strict';

const path = require('node:path');
const { findOnPath } = require('../../tests/web/support/browser');

const CATEGORIES = ['performance', 'accessibility', 'best-practices', 'seo'];

// Lighthouse there, or '' when it is missing (npm ci in bench/web).
function missingLighthouse() {
  try {
    require.resolve('lighthouse', { paths: [__dirname] });
    return '';
  } catch {
    return 'lighthouse (npm ci --prefix bench/web)';
  }
}

// The four scores (0 to 100), the audits that failed with what they say, and the metrics.
async function audit(url) {
  const { launch } = await import(path.join(__dirname, 'node_modules', 'chrome-launcher', 'dist', 'index.js'));
  const { default: lighthouse } = await import(path.join(__dirname, 'node_modules', 'lighthouse', 'core', 'index.js'));
  const chrome = await launch({
    chromePath: findOnPath('chromium'),
    chromeFlags: ['--headless=new', '--disable-gpu', ...(process.getuid() === 0 ? ['--no-sandbox'] : [])],
  });
  try {
    const result = await lighthouse(url, { port: chrome.port, output: 'json', logLevel: 'error', onlyCategories: CATEGORIES });
    const { categories, audits } = result.lhr;
    const scores = Object.fromEntries(CATEGORIES.map((name) => [name, Math.round(100 * categories[name].score)]));
    const failed = Object.values(audits)
      .filter((item) => item.score !== null && item.score < 0.9 && item.scoreDisplayMode !== 'informative')
      .map((item) => `${item.id}${item.displayValue ? ` (${item.displayValue})` : ''}`);
    const metric = (id) => audits[id] && audits[id].displayValue;
    const metrics = Object.fromEntries(['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time',
      'cumulative-layout-shift', 'speed-index', 'interactive'].map((id) => [id, metric(id)]));
    return { scores, failed, metrics };
  } finally {
    await chrome.kill();
  }
}

module.exports = { audit, missingLighthouse };
