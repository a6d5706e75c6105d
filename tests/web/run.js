// Runs the browser tests (or the files named) with node's test runner, after checking that what
// they need is there: chromium, playwright-core and the browser build's site. Something missing
// skips them with a message (exit 77) on a developer's machine and fails them in CI.
'use strict';

const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { missingForBrowser } = require('./support/browser');
const { siteFolder } = require('./support/suite');

const missing = missingForBrowser(siteFolder());
if (missing) {
  const ci = process.env.CI === 'true';
  console.log(`browser tests ${ci ? 'cannot run' : 'skipped'}: missing ${missing}`);
  process.exit(ci ? 1 : 77);
}
const files = process.argv.length > 2 ? process.argv.slice(2)
  : fs.readdirSync(__dirname).filter((name) => name.endsWith('.test.js')).map((name) => path.join(__dirname, name));
const run = spawnSync(process.execPath, ['--test', '--test-concurrency=1', ...files], { stdio: 'inherit' });
process.exit(run.status === null ? 1 : run.status);
