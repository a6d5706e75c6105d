// A new player's first visit on a slow phone (slow_phone.js), on a host of its own that sends
// the build's compressed copies: the bytes that arrived before the first menu frame (the page's
// own Resource Timing: what each response took on the wire), the time from navigation to that
// frame, the page's longest task on the way, and the whole site as a host sends it.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { startSiteServer } = require('../../tests/web/support/site_server');
const { recordLongTasks, throttle } = require('./slow_phone');

// Every file of the site as a browser that accepts brotli gets it: its .br copy where the build
// made one, else the file itself (the pictures).
function siteBytes(site) {
  let bytes = 0;
  const walk = (folder) => {
    for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
      const full = path.join(folder, entry.name);
      if (entry.isDirectory()) walk(full);
      else if (!/\.(br|gz)$/.test(entry.name)) bytes += fs.statSync(fs.existsSync(full + '.br') ? full + '.br' : full).size;
    }
  };
  walk(site);
  return bytes;
}

async function firstVisit(site, withPhone, waitForReady, options = {}) {
  const host = await startSiteServer(site, options);
  try {
    return await withPhone(async (context) => {
      const page = await context.newPage();
      await page.addInitScript(recordLongTasks);
      await throttle(context, page);
      await page.goto(host.url, { timeout: 300000 });
      const ready = await waitForReady(page);
      const arrived = await page.evaluate((at) => [...performance.getEntriesByType('navigation'),
        ...performance.getEntriesByType('resource')].filter((entry) => entry.responseEnd <= at)
        .map((entry) => ({ name: entry.name.replace(/^.*\//, '') || 'index.html', bytes: entry.transferSize })), ready);
      const longTasks = await page.evaluate(() => window.longTasks);
      await page.close();
      return {
        ready,
        bytes: arrived.reduce((sum, entry) => sum + entry.bytes, 0),
        files: arrived.map((entry) => `${entry.name} ${(entry.bytes / 1024).toFixed(0)} KB`),
        longest: Math.max(0, ...longTasks.map((task) => task.ms)),
        longTasks,
      };
    });
  } finally {
    await host.stop();
  }
}

module.exports = { firstVisit, siteBytes };
