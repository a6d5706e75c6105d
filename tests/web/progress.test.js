// What a phone keeps between visits: the high score and the gems across a reload (the game's
// SQLite store, kept in the browser's IndexedDB change by change), what an earlier version of the
// game kept, a change made while the browser refused to keep it (told on the screen and in the
// console), the whole site for a visit without the network (the service worker), and a new version
// in place of the old one on the next visit.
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
const { storedProgress, waitForProgress } = require('./support/stored_progress');
const { ROOT, phoneSuite } = require('./support/suite');
const { startSiteServer } = require('./support/site_server');

const suite = phoneSuite();
const DEFAULT_STORE = '/progress/drift-hook/progress.db';
// The line at the foot of the screen while progress cannot be kept, in its pale yellow.
const NOTICE_YELLOW = [0xff, 0xe0, 0x8a];
const NOTICE_LINE = { left: 0.05, top: 0.93, right: 0.95, bottom: 1 };

const findPlay = (view) => view.findBand(PLAY_ORANGE, SHADED, BUTTON_ROW_SHARE);
const noticeShown = (view) => view.find(NOTICE_YELLOW, 24, NOTICE_LINE).count >= 40;

// Resolves once the service worker has the site in its cache and controls the page.
async function offlineReady(game) {
  await game.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
  return game.page.evaluate(async () => (await caches.keys()).filter((name) => name.startsWith('drift-')));
}

function assertMenu(view) {
  assert.ok(findPlay(view), 'no menu with its PLAY button');
}

// A progress file as an earlier version of the game kept it in the browser: through emscripten's
// IDBFS, in a database named after the folder, one entry per path (rollback journal, as the
// browser's SQLite writes it).
async function keepAsAnEarlierVersion(page, rows) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'drift-earlier-'));
  try {
    const file = path.join(folder, 'progress.db');
    execFileSync(process.env.DRIFT_BINARY || path.join(ROOT, 'build', 'drift'), ['--headless', '--seconds', '0.1', '--prefs', file]);
    const values = Object.entries(rows).map(([key, value]) => `('${key}', ${value}, NULL)`).join(', ');
    execFileSync('sqlite3', [file, `PRAGMA journal_mode = DELETE; INSERT OR REPLACE INTO prefs VALUES ${values};`]);
    const bytes = Array.from(fs.readFileSync(file));
    await page.evaluate((contents) => new Promise((resolve, reject) => {
      const request = indexedDB.open('/progress', 21);
      request.onupgradeneeded = () => request.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
      request.onerror = () => reject(request.error);
      request.onsuccess = () => {
        const tx = request.result.transaction('FILE_DATA', 'readwrite');
        const entries = tx.objectStore('FILE_DATA');
        entries.put({ timestamp: new Date(), mode: 16877 }, '/progress/drift-hook');
        entries.put({ timestamp: new Date(), mode: 33152, contents: new Uint8Array(contents) }, '/progress/drift-hook/progress.db');
        tx.oncomplete = () => { request.result.close(); resolve(); };
        tx.onabort = () => reject(tx.error);
      };
    }), bytes);
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

describe('what a visit keeps', () => {
  test('a reload keeps the high score and the gems', async () => {
    const host = await suite.newHost();
    const newPlayer = await GamePage.open(suite.context, host.url);
    const newMenu = await newPlayer.waitForView(findPlay);
    await newPlayer.close();

    // The autoplayer's demo picks up gems (they lie on the road after every eleventh drift); the
    // tab is closed as soon as the store holds some...
    const demo = await suite.context.newPage();
    // (A demo keeps nothing unless a store is named: this one plays on the player's.)
    await demo.addInitScript((store) => { window.Module = { arguments: ['--autoplay', '--seed', '2', '--prefs', store] }; },
                             DEFAULT_STORE);
    const played = new GamePage(demo);
    await demo.goto(host.url);
    await played.waitForLine('drift: ready', 60000);
    const gems = (await waitForProgress(played, (rows) => rows.gem > 0, 90000)).gem;
    await played.close();
    assert.ok(gems > 0, 'the demo took no gems');

    // ...and a run of the player's, left to crash, sets the high score.
    const game = await GamePage.open(suite.context, host.url);
    await game.touchPlay();
    await game.touchTheFirstStraight();
    const before = await waitForProgress(game, (rows) => rows.highscore > 0);
    assert.ok(before.highscore > 0, `the crash left a high score of ${before.highscore}`);
    assert.ok(before.gem >= gems, `${gems} gems stored as the tab closed, ${before.gem} on the next visit`);

    const from = game.lines.length;
    await game.page.reload();
    await game.waitForLine('drift: ready', 60000, from);
    const after = await storedProgress(game);
    assert.deepEqual({ highscore: after.highscore, gem: after.gem }, { highscore: before.highscore, gem: before.gem });
    // The menu shows them: its high-score card and gem counter are not a new player's.
    const shows = (view, area) => shareDiffering(view.crop(area), newMenu.crop(area), 24) > 0.005;
    const menu = await game.waitForView((view) => findPlay(view) && shows(view, HIGH_SCORE_CARD) && shows(view, GEM_COUNTER));
    assertMenu(menu);
    assert.ok(shows(menu, HIGH_SCORE_CARD), "the high-score card shows a new player's 0");
    assert.ok(shows(menu, GEM_COUNTER), "the gem counter shows a new player's 0");
    assert.deepEqual(game.errors, []);
    await game.close();
  });

  test('what an earlier version of the game kept is read', async () => {
    const host = await suite.newHost();
    const blank = await suite.context.newPage();
    await blank.goto(host.url + 'nothing-here');
    await keepAsAnEarlierVersion(blank, { gem: 1485, highscore: 77 });
    await blank.close();
    const game = await GamePage.open(suite.context, host.url);
    const kept = await storedProgress(game);
    assert.deepEqual({ gem: kept.gem, highscore: kept.highscore }, { gem: 1485, highscore: 77 });
    await game.close();
    // Kept in the new way from then on.
    const again = await GamePage.open(suite.context, host.url);
    assert.equal((await storedProgress(again)).gem, 1485);
    assert.deepEqual(again.errors, []);
    await again.close();
  });

  // The browser refuses to keep anything (the origin's quota below what it uses, set before the
  // origin's storage is first opened, as Chrome takes it then): the screen and the console say so,
  // the game plays on, and once the browser takes it again, what was made meanwhile is kept after
  // all.
  test('a change the browser refuses to keep is told, and kept once it can be', async () => {
    const host = await suite.newHost();
    const origin = new URL(host.url).origin;
    const game = new GamePage(await suite.context.newPage());
    const cdp = await suite.context.newCDPSession(game.page);
    await cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 });
    await game.page.goto(host.url);
    await game.waitForLine('drift: ready', 60000);
    await game.touchPlay();
    await game.touchTheFirstStraight();
    const refused = await game.waitForNotice((line) => line.includes('will not be kept after this visit'), 60000);
    assert.match(refused, /refused it \(IndexedDB: QuotaExceededError/);
    const crashed = await waitForProgress(game, (rows) => rows.highscore > 0);
    assert.ok(noticeShown(await game.waitForView(noticeShown)), 'no line at the foot of the screen says so');

    await cdp.send('Storage.overrideQuotaForOrigin', { origin });
    await game.setHidden(true);  // a page going out of sight hands over what waits
    await game.waitForNotice((line) => line.includes('takes progress again'), 60000);
    await game.setHidden(false);
    assert.ok(!noticeShown(await game.waitForView((view) => !noticeShown(view))), 'the line stays');
    await game.close();
    const next = await GamePage.open(suite.context, host.url);
    assert.equal((await storedProgress(next)).highscore, crashed.highscore, 'the high score made while refused is lost');
    await next.close();
  });

  test('a second visit with the host stopped still starts', async () => {
    const host = await suite.newHost();
    const first = await GamePage.open(suite.context, host.url);
    assert.equal((await offlineReady(first)).length, 1, 'not one offline cache of the site');
    await first.close();
    await host.stop();
    const second = await GamePage.open(suite.context, host.url);
    assertMenu(await second.waitForView(findPlay));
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
