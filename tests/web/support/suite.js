// What every browser test file shares: where the browser build's site is, a local host serving
// it, and a phone's browser on a fresh profile for each test file.
'use strict';

const path = require('node:path');
const { after, before } = require('node:test');
const { launchPhone } = require('./browser');
const { startSiteServer } = require('./site_server');

const ROOT = path.resolve(__dirname, '..', '..', '..');

// The site folder the web build leaves (DRIFT_WEB_SITE, or site/ in DRIFT_WEB_BUILD_DIR,
// build-web by default).
function siteFolder() {
  if (process.env.DRIFT_WEB_SITE) return path.resolve(process.env.DRIFT_WEB_SITE);
  return path.join(path.resolve(ROOT, process.env.DRIFT_WEB_BUILD_DIR || 'build-web'), 'site');
}

// A browser for the tests of one file and a host for the site, ended after them (the fields are
// filled in once the file's tests start). `newHost()` starts another host on a port of its own:
// another origin, so a new player with no stored progress and no offline cache. `phone` changes
// the phone profile (browser.js).
function phoneSuite(phone = {}) {
  const hosts = [];
  const suite = {
    site: siteFolder(),
    async newHost(options) {
      const host = await startSiteServer(suite.site, options);
      hosts.push(host);
      return host;
    },
  };
  before(async () => {
    suite.server = await suite.newHost();
    suite.browser = await launchPhone(phone);
    suite.context = suite.browser.context;
  });
  after(async () => {
    if (suite.browser) await suite.browser.close();
    for (const host of hosts) await host.stop();
  });
  return suite;
}

module.exports = { ROOT, siteFolder, phoneSuite };
