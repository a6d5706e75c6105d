// A player with the game open twice on one origin, in two tabs or in a tab and the installed app,
// playing in one and then the other: every gem, point and best of each is kept (sums and the higher
// best, never one page's whole store over the other's), and each page's menu shows the other's
// gems when it comes back into view.
//
// Only the page in view is played: a page out of sight pauses its run, as a phone shows one at a
// time. Headless chromium keeps every page visible and cannot install the app; the tests tell each
// page it is hidden or shown (GamePage.setHidden), and an installed app, a window of its own on the
// same origin, is stood in for by a popup window.
'use strict';

const assert = require('node:assert/strict');
const { describe, test } = require('node:test');
const { AGAIN_BLUE, BUTTON_ROW_SHARE, GEM_COUNTER, HIGH_SCORE_CARD, PLAY_ORANGE, SHADED } = require('./support/colours');
const { GamePage } = require('./support/game_page');
const { shareDiffering } = require('./support/picture');
const { storedProgress, waitForProgress } = require('./support/stored_progress');
const { phoneSuite } = require('./support/suite');

const suite = phoneSuite();

const findPlay = (view) => view.findBand(PLAY_ORANGE, SHADED, BUTTON_ROW_SHARE);
const findAgain = (view) => view.findBand(AGAIN_BLUE, SHADED, BUTTON_ROW_SHARE);

// Every record of progress the page hands to IndexedDB: what this page made, and so showed.
function noteWhatIsKept() {
  if (window.driftMade) return;
  window.driftMade = [];
  const add = IDBObjectStore.prototype.add;
  IDBObjectStore.prototype.add = function (record) {
    if (record && record.key) window.driftMade.push({ kind: record.kind, key: record.key, number: record.number });
    return add.apply(this, arguments);
  };
}

// What a page made: its gems and experience added up, and its best.
async function made(game) {
  const records = await game.page.evaluate(() => window.driftMade);
  const sum = (key) => records.filter((r) => r.key === key && r.kind === 'add').reduce((total, r) => total + r.number, 0);
  const best = Math.max(0, ...records.filter((r) => r.key === 'highscore' && r.kind === 'raise').map((r) => r.number));
  return { gem: sum('gem'), exp: sum('exp'), best };
}

async function gemsMade(game) {
  return (await made(game)).gem;
}

// One run by touch: PLAY, a short hold on the first straight, the crash at a bend, in race mode
// the gem the card gives a moment later, and AGAIN back to the menu.
async function playOneRun(game, race) {
  const gems = await gemsMade(game);
  await game.touchPlay();
  await game.touchTheFirstStraight();
  const card = await game.waitForView(findAgain, 120000);
  assert.ok(findAgain(card), 'no game-over card');
  if (race) {
    for (const deadline = Date.now() + 30000; (await gemsMade(game)) === gems && Date.now() < deadline;) await game.wait(100);
    assert.ok((await gemsMade(game)) > gems, 'the race card gave no gem');
  }
  const again = findAgain(card);
  await game.tapAt(card, again.x, again.y);
  assert.ok(findPlay(await game.waitForView(findPlay, 60000)), 'no menu after AGAIN');
}

async function playRuns(game, race, runs) {
  for (let run = 0; run < runs; run++) await playOneRun(game, race);
}

// The player turns from one page to the other: the one left is told it is hidden, and then frozen,
// as a browser freezes a page out of sight.
async function turnTo(shown, hidden) {
  await hidden.setHidden(true);
  await lifecycle(hidden, 'frozen');
  await lifecycle(shown, 'active');
  await shown.page.bringToFront();
  await shown.setHidden(false);
}

async function lifecycle(game, state) {
  if (!game.cdp) game.cdp = await game.page.context().newCDPSession(game.page);
  await game.cdp.send('Page.setWebLifecycleState', { state });
}

// The mode card touched until the menu switches to race mode (a touch as the menu is still coming
// in is not taken, and a player touches again).
async function switchToRace(game) {
  for (let touch = 0; touch < 5; touch++) {
    const menu = await game.waitForView(findPlay);
    const middle = (HIGH_SCORE_CARD.top + HIGH_SCORE_CARD.bottom) / 2;
    await game.tapAt(menu, menu.width * 0.5, menu.height * middle);
    if ((await waitForProgress(game, (rows) => rows.coop === 1, 5000)).coop === 1) return;
  }
  assert.fail('the mode card does not switch to race mode');
}

// A second page on the origin: another tab, or a window of its own as the installed app has.
async function openSecond(first, host, asApp) {
  if (!asApp) return GamePage.open(suite.context, host.url);
  const [popup] = await Promise.all([
    suite.context.waitForEvent('page'),
    first.page.evaluate((url) => { window.open(url, 'drift-app', 'popup'); }, host.url),
  ]);
  const app = new GamePage(popup);
  await app.waitForLine('drift: ready', 60000);
  return app;
}

describe('two pages of the game on one store', () => {
  for (const { asApp, runs } of [{ asApp: false, runs: 2 }, { asApp: true, runs: 1 }]) {
    test(asApp ? 'a tab and the installed app keep what both play' : 'two tabs keep what both play', async () => {
      const host = await suite.newHost();
      await suite.context.addInitScript(noteWhatIsKept);
      const first = await GamePage.open(suite.context, host.url);
      const second = await openSecond(first, host, asApp);
      await first.waitForView(findPlay);

      // Solo runs in the first page, then in the second, which then switches to race mode and races.
      await turnTo(first, second);
      await playRuns(first, false, runs);
      await turnTo(second, first);
      await playRuns(second, false, runs);
      await switchToRace(second);
      await playRuns(second, true, runs);

      // Back in view, the first page takes in what the second kept: its menu opens again, in race
      // mode, with the second page's gems on the counter.
      const before = await first.view();
      await turnTo(first, second);
      const b = await made(second);
      assert.equal((await waitForProgress(first, (rows) => rows.gem === b.gem)).gem, b.gem,
                   "the first page did not take in the second page's gems");
      const counter = (view) => findPlay(view) && shareDiffering(view.crop(GEM_COUNTER), before.crop(GEM_COUNTER), 24) > 0.005;
      assert.ok(counter(await first.waitForView(counter)), 'the gem counter shows the old balance');
      await playRuns(first, true, runs);
      await turnTo(second, first);

      const a = await made(first);
      const total = { gem: a.gem + b.gem, exp: a.exp + b.exp, highscore: Math.max(a.best, b.best) };
      // (A page whose runs did not beat the best the other page kept makes no best of its own.)
      assert.ok(a.gem > 0 && b.gem > 0 && a.exp > 0 && b.exp > 0 && total.highscore > 0,
                `too little played: ${JSON.stringify({ a, b })}`);
      assert.equal((await waitForProgress(second, (rows) => rows.gem === total.gem)).gem, total.gem,
                   "the second page did not take in the first page's gems");
      await first.close();
      await second.close();
      const next = await GamePage.open(suite.context, host.url);
      const kept = await storedProgress(next);
      assert.deepEqual({ gem: kept.gem, exp: kept.exp, highscore: kept.highscore }, total);
      assert.deepEqual([...first.errors, ...second.errors, ...next.errors], []);
      await next.close();
    });
  }
});
