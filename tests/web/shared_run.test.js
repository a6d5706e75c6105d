// A run shared as a link, in a phone's browser on a fresh profile: `#run=CODE` plays the run back
// under "WATCH" to the score it made natively, and its card's RACE IT opens the run's road with the
// run as a ghost; a bad code gets its card; SHARE after a run hands its line and link to the share
// sheet, or to the clipboard where the browser has none.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const path = require('node:path');
const { describe, test } = require('node:test');
const { AGAIN_BLUE, PLAY_ORANGE, SHADED } = require('./support/colours');
const { GamePage } = require('./support/game_page');
const { ROOT, phoneSuite } = require('./support/suite');

const suite = phoneSuite({ deviceScaleFactor: 1 });
const nativeProgram = process.env.DRIFT_BINARY || path.join(ROOT, 'build', 'drift');
const SEED = 4;

function nativeJson(args) {
  const out = execFileSync(nativeProgram, args, { encoding: 'utf8', timeout: 120000 });
  return out.split('\n').filter((line) => line.startsWith('{')).map((line) => JSON.parse(line));
}

// The one line the native program refuses a code with (its exit is 2).
function nativeRefusal(code) {
  try {
    execFileSync(nativeProgram, ['--race', code, '--headless'], { encoding: 'utf8', timeout: 60000, stdio: 'pipe' });
  } catch (error) {
    assert.equal(error.status, 2);
    return error.stderr.trim();
  }
  assert.fail(`the native program plays ${code.slice(0, 40)}...`);
}

// A short run the native autoplayer played: cut off by its session after a few seconds.
const played = nativeJson(['--headless', '--autoplay', '--seed', String(SEED), '--runs', '1', '--seconds', '6',
                           '--summary'])[0];

// The card's buttons: RACE IT orange over MENU blue. Their bands run across less of the view than
// the menu's wide buttons do, and are taller than the logo's blue line.
function findButton(colour) {
  return (view) => {
    const band = view.findBand(colour, SHADED, 0.15);
    return band && band.bottom - band.top >= 0.012 * view.height ? band : null;
  };
}
const findRaceIt = findButton(PLAY_ORANGE);
const findMenu = findButton(AGAIN_BLUE);
// SHARE, beside AGAIN: the green of its button.
const SHARE_GREEN = [0x2f, 0x9e, 0x6a];
const findShare = (view) => view.findBand(SHARE_GREEN, SHADED, 0.15);

const fragment = (game) => game.page.evaluate(() => location.hash);

// The watch card once it has popped up whole: RACE IT over MENU, standing still.
async function steadyCard(game) {
  let before = null;
  return game.waitForView((view) => {
    const raceIt = findRaceIt(view);
    const menu = findMenu(view);
    const still = raceIt && menu && raceIt.y < menu.y && before && before.top === raceIt.top &&
                  before.bottom === raceIt.bottom;
    before = raceIt;
    return still;
  }, 60000);
}

describe('a shared run in the browser', () => {
  test('a link plays the run under WATCH to its score, and RACE IT races it as a ghost on its road', async () => {
    const host = await suite.newHost();
    const game = await GamePage.open(suite.context, `${host.url}#run=${played.code}`, { ready: false });
    try {
      await game.waitForLine('drift: shown WATCH', 120000);
      await game.waitForLine(`drift: shown watched ${played.score}`, 120000);
      assert.equal(await fragment(game), '', 'the link stays in the address: a reload would replay it');
      const card = await steadyCard(game);
      const raceIt = findRaceIt(card);
      assert.ok(raceIt && findMenu(card) && raceIt.y < findMenu(card).y, 'no RACE IT over MENU on the card');
      await game.tapAt(card, raceIt.x, raceIt.y);
      await game.waitForNotice((line) => line.includes(`racing a shared run on the road of seed ${SEED}: it drives beside you as a ghost`), 120000);
      assert.equal(await fragment(game), `#race=${played.code}`);
      // The race run, never held, ends on the game-over card: the link is spent.
      await game.touchPlay();
      await game.waitForView(findShare, 60000);
      await game.page.waitForFunction(() => location.hash === '', null, { timeout: 30000 });
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });

  test('MENU on the watch card opens the menu on a fresh road, with the link gone', async () => {
    const host = await suite.newHost();
    const game = await GamePage.open(suite.context, `${host.url}#run=${played.code}`, { ready: false });
    try {
      const card = await steadyCard(game);
      const from = game.lines.length;
      await game.tapAt(card, findMenu(card).x, findMenu(card).y);
      await game.waitForLine('drift: ready', 60000, from);
      assert.equal(await fragment(game), '');
      assert.ok(!game.lines.slice(from).includes('drift: shown WATCH'), 'the run plays again');
      assert.ok(await game.touchPlay(), 'no menu');
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });

  test('a bad code gets a card saying why within a second, and the menu under it', async () => {
    const altered = played.code.slice(0, 20) + (played.code[20] === 'A' ? 'B' : 'A') + played.code.slice(21);
    const codes = { 'cut short': played.code.slice(0, -6), 'one character altered': altered,
                    'absurdly long': 'A'.repeat(40000) };
    const host = await suite.newHost();
    for (const [what, code] of Object.entries(codes)) {
      const game = await GamePage.open(suite.context, `${host.url}#run=${code}`, { ready: false });
      try {
        await game.waitForLine('drift: ready', 120000);
        const ready = Date.now();
        await game.waitForLine('drift: shown refused', 5000);
        assert.ok(Date.now() - ready < 1000, `${what}: the card came ${Date.now() - ready} ms after the first frame`);
        const why = nativeRefusal(code);
        assert.equal(game.notices.filter((line) => line === why).length, 1, `${what}: not the one line "${why}"`);
        assert.equal(await fragment(game), '', `${what}: the bad link stays in the address`);
        const card = await game.waitForView(findMenu);
        assert.equal(findRaceIt(card), null, `${what}: RACE IT offered for a code that cannot play`);
        await game.tapAt(card, findMenu(card).x, findMenu(card).y);
        const menu = await game.waitForView((view) => view.findBand(PLAY_ORANGE, SHADED, 0.3) && !findMenu(view));
        assert.ok(menu.findBand(PLAY_ORANGE, SHADED, 0.3), `${what}: no menu after the card`);
        assert.deepEqual(game.errors, [], what);
      } finally {
        await game.close();
      }
    }
  });

  // A run played to its crash (never holding), then SHARE on its card; what the page was handed.
  async function shareAfterARun(setUp) {
    const host = await suite.newHost();
    const page = await suite.context.newPage();
    await setUp(page, host);
    const game = new GamePage(page);
    await page.goto(host.url);
    await game.waitForLine('drift: ready', 120000);
    await game.touchPlay();
    const card = await game.waitForView(findShare, 60000);
    assert.ok(findShare(card), 'no SHARE on the game-over card');
    await game.tapAt(card, findShare(card).x, findShare(card).y);
    return { game, host };
  }

  // The line's score is the one the code's native check recomputes; the link is the page's own.
  function assertSharedRun(text, url, host) {
    assert.ok(url.startsWith(`${host.url}#run=`), `not a link to the site: ${url}`);
    const [checked] = nativeJson(['--verify', url, '--summary']);
    assert.equal(text, `I drifted ${checked.score}`);
  }

  test('SHARE hands the line and the link to the phone\'s share sheet', async () => {
    const { game, host } = await shareAfterARun((page) => page.addInitScript(() => {
      navigator.share = (data) => {
        window.sharedRun = data;
        return Promise.resolve();
      };
    }));
    try {
      const shared = await game.page.waitForFunction(() => window.sharedRun, null, { timeout: 30000 });
      const { text, url } = await shared.jsonValue();
      assertSharedRun(text, url, host);
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });

  test('SHARE copies the line and the link where there is no share sheet', async () => {
    const { game, host } = await shareAfterARun(async (page, site) => {
      await page.addInitScript(() => { delete Navigator.prototype.share; });
      const cdp = await page.context().newCDPSession(page);
      await cdp.send('Browser.grantPermissions', { origin: new URL(site.url).origin,
                                                   permissions: ['clipboardReadWrite', 'clipboardSanitizedWrite'] });
    });
    try {
      const copied = await game.page.waitForFunction(async () => {
        const text = await navigator.clipboard.readText();
        return text.includes('#run=') && text;
      }, null, { timeout: 30000, polling: 200 });
      const [text, url] = (await copied.jsonValue()).split('\n');
      assertSharedRun(text, url, host);
      assert.deepEqual(game.errors, []);
    } finally {
      await game.close();
    }
  });
});
