// A run's code replays the same in both builds: a code the native program made, checked in the
// browser (?verify=CODE), gives the line the native check gives, and a code the browser made gives
// natively the line the browser printed. On several seeds, solo and race.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const path = require('node:path');
const { describe, test } = require('node:test');
const { GamePage } = require('./support/game_page');
const { ROOT, phoneSuite } = require('./support/suite');

const suite = phoneSuite({ deviceScaleFactor: 1 });
const SESSIONS = [{ seed: 2, mode: 'solo' }, { seed: 5, mode: 'solo' }, { seed: 3, mode: 'race' }];
const SECONDS = 40;

const nativeProgram = process.env.DRIFT_BINARY || path.join(ROOT, 'build', 'drift');

function lines(out) {
  return out.split('\n').filter((line) => line.startsWith('{'));
}

function nativeRuns({ seed, mode }) {
  return lines(execFileSync(nativeProgram, ['--headless', '--autoplay', '--mode', mode, '--seed', String(seed),
                                            '--seconds', String(SECONDS), '--summary'],
                            { encoding: 'utf8', timeout: 120000 }));
}

function nativeCheck(code) {
  return lines(execFileSync(nativeProgram, ['--verify', code, '--summary'], { encoding: 'utf8', timeout: 60000 }))[0];
}

// The line a page of its own prints for the arguments in its address.
async function pageLines(query, wanted) {
  const host = await suite.newHost();
  const game = await GamePage.open(suite.context, `${host.url}?${query}`, { ready: false });
  try {
    await game.waitForLine(wanted, 600000);
    assert.deepEqual(game.errors, [], `${query}: console errors`);
    return game.lines.filter((line) => line.startsWith('{'));
  } finally {
    await game.close();
  }
}

// A run's own line, without the best score of the store it was played on.
function runOnly(line) {
  const run = JSON.parse(line);
  delete run.highscore;
  return run;
}

describe('run codes in the browser and natively', () => {
  test('a native code checked in the browser gives the native check\'s line', async () => {
    for (const session of SESSIONS) {
      for (const line of nativeRuns(session)) {
        const { code } = JSON.parse(line);
        const [checked] = await pageLines(`verify=${code}`, (l) => l.startsWith('{'));
        assert.equal(checked, nativeCheck(code), `seed ${session.seed}: not the native check's line`);
        assert.deepEqual(runOnly(checked), runOnly(line), `seed ${session.seed}: not the run that was played`);
      }
    }
  });

  test('a code the browser made checks natively to the line the browser printed', async () => {
    for (const { seed, mode } of SESSIONS) {
      const played = await pageLines(`autoplay&seed=${seed}&seconds=${SECONDS}&mode=${mode}`,
                                     (l) => l.includes('"end": "time"') || l.includes('"end": "finish"'));
      assert.ok(played.length >= 1, `seed ${seed}: no run`);
      for (const line of played) {
        assert.deepEqual(runOnly(nativeCheck(JSON.parse(line).code)), runOnly(line), `seed ${seed}: another run`);
      }
    }
  });
});
