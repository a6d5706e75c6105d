// A phone swipes the game away the moment a run ends: the browser is closed 0, 50, 100 and 250 ms
// after the game-over card appears, and opened again on the same profile. From 100 ms on, the new
// best is there every time; the figures for all four are printed.
//
// The card appears in the frame in which the game raises the stored best, so that moment is taken
// from the best's record as the page hands it to IndexedDB. DRIFT_CLOSE_TRIES sets the tries for
// each delay (2 here; docs/RELIABILITY.md gives the figures for 20).
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { describe, test } = require('node:test');
const { launchPhone } = require('./support/browser');
const { GamePage } = require('./support/game_page');
const { storedProgress } = require('./support/stored_progress');
const { phoneSuite } = require('./support/suite');

const suite = phoneSuite();
const TRIES = Number(process.env.DRIFT_CLOSE_TRIES || 2);
const DELAYS_MS = [0, 50, 100, 250];
const KEPT_FROM_MS = 100;

// Notes the moment the page hands the best's record to IndexedDB, and the best.
function watchTheBest() {
  window.driftBest = null;
  const add = IDBObjectStore.prototype.add;
  IDBObjectStore.prototype.add = function (record) {
    if (record && record.key === 'highscore' && record.kind === 'raise' && record.number > 0) {
      window.driftBest = { score: record.number, at: performance.now() };
    }
    return add.apply(this, arguments);
  };
}

// One run by touch, the browser closed `delay` ms after its card appears and opened again: whether
// the best was kept, and how long after the card the close began.
async function closeAfterTheCard(host, delay) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'drift-closing-'));
  // A browser left open when a step fails would keep the test's process alive to its time limit.
  let browser = null;
  try {
    browser = await launchPhone({ profile });
    await browser.context.addInitScript(watchTheBest);
    const game = await GamePage.open(browser.context, host.url);
    await game.touchPlay();
    await game.touchTheFirstStraight();
    await game.page.waitForFunction(() => window.driftBest !== null, null, { timeout: 180000, polling: 'raf' });
    const best = await game.page.evaluate(() => ({ ...window.driftBest, since: performance.now() - window.driftBest.at }));
    if (delay > best.since) await new Promise((resolve) => setTimeout(resolve, delay - best.since));
    const closedAfter = Math.max(delay, best.since);
    await browser.close();

    browser = await launchPhone({ profile });
    const next = await GamePage.open(browser.context, host.url);
    const kept = (await storedProgress(next)).highscore;
    return { kept: kept === best.score, closedAfter };
  } finally {
    if (browser) await browser.close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

describe('closing the browser as the run ends', () => {
  test(`the best is kept from ${KEPT_FROM_MS} ms after the game-over card on`, async () => {
    const host = await suite.newHost();
    const lost = [];
    for (const delay of DELAYS_MS) {
      let kept = 0;
      const closed = [];
      for (let i = 0; i < TRIES; i++) {
        const outcome = await closeAfterTheCard(host, delay);
        kept += outcome.kept;
        closed.push(outcome.closedAfter);
      }
      const slowest = Math.max(...closed).toFixed(0);
      console.log(`closed ${delay} ms after the card (at most ${slowest} ms): the best kept ${kept} times of ${TRIES}`);
      if (delay >= KEPT_FROM_MS && kept < TRIES) lost.push(`${TRIES - kept} of ${TRIES} at ${delay} ms`);
    }
    assert.deepEqual(lost, [], 'bests lost');
  });
});
