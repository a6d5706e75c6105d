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
const { CRASH_SECONDS, GamePage } = require('./support/game_page');
const { shareDiffering } = require('./support/picture');
const { ROOT, phoneSuite } = require('./support/suite');
const { startSiteServer } = require('./support/site_server');

const suite = phoneSuite();
// How soon after a change of progress the tab may close without losing it.
const KEPT_WITHIN_MS = 1000;

// The rows of the game's progress file as the page's file system holds it (its IndexedDB folder
// /progress), read with sqlite3.
async function storedProgress(game) {
  const bytes = await game.page.evaluate(() => {
    const find = (folder) => {
      for (const name of Module.FS.readdir(folder).filter((entry) => entry !== '.' && entry !== '..')) {
        const full = `${folder}/${name}`;
        if (Module.FS.isDir(Module.FS.stat(full).mode)) {
          const found = find(full);
          if (found) return found;
        } else if (name === 'progress.db') {
          return full;
        }
      }
      return null;
    };
    const file = find('/progress');
    return file ? Array.from(Module.FS.readFile(file)) : null;
  });
  assert.ok(bytes, 'no progress.db under /progress (IndexedDB)');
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
async function offlineReady(game) {
  await game.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
  return game.page.evaluate(async () => (await caches.keys()).filter((name) => name.startsWith('drift-')));
}

function assertMenu(view) {
  assert.ok(view.findBand(PLAY_ORANGE, SHADED, BUTTON_ROW_SHARE), 'no menu with its PLAY button');
}

describe('what a visit keeps', () => {
  test('a reload keeps the high score and the gems', async () => {
    const host = await suite.newHost();
    const newPlayer = await GamePage.open(suite.context, host.url);
    await newPlayer.wait(500);
    const newMenu = await newPlayer.view();
    await newPlayer.close();

    // The autoplayer's demo picks up gems (they lie on the road after every eleventh drift); the
    // tab is closed a second after the store first holds some (the copy into IndexedDB follows
    // each change within about half a second)...
    const demo = await suite.context.newPage();
    await demo.addInitScript(() => { window.Module = { arguments: ['--autoplay', '--seed', '2'] }; });
    const played = new GamePage(demo);
    await demo.goto(host.url);
    await played.waitForLine('drift: ready', 60000);
    let gems = 0;
    for (const deadline = Date.now() + 90000; gems === 0 && Date.now() < deadline;) {
      await played.wait(250);
      gems = (await storedProgress(played)).gem || 0;
    }
    await played.wait(KEPT_WITHIN_MS);
    await played.close();
    assert.ok(gems > 0, 'the demo took no gems');

    // ...and a run left to crash sets the high score.
    const game = await GamePage.open(suite.context, host.url);
    await game.touchPlay();
    await game.wait(CRASH_SECONDS * 1000 + 2000);
    const before = await storedProgress(game);
    assert.ok(before.highscore > 0, `the crash left a high score of ${before.highscore}`);
    assert.ok(before.gem >= gems, `${gems} gems stored a second before the tab closed, ${before.gem} on the next visit`);

    const from = game.lines.length;
    await game.page.reload();
    await game.waitForLine('drift: ready', 60000, from);
    await game.wait(500);
    const after = await storedProgress(game);
    assert.deepEqual({ highscore: after.highscore, gem: after.gem }, { highscore: before.highscore, gem: before.gem });
    const menu = await game.view();
    assertMenu(menu);
    // The menu shows them: its high-score card and gem counter are not a new player's.
    assert.ok(shareDiffering(menu.crop(HIGH_SCORE_CARD), newMenu.crop(HIGH_SCORE_CARD), 24) > 0.005,
              "the high-score card shows a new player's 0");
    assert.ok(shareDiffering(menu.crop(GEM_COUNTER), newMenu.crop(GEM_COUNTER), 24) > 0.005,
              "the gem counter shows a new player's 0");
    assert.deepEqual(game.errors, []);
    await game.close();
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
    // (The game names its window, and so the page's title, itself: the description tells the
    // versions apart.)
    const description = (page) => page.evaluate(() => document.querySelector('meta[name=description]').content);
    let host = await startSiteServer(site);
    try {
      const first = await GamePage.open(suite.context, host.url);
      const [oldCache] = await offlineReady(first);
      await first.close();

      // A new build: another page, and the version the build stamps from the files.
      const index = path.join(site, 'index.html');
      const page = fs.readFileSync(index, 'utf8');
      const before = /name="description" content="([^"]*)"/.exec(page)[1];
      fs.writeFileSync(index, page.replace(before, 'version 2'));
      execFileSync('cmake', [`-DSITE=${site}`, '-P', path.join(ROOT, 'tools', 'web', 'site_version.cmake')]);

      // The visit after the new build fetches it while it plays the old one.
      const second = await GamePage.open(suite.context, host.url);
      assert.equal(await description(second.page), before);
      const replaced = await second.page.evaluate(async (old) => {
        for (const deadline = Date.now() + 30000; Date.now() < deadline;) {
          const names = (await caches.keys()).filter((name) => name.startsWith('drift-'));
          if (names.length === 1 && names[0] !== old) return true;
          await new Promise((resolve) => setTimeout(resolve, 100));
        }
        return false;
      }, oldCache);
      assert.ok(replaced, 'the new version did not replace the cached one within 30 s');
      await second.close();

      // The next one, even offline, is the new version.
      const port = new URL(host.url).port;
      await host.stop();
      host = null;
      const third = await GamePage.open(suite.context, `http://127.0.0.1:${port}/`);
      assert.equal(await description(third.page), 'version 2');
      await third.close();
    } finally {
      if (host) await host.stop();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });
});
