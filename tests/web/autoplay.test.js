// The address ?autoplay&seed=N&seconds=S lets the autoplayer play in the browser and print the
// native program's JSON summary lines to the console: one a run, and the last when the time is
// up. It drives as well as the native one, and a seed plays the same way every time.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const path = require('node:path');
const { describe, test } = require('node:test');
const { GamePage } = require('./support/game_page');
const { ROOT, phoneSuite } = require('./support/suite');

// The summaries do not depend on the screen, and every simulated frame is drawn: at one device
// pixel a CSS pixel the sessions play about four times as fast as on the 3x screen.
const suite = phoneSuite({ deviceScaleFactor: 1 });
const SEEDS = [1, 2, 3];
const SECONDS = 80;
// A new player's first road is a gentle one, so 80 s of it passes about 40 markers.
const MARKERS = 35;

const nativeProgram = process.env.DRIFT_BINARY || path.join(ROOT, 'build', 'drift');

function nativeSummaries(seed) {
  const out = execFileSync(nativeProgram, ['--headless', '--autoplay', '--seed', String(seed), '--seconds',
                                           String(SECONDS), '--summary'], { encoding: 'utf8', timeout: 120000 });
  return out.split('\n').filter((line) => line.startsWith('{'));
}

// The summary lines one session in the browser printed, each on a host of its own (a new player).
async function browserSummaries(seed) {
  const host = await suite.newHost();
  const game = await GamePage.open(suite.context, `${host.url}?autoplay&seed=${seed}&seconds=${SECONDS}`,
                                   { ready: false });
  try {
    await game.waitForLine((line) => line.includes('"end": "time"'), 600000);
    assert.deepEqual(game.errors, [], `seed ${seed}: console errors`);
    return game.lines.filter((line) => line.startsWith('{'));
  } finally {
    await game.close();
  }
}

describe('the autoplayer in the browser', () => {
  const sessions = {};
  test('prints the native program\'s summary lines: one a run, the last when the time is up', async () => {
    // Every seed at once, and the first seed a second time.
    const played = await Promise.all([...SEEDS, SEEDS[0]].map((seed) => browserSummaries(seed)));
    SEEDS.forEach((seed, i) => { sessions[seed] = played[i]; });
    sessions.again = played[SEEDS.length];
    for (const seed of SEEDS) {
      const runs = sessions[seed].map((line) => JSON.parse(line));
      assert.ok(runs.length >= 1, `seed ${seed}: no summary line`);
      assert.equal(runs.at(-1).end, 'time', `seed ${seed}: the last line is not the time's end`);
      runs.slice(0, -1).forEach((run) => assert.notEqual(run.end, 'time'));
      // The same build of the same game on the same seed: the browser's lines are the native
      // program's, character for character (WebAssembly's floats are IEEE's, as x86-64's are).
      assert.deepEqual(sessions[seed], nativeSummaries(seed), `seed ${seed}: not the native program's lines`);
    }
  });

  test(`passes at least ${MARKERS} markers on most seeds`, () => {
    const good = SEEDS.filter((seed) => sessions[seed] &&
      sessions[seed].map((line) => JSON.parse(line)).reduce((sum, run) => sum + run.drifts, 0) >= MARKERS);
    assert.ok(good.length > SEEDS.length / 2, `only seeds ${good} passed ${MARKERS} markers`);
  });

  test('the same seed gives the same summary twice', () => {
    assert.ok(sessions.again, 'the sessions did not play');
    assert.deepEqual(sessions.again, sessions[SEEDS[0]]);
  });
});

