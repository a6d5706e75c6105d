// What a phone keeps between visits: the high score and the gems across a reload (the game's
// SQLite store in the browser's IndexedDB), the whole site for a visit without the network (the
// service worker), and a new version in place of the old one on the next visit.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { describe, test } = require('node:test');
const { GEM_COUNTER, HIGH_SCORE_CARD, PLAY_ORANGE, SHADED, BUTTON_ROW_SHARE } = require('./support/colours');
const { GamePage } = require('./support/game_page');
const { shareDiffering } = require('./support/picture');
const { ROOT, phoneSuite } = require('./support/suite');
const { startSiteServer } = require('./support/site_server');

const suite = phoneSuite();

// The rows of the game's progress file as the page's file system holds it, read with sqlite3.
async function storedProgress(game) {
  const bytes = await game.page.evaluate(() => {
    const file = Module.FS.readdir('/progress').find((name) => name.endsWith('.db'));
    return file ? Array.from(Module.FS.readFile('/progress/' + file)) : null;
  });
  assert.ok(bytes, 'no progress file in /progress');
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'drift-progress-'));
  try {
    const file = path.join(folder, 'progress.db');
    fs.writeFileSync(file, Buffer.from(bytes));
    const rows = execFileSync('sqlite3', ['-json', file, 'SELECT key, int_value FROM prefs'], { encoding: 'utf8' });
    return Object.fromEntries(JSON.parse(rows || '[]').map((row) => [row.key, row.int_value]));
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// Resolves once the service worker has the site in its cache and controls the page.
function offlineReady(game) {
  return game.page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    while (!navigator.serviceWorker.controller) await new Promise((resolve) => setTimeout(resolve, 50));
    return (await caches.keys()).filter((name) => name.startsWith('drift-'));
  });
}

function assertMenu(view) {
  assert.ok(view.findBand(PLAY_ORANGE, SHADED, BUTTON_ROW_SHARE), 'no menu with its PLAY button');
}

describe('what a visit keeps', () => {
  test('a reload keeps the high score and the gems', async () => {
    const host = await suite.newHost();
    const newPlayer = await GamePage.open(suite.context, host.url);
    const newMenu = await newPlayer.view();
    await newPlayer.close();

    // The autoplayer plays some runs (solo: gems lie on the road after every eleventh drift).
    const played = await GamePage.open(suite.context, host.url + '?autoplay&seed=2&seconds=45');
    await played.waitForLine((line) => line.includes('"end": "time"'), 240000);
    const runs = played.summaries();
    await played.close();
    const best = runs.at(-1).highscore;  // as the game read it from its store at the end
    const crashed = runs.filter((run) => run.end === 'crash').map((run) => run.score);
    assert.equal(best, Math.max(0, ...crashed), 'the high score is not the best crashed run');
    const gems = runs.reduce((sum, run) => sum + run.gems, 0);
    assert.ok(best > 0 && gems > 0, `the runs left a high score of ${best} and took ${gems} gems`);

    const back = await GamePage.open(suite.context, host.url);
    await back.wait(500);
    const stored = await storedProgress(back);
    assert.equal(stored.highscore, best);
    assert.equal(stored.gem, gems);
    const menu = await back.view();
    assertMenu(menu);
    // The menu shows them: its high-score card and gem counter are not a new player's.
    assert.ok(shareDiffering(menu.crop(HIGH_SCORE_CARD), newMenu.crop(HIGH_SCORE_CARD), 24) > 0.005,
              "the high-score card shows a new player's 0");
    assert.ok(shareDiffering(menu.crop(GEM_COUNTER), newMenu.crop(GEM_COUNTER), 24) > 0.005,
              "the gem counter shows a new player's 0");
    assert.deepEqual(back.errors, []);
    await back.close();
  });

  test('a second visit with the host stopped still starts', async () => {
    const host = await suite.newHost();
    const first = await GamePage.open(suite.context, host.url);
    assert.equal((await offlineReady(first)).length, 1, 'not one offline cache of the site');
    await first.close();
    await host.stop();
    const second = await GamePage.open(suite.context, host.url);
    await second.wait(300);
    assertMenu(await second.view());
    assert.deepEqual(second.errors, []);
    await second.close();
  });

  test('a new version replaces the cached one on the next visit', async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'drift-site-'));
    const site = path.join(folder, 'site');
    fs.cpSync(suite.site, site, { recursive: true });
    const title = (page) => page.evaluate(() => document.title);
    let host = await startSiteServer(site);
    try {
      const first = await GamePage.open(suite.context, host.url);
      const [oldCache] = await offlineReady(first);
      await first.close();

      // A new build: another page title, and the version the build stamps from the files.
      const index = path.join(site, 'index.html');
      fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<title>Drift Hook</title>', '<title>Drift Hook 2</title>'));
      execFileSync('cmake', [`-DSITE=${site}`, '-P', path.join(ROOT, 'tools', 'web', 'site_version.cmake')]);

      // The visit after the new build fetches it while it plays the old one.
      const second = await GamePage.open(suite.context, host.url);
      assert.equal(await title(second.page), 'Drift Hook');
      await second.page.waitForFunction((old) => caches.keys().then((names) =>
        names.filter((name) => name.startsWith('drift-')).length === 1 && !names.includes(old)), oldCache,
      { timeout: 30000, polling: 100 });
      await second.close();

      // The next one, even offline, is the new version.
      const port = new URL(host.url).port;
      await host.stop();
      host = null;
      const third = await GamePage.open(suite.context, `http://127.0.0.1:${port}/`);
      assert.equal(await title(third.page), 'Drift Hook 2');
      await third.close();
    } finally {
      if (host) await host.stop();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });
});
